#include "content/scenes/HelpLines.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace content::scenes {

namespace {

using Lines = std::array<std::string_view, kHelpLines>;

// Each line fits the panel's 660-unit text box at its size (46 characters at most).
constexpr Lines kTouch = {"Gas and brake on the right, steer on the left.",
                          "Hold HB to stop dead; D and R pick the gear.", "Grab coins, diamonds and hearts.",
                          "Fall off? Revive at the last save point.", "Reach the finish fast for three stars!"};
constexpr Lines kGamepad = {"Right trigger: gas. Left trigger: brake.",
                            "Left stick steers; A or a shoulder: handbrake.", "Grab coins, diamonds and hearts.",
                            "Fall off? Revive at the last save point.", "Reach the finish fast for three stars!"};

// What a line of the panel holds at its size, in characters.
constexpr std::size_t kLineChars = 46;

using engine::Action;

// The action's keys as a line names them: "Up or W", "Space", or only the first.
std::string keysOf(const engine::KeyBindings& b, Action a, bool firstOnly) {
  std::vector<std::string_view> names;
  for (engine::Key k : b.of(a))
    if (k != engine::Key::Unknown) names.push_back(engine::keyName(k));
  if (names.empty()) return "No key";
  if (firstOnly || names.size() == 1) return std::string(names[0]);
  return std::string(names[0]) + " or " + std::string(names[1]);
}

// The sentences that name the keys, in the order the lines read them.
std::vector<std::string> keySentences(const engine::KeyBindings& b, bool firstOnly, bool terse) {
  const auto k = [&](Action a) { return keysOf(b, a, firstOnly); };
  std::vector<std::string> out;
  out.push_back(k(Action::Accelerate) + ": gas.");
  out.push_back(k(Action::Brake) + (terse ? ": brake." : ": brake, then reverse."));
  const auto& left = b.of(Action::Left);
  const auto& right = b.of(Action::Right);
  const auto full = [](const engine::KeyBindings::Slots& s) {
    return s[0] != engine::Key::Unknown && s[1] != engine::Key::Unknown;
  };
  if (!firstOnly && full(left) && full(right)) {
    out.push_back(std::string(engine::keyName(left[0])) + " and " + std::string(engine::keyName(right[0])) + ", or " +
                  std::string(engine::keyName(left[1])) + " and " + std::string(engine::keyName(right[1])) +
                  ", steer.");
  } else {
    out.push_back(k(Action::Left) + " and " + k(Action::Right) + " steer.");
  }
  out.push_back(k(Action::Handbrake) + ": handbrake.");
  out.push_back(k(Action::Camera) + (terse ? ": camera." : ": switch the camera."));
  out.push_back(k(Action::Pause) + " pauses.");
  return out;
}

// Sentences packed into lines in order; false when they take more lines than there are.
bool pack(const std::vector<std::string>& sentences, std::vector<std::string>& lines) {
  lines.clear();
  for (const std::string& s : sentences) {
    if (!lines.empty() && lines.back().size() + 1 + s.size() <= kLineChars) {
      lines.back() += " " + s;
    } else {
      lines.push_back(s);
    }
  }
  return lines.size() <= kHelpLines;
}

HelpText keyboardLines(const engine::KeyBindings& b) {
  std::vector<std::string> lines;
  // Both keys of each action if they fit, else the first of each, else in fewer words.
  if (!pack(keySentences(b, false, false), lines) && !pack(keySentences(b, true, false), lines))
    pack(keySentences(b, true, true), lines);
  // What the room left says the rest.
  for (const char* more : {"Grab coins, diamonds, hearts.", "Reach the finish fast for three stars!"}) {
    std::vector<std::string> tried = lines;
    tried.push_back(more);
    std::vector<std::string> packed;
    if (pack(tried, packed)) lines = packed;
  }
  HelpText out;
  for (std::size_t i = 0; i < kHelpLines && i < lines.size(); ++i) out[i] = lines[i];
  return out;
}

HelpText copied(const Lines& lines) {
  HelpText out;
  for (std::size_t i = 0; i < kHelpLines; ++i) out[i] = std::string(lines[i]);
  return out;
}

}  // namespace

HelpText helpLinesFor(engine::InputKind kind, const engine::KeyBindings& keys) {
  switch (kind) {
    case engine::InputKind::Keyboard:
    case engine::InputKind::Mouse: return keyboardLines(keys);
    case engine::InputKind::Gamepad: return copied(kGamepad);
    case engine::InputKind::Touch: break;
  }
  return copied(kTouch);
}

void HelpLinesView::show() {
  const HelpText want = helpLinesFor(engine().input().lastKind(), engine::keyBindings(engine()));
  for (std::size_t i = 0; i < kHelpLines; ++i)
    if (engine::ui::Text* t = lines[i].get(); t && t->text != want[i]) t->text = std::string(want[i]);
}

HelpLinesView& describeControlsOfTheDeviceInUse(engine::GameObject& helpBox) {
  auto& view = helpBox.addComponent<HelpLinesView>();
  for (std::size_t i = 0; i < kHelpLines; ++i)
    for (std::size_t c = 0; c < helpBox.childCount(); ++c)
      if (engine::GameObject* g = helpBox.child(c); g && g->name() == "Line" + std::to_string(i + 1))
        view.lines[i] = g->getComponent<engine::ui::Text>();
  return view;
}

}  // namespace content::scenes
