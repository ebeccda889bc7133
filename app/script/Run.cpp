#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

#include "app/script/Script.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Quality.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "game/settings/PlayerSettings.h"

namespace app::script {

namespace {

// The frames that cover this many seconds at the runner's delta, rounded so
// 1 s at 1/60 is exactly 60 frames; none when that many do not fit an int
// (a runner with a tiny delta).
std::optional<int> framesCovering(double seconds, double delta) {
  const double n = std::round(seconds / delta);
  if (!(n >= 0 && n <= static_cast<double>(std::numeric_limits<int>::max()))) return std::nullopt;
  return static_cast<int>(n);
}

double realSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A value as a message shows it: three decimals, the tolerance it is held to.
std::string value3(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// Whether the object's control takes clicks: its button, toggle or scrollbar.
std::optional<bool> interactable(engine::GameObject& g) {
  if (const auto* b = g.getComponent<engine::ui::Button>()) return b->interactable;
  if (const auto* t = g.getComponent<engine::ui::Toggle>()) return t->interactable;
  if (const auto* s = g.getComponent<engine::ui::Scrollbar>()) return s->interactable;
  return std::nullopt;
}

// Where the pointer goes for an object: the centre of its rectangle, or off
// the screen for a hidden object (so it gets no press, drag or wheel).
glm::vec2 pointerSpot(engine::GameObject& g) {
  if (auto* rt = g.getComponent<engine::ui::RectTransform>(); rt && g.activeInHierarchy())
    return rt->screenRect().center();
  return {-1.0f, -1.0f};
}

// The application event a lifecycle command stands for.
std::optional<engine::AppEvent> appEventOf(std::string_view verb) {
  using engine::AppEvent;
  for (AppEvent e : {AppEvent::FocusLost, AppEvent::FocusGained, AppEvent::EnteredBackground,
                     AppEvent::EnteredForeground, AppEvent::GamepadRemoved})
    if (verb == engine::appEventName(e)) return e;
  return std::nullopt;
}

}  // namespace

const Command* needsWindow(const std::vector<Command>& commands) {
  for (const Command& c : commands)
    if (c.verb == "screenshot") return &c;
  return nullptr;
}

Session::Session(const std::vector<Command>& commands, Host& host, std::ostream& out)
    : commands_(commands), host_(host), out_(out), logMark_(host.engine().log().written()) {}

bool Session::end(int result) {
  over_ = true;
  result_ = result;
  return false;
}

bool Session::step() {
  while (!over_) {
    // The game asked to end: the frames still owed are never run, and the
    // script must say it expected that next.
    if (host_.quitRequested()) {
      framesLeft_ = 0;
      waitUntil_.reset();
      keyUp_.reset();
      checkScreenshot_ = false;
      drag_.reset();
      if (next_ == commands_.size()) return end(0);
      const Command& c = commands_[next_++];
      line_ = c.line;
      if (c.verb == "expect quit") return end(0);
      fail("\"" + c.verb + "\" to run", "the game had asked to quit");
      return end(1);
    }
    if (framesLeft_ > 0) {
      --framesLeft_;
      return true;
    }
    if (waitUntil_) {
      if (realSeconds() < *waitUntil_) return true;
      waitUntil_.reset();
    }
    if (drag_ && continueDrag()) return true;
    if (!finishCommand()) return end(1);
    if (next_ == commands_.size()) return end(0);
    const Command& c = commands_[next_++];
    line_ = c.line;
    if (!execute(c)) return end(1);
  }
  return false;
}

void Session::stop(const std::string& why) {
  // What needs no frames still runs (the last expectations after the final
  // wait, an expect quit); a command that needs a frame cannot.
  if (!over_ && step()) {
    fail("the script to run to its end", why);
    end(1);
  }
}

bool Session::continueDrag() {
  Drag& d = *drag_;
  using engine::PointerEvent;
  if (d.made < d.moves) {
    ++d.made;
    const float t = static_cast<float>(d.made) / static_cast<float>(d.moves);
    host_.engine().input().queuePointer({PointerEvent::Type::Move, 0, d.from + (d.to - d.from) * t, true});
    return true;
  }
  host_.engine().input().queuePointer({PointerEvent::Type::Up, 0, d.to, true});
  drag_.reset();
  return true;  // the release's own frame runs before the next command
}

bool Session::finishCommand() {
  engine::Engine& e = host_.engine();
  if (keyUp_) {
    e.input().queueKey(*keyUp_, false);
    keyUp_.reset();
  }
  if (checkScreenshot_) {
    checkScreenshot_ = false;
    std::string why;
    if (!host_.screenshotSaved(why)) return fail("a screenshot saved", why);
  }
  return true;
}

bool Session::execute(const Command& c) {
  engine::Engine& e = host_.engine();
  const auto& w = c.words;
  if (c.verb == "wait") {
    if (const std::optional<double> delta = host_.fixedDelta()) {
      const auto n = framesCovering(c.number, *delta);
      if (!n) return fail("a wait of fewer frames", w[0] + " s at this frame time");
      framesLeft_ = *n;
    } else {
      // At least one frame, so a wait always lets the game move on.
      waitUntil_ = realSeconds() + c.number;
      framesLeft_ = c.number > 0 ? 1 : 0;
    }
  } else if (c.verb == "frames") {
    framesLeft_ = static_cast<long long>(c.number);
  } else if (c.verb == "click" || c.verb == "drag" || c.verb == "wheel") {
    engine::GameObject* g = resolve(e, w[0]);
    if (!g) return fail("an object at " + w[0], "none");
    const glm::vec2 at = pointerSpot(*g);
    if (c.verb == "drag") {
      e.input().queuePointer({engine::PointerEvent::Type::Down, 0, at, true});
      drag_ = Drag{at, at + glm::vec2(static_cast<float>(c.dx), static_cast<float>(c.dy)), static_cast<int>(c.number), 0};
      framesLeft_ = 1;
      return true;
    }
    if (c.verb == "wheel") {
      // The mouse moves there first: the wheel goes to what is under the pointer.
      e.input().queuePointer({engine::PointerEvent::Type::Move, 0, at, true});
      e.input().queueWheel(static_cast<float>(c.number));
      framesLeft_ = 1;
      return true;
    }
    e.input().queuePointer({engine::PointerEvent::Type::Down, 0, at, true});
    e.input().queuePointer({engine::PointerEvent::Type::Up, 0, at, true});
    framesLeft_ = 1;
  } else if (c.verb == "key") {
    const auto k = keyNamed(w[0]);
    if (!k) return fail("a key name", w[0]);
    e.input().queueKey(*k, true);
    framesLeft_ = 1;
    keyUp_ = *k;
  } else if (c.verb == "screenshot") {
    std::string why;
    if (!host_.requestScreenshot(w[0], why)) return fail("a screenshot", why);
    framesLeft_ = 1;
    checkScreenshot_ = true;
  } else if (c.verb == "autopilot") {
    std::string why;
    if (!host_.setAutopilot(w[0] == "on", why)) return fail("a jeep for the autopilot", why);
  } else if (c.verb == "teleport") {
    engine::GameObject* g = resolve(e, w[0]);
    if (!g) return fail("an object at " + w[0], "none");
    std::string why;
    if (!host_.teleport(*g, why)) return fail("a jeep to teleport", why);
  } else if (c.verb == "record set") {
    host_.record().setInt(w[0], static_cast<std::int32_t>(c.number));
  } else if (c.verb == "setting") {
    auto* settings = e.service<game::PlayerSettings>();
    if (!settings) return fail("the player's settings", "none in this game");
    const int v = static_cast<int>(c.number);
    if (w[0] == "leftHanded") settings->leftHanded = v != 0;
    else if (w[0] == "oneThumb") settings->oneThumb = v != 0;
    else if (w[0] == "colourBlind") settings->colourBlind = v != 0;
    else if (w[0] == "tiltSensitivity") settings->tiltSensitivity = v;
  } else if (c.verb == "expect record") {
    const std::int32_t found = host_.record().getInt(w[0]);
    if (found != static_cast<std::int32_t>(c.number)) return fail("record " + w[0] + " = " + w[1], std::to_string(found));
  } else if (c.verb == "expect visible" || c.verb == "expect hidden") {
    engine::GameObject* g = resolve(e, w[0]);
    const bool wantVisible = c.verb == "expect visible";
    if (!g) return fail(w[0] + (wantVisible ? " visible" : " hidden"), "no such object");
    if (g->activeInHierarchy() != wantVisible)
      return fail(w[0] + (wantVisible ? " visible" : " hidden"), wantVisible ? "hidden" : "visible");
  } else if (c.verb == "expect text") {
    engine::GameObject* g = resolve(e, w[0]);
    if (!g) return fail("text \"" + c.rest + "\" at " + w[0], "no such object");
    const auto* t = g->getComponent<engine::ui::Text>();
    if (!t) return fail("text \"" + c.rest + "\" at " + w[0], "an object without text");
    if (t->text != c.rest) return fail("text \"" + c.rest + "\" at " + w[0], "\"" + t->text + "\"");
  } else if (c.verb == "expect fill" || c.verb == "expect scrollbar") {
    const bool fill = c.verb == "expect fill";
    const std::string expected = (fill ? "fill " : "scrollbar ") + value3(c.number) + " at " + w[0];
    engine::GameObject* g = resolve(e, w[0]);
    if (!g) return fail(expected, "no such object");
    double found = 0;
    if (fill) {
      const auto* image = g->getComponent<engine::ui::Image>();
      if (!image) return fail(expected, "an object without an image");
      found = image->fillAmount;
    } else {
      const auto* bar = g->getComponent<engine::ui::Scrollbar>();
      if (!bar) return fail(expected, "an object without a scrollbar");
      found = bar->value();
    }
    // The figures are floats: a script's 0.35 is held to what a float can keep.
    if (!(std::abs(found - c.number) <= kValueTolerance + 1e-6)) return fail(expected, value3(found));
  } else if (c.verb == "expect interactable") {
    const std::string expected = w[0] + " interactable " + w[1];
    engine::GameObject* g = resolve(e, w[0]);
    if (!g) return fail(expected, "no such object");
    const std::optional<bool> found = interactable(*g);
    if (!found) return fail(expected, "an object without a button, toggle or scrollbar");
    if (*found != (c.number != 0)) return fail(expected, *found ? "yes" : "no");
  } else if (c.verb == "expect scene") {
    const int found = e.scenes().activeSceneIndex();
    if (found != static_cast<int>(c.number)) return fail("scene " + w[0], "scene " + std::to_string(found));
  } else if (c.verb == "expect timescale") {
    const double want = c.number;
    const double found = e.clock().timeScale();
    if (!(std::abs(found - want) <= 1e-6 * std::max(1.0, want)))
      return fail("time scale " + w[0], std::to_string(found));
  } else if (c.verb == "expect audio") {
    const auto* audio = e.service<engine::audio::AudioSystem>();
    if (!audio) return fail("audio " + w[0], "no sound system");
    const bool playing = !audio->paused();
    if (playing != (c.number != 0)) return fail("audio " + w[0], playing ? "playing" : "paused");
  } else if (c.verb == "expect texture-limit") {
    const auto* quality = e.service<engine::render::QualitySettings>();
    if (!quality) return fail("texture limit " + w[0], "no quality settings");
    if (quality->textureLimit != static_cast<int>(c.number))
      return fail("texture limit " + w[0], std::to_string(quality->textureLimit));
  } else if (c.verb == "expect toast") {
    if (!host_.toastShown(c.rest)) return fail("a toast \"" + c.rest + "\"", "none with that text");
  } else if (c.verb == "expect opened") {
    if (!host_.urlOpened(c.rest)) return fail("the address \"" + c.rest + "\" opened", "none since the script began");
  } else if (c.verb == "expect shared") {
    if (!host_.textShared(c.rest)) return fail("\"" + c.rest + "\" shared", "none since the script began");
  } else if (c.verb == "expect quit") {
    // Reached only while the game runs on: a quit asked for is seen in step().
    return fail("the game to have asked to quit", "it running");
  } else if (c.verb == "expect log") {
    if (!e.log().containsSince(logMark_, c.rest))
      return fail("a log line containing \"" + c.rest + "\"", "none since the script began");
  } else if (c.verb == "ads") {
    std::string why;
    const std::vector<std::string> outcomes(w.begin() + 1, w.end());
    if (!host_.scriptAds(w[0], outcomes, why)) return fail("ads primary|secondary watched|closed|failed|nofill...", why);
  } else if (const std::optional<engine::AppEvent> event = appEventOf(c.verb)) {
    if (*event == engine::AppEvent::GamepadRemoved) {
      // The pad the player was driving with goes: it was the last thing used, and now reads as unplugged.
      e.input().setLastKind(engine::InputKind::Gamepad);
      e.input().setGamepad({});
    }
    e.appEvents().post(*event);
  } else if (c.verb == "dump") {
    dump(e, host_.record(), out_);
  }
  return true;
}

// What was expected holds the script's own words and what was found the
// game's: both escaped and cut, so the message stays one line.
bool Session::fail(const std::string& expected, const std::string& found) {
  out_ << "script line " << line_ << ": expected " << engine::logSafe(expected, 400) << ", found "
       << engine::logSafe(found, 400) << "\n";
  return false;
}

int run(const std::vector<Command>& commands, Host& host, engine::HeadlessRunner& runner, std::ostream& out) {
  Session s(commands, host, out);
  while (s.step()) runner.frames(1);
  return s.result();
}

}  // namespace app::script
