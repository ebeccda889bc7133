// The HUD's views of the device in use: the touch controls stand back while
// the keyboard or a gamepad drives (still taking presses) and come back on a
// tap or a click; the help panel's lines describe the controls of the device
// in the player's hands.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <tuple>
#include <string>

#include "content/scenes/ControlsFade.h"
#include "content/scenes/HelpLines.h"
#include "engine/core/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/OnScreenControls.h"
#include "tests/kit/TestGame.h"

namespace {

using content::scenes::ControlsFade;
using engine::GameObject;
using engine::InputKind;
using engine::PointerEvent;
using engine::Scene;
using engine::ui::Image;
using engine::ui::Text;

GameObject& box(Scene& s, GameObject& parent, const std::string& name, glm::vec2 at, float alpha) {
  GameObject& g = s.createObject(name, &parent);
  g.addComponent<engine::ui::RectTransform>().place({0, 0}, at, {140, 140});
  g.addComponent<Image>().color = {1, 1, 1, alpha};
  return g;
}

// A HUD with a pedal (the controls' own faint white), a gear button (opaque),
// the steering arrows hidden behind the wheel mode, and the speed read-out,
// which is no control and never fades.
struct Hud {
  static constexpr glm::vec2 kGas{1180, 620};
  kit::TestGame game;
  Hud(InputKind device) {
    game.engine().input().setLastKind(device);
    game.engine().scenes().registerScene(0, "Hud", engine::SimpleSceneBuilder([](Scene& s) {
      GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<engine::ui::Canvas>();
      canvas.addComponent<engine::ui::RectTransform>().fillParent();
      GameObject& hud = s.createObject("HUD", &canvas);
      hud.addComponent<engine::ui::RectTransform>().fillParent();
      box(s, hud, "Gas", kGas, 0.55f).addComponent<engine::vehicle::PedalButton>();
      box(s, hud, "Drive", {1000, 400}, 1.0f);
      GameObject& arrows = s.createObject("Arrows", &hud);
      box(s, arrows, "Left", {100, 620}, 0.55f);
      arrows.setActive(false);
      box(s, hud, "Speed", {640, 650}, 1.0f);
      content::scenes::fadeControlsWhileKeysDrive(hud);
    }));
    game.engine().scenes().loadScene(0);
    game.frames(2);  // the load swaps the scene in at the end of one frame; the next one starts it
  }
  float alpha(const std::string& path) { return game.find("Canvas/HUD/" + path)->getComponent<Image>()->color.a; }
  bool gasHeld() { return game.find("Canvas/HUD/Gas")->getComponent<engine::vehicle::PedalButton>()->pressed(); }
};

}  // namespace

TEST(ControlsFade, TheDeviceAtTheStartDecidesWithoutAFade) {
  struct Case {
    InputKind device;
    float gas, drive;
  } cases[] = {
      {InputKind::Touch, 0.55f, 1.0f},
      {InputKind::Mouse, 0.55f, 1.0f},
      {InputKind::Keyboard, ControlsFade::kFadedAlpha, ControlsFade::kFadedAlpha},
      {InputKind::Gamepad, ControlsFade::kFadedAlpha, ControlsFade::kFadedAlpha},
  };
  for (const Case& c : cases) {
    Hud h(c.device);
    const int kind = static_cast<int>(c.device);
    EXPECT_FLOAT_EQ(h.alpha("Gas"), c.gas) << kind;
    EXPECT_FLOAT_EQ(h.alpha("Drive"), c.drive) << kind;
    EXPECT_FLOAT_EQ(h.alpha("Arrows/Left"), c.gas) << kind << ": hidden controls too, for when they are shown";
    EXPECT_FLOAT_EQ(h.alpha("Speed"), 1.0f) << kind << ": the read-outs are no controls";
  }
}

TEST(ControlsFade, KeysFadeThemInAMomentAndATapBringsThemBackStillPressable) {
  Hud h(InputKind::Touch);
  h.game.press(engine::Key::Up);
  h.game.seconds(0.15);
  EXPECT_GT(h.alpha("Drive"), 0.4f) << "a fade, not a jump";
  EXPECT_LT(h.alpha("Drive"), 0.75f);
  h.game.seconds(0.2);
  EXPECT_FLOAT_EQ(h.alpha("Gas"), ControlsFade::kFadedAlpha);
  EXPECT_FLOAT_EQ(h.alpha("Drive"), ControlsFade::kFadedAlpha);

  // Faint, the pedal still takes the finger that brings the controls back.
  h.game.engine().input().queuePointer({PointerEvent::Type::Down, 1001, Hud::kGas, true});
  h.game.frames(1);
  EXPECT_TRUE(h.gasHeld());
  h.game.seconds(0.35);
  EXPECT_FLOAT_EQ(h.alpha("Gas"), 0.55f);
  EXPECT_FLOAT_EQ(h.alpha("Drive"), 1.0f);
  EXPECT_TRUE(h.gasHeld());

  // A gamepad fades them the same way; a click of the mouse brings them back.
  h.game.engine().input().setGamepad({.connected = true, .rightTrigger = 1.0f});
  h.game.seconds(0.35);
  EXPECT_FLOAT_EQ(h.alpha("Gas"), ControlsFade::kFadedAlpha);
  h.game.engine().input().queuePointer({PointerEvent::Type::Down, 0, {640, 200}, true, PointerEvent::Source::Mouse});
  h.game.seconds(0.35);
  EXPECT_FLOAT_EQ(h.alpha("Gas"), 0.55f);
}

// The game tints a gear button when its gear is chosen: the new colour is kept,
// faded while the keys drive, and shown whole once a finger comes back.
TEST(ControlsFade, AColourTheGameSetsWhileFadedIsKeptAsTheControlsOwn) {
  Hud h(InputKind::Keyboard);
  Image& drive = *h.game.find("Canvas/HUD/Drive")->getComponent<Image>();
  drive.color = {1.0f, 0.8f, 0.1f, 1.0f};
  h.game.frames(1);
  EXPECT_FLOAT_EQ(drive.color.a, ControlsFade::kFadedAlpha);
  EXPECT_FLOAT_EQ(drive.color.g, 0.8f);
  drive.color = {0.5f, 0.5f, 0.5f, 0.9f};
  h.game.clickAt(640, 200);
  h.game.seconds(0.35);
  EXPECT_FLOAT_EQ(drive.color.a, 0.9f);
  EXPECT_FLOAT_EQ(drive.color.r, 0.5f);
}

namespace {

// The help box's five lines, as the panel builds them (the touch text to begin with).
struct HelpBox {
  kit::TestGame game;
  explicit HelpBox(InputKind device) {
    game.engine().input().setLastKind(device);
    game.engine().scenes().registerScene(0, "Help", engine::SimpleSceneBuilder([](Scene& s) {
      GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<engine::ui::Canvas>();
      canvas.addComponent<engine::ui::RectTransform>().fillParent();
      GameObject& box = s.createObject("Box", &canvas);
      box.addComponent<engine::ui::RectTransform>().fillParent();
      for (int i = 1; i <= 5; ++i) {
        GameObject& line = s.createObject("Line" + std::to_string(i), &box);
        line.addComponent<engine::ui::RectTransform>().place({0.5f, 0}, {0, 100.0f + 50.0f * i}, {660, 44});
        line.addComponent<Text>().text = "touch line";
      }
      content::scenes::describeControlsOfTheDeviceInUse(box);
    }));
    game.engine().scenes().loadScene(0);
    game.frames(2);  // the load swaps the scene in at the end of one frame; the next one starts it
  }
  std::string line(int i) { return game.find("Canvas/Box/Line" + std::to_string(i))->getComponent<Text>()->text; }
  std::string all() {
    std::string s;
    for (int i = 1; i <= 5; ++i) s += line(i) + "\n";
    return s;
  }
};

}  // namespace

TEST(HelpLines, DescribeTheControlsOfTheDeviceInUse) {
  struct Case {
    InputKind device;
    std::vector<const char*> mentions;  // what a player of that device must read
    std::vector<const char*> never;     // what they have no use for
  } cases[] = {
      {InputKind::Keyboard, {"Up or W", "Down or S", "A and D", "Space", "C:", "Escape"}, {"HB", "trigger"}},
      {InputKind::Mouse, {"Up or W", "Space", "Escape"}, {"HB", "trigger"}},
      {InputKind::Gamepad, {"trigger", "stick", "handbrake"}, {"HB", "Space", "Escape"}},
      {InputKind::Touch, {"Gas and brake on the right", "HB", "D and R"}, {"Space", "Escape", "trigger"}},
  };
  for (const Case& c : cases) {
    HelpBox b(c.device);
    const std::string text = b.all();
    for (const char* m : c.mentions) EXPECT_NE(text.find(m), std::string::npos) << m << " in\n" << text;
    for (const char* m : c.never) EXPECT_EQ(text.find(m), std::string::npos) << m << " in\n" << text;
  }
}

TEST(HelpLines, FollowTheDeviceWhileThePanelIsOpen) {
  HelpBox b(InputKind::Touch);
  EXPECT_EQ(b.line(1), content::scenes::helpLinesFor(InputKind::Touch)[0]);
  b.game.press(engine::Key::Space);
  EXPECT_NE(b.all().find("Space: handbrake"), std::string::npos) << b.all();
  // Closed, the panel misses the change; shown again, it says what is in the hands now.
  GameObject& box = *b.game.find("Canvas/Box");
  box.setActive(false);
  b.game.engine().input().setGamepad({.connected = true, .a = true});
  b.game.frames(1);
  box.setActive(true);
  EXPECT_EQ(b.line(2), content::scenes::helpLinesFor(InputKind::Gamepad)[1]);
}

// Each line stays one line in the panel's 660-unit box at its 25-unit size:
// one that wrapped would run into the next.
TEST(HelpLines, EveryLineFitsItsBoxOnOneLine) {
  static const auto atlas = engine::render::UiAtlas::build(engine::render::findInterfaceFont());
  ASSERT_TRUE(atlas->font.loaded()) << "DejaVuSans-Bold.ttf (fonts-dejavu-core) is needed";
  for (InputKind k : {InputKind::Touch, InputKind::Mouse, InputKind::Keyboard, InputKind::Gamepad})
    for (std::string_view line : content::scenes::helpLinesFor(k)) {
      const auto layout = engine::render::layoutText(atlas->font, line, 25.0f, {0, 0, 660, 44}, Text::Align::Center,
                                                     glm::vec4(1));
      EXPECT_EQ(layout.lineWidths.size(), 1u) << line;
    }
}

namespace {

// Bindings a player could leave: each action's keys set in order, the swaps
// bind() makes included.
engine::KeyBindings bound(std::initializer_list<std::tuple<engine::Action, std::size_t, engine::Key>> binds) {
  engine::KeyBindings b;
  for (const auto& [a, slot, k] : binds) b.bind(a, slot, k);
  return b;
}

}  // namespace

TEST(HelpLines, NameTheKeysThePlayerBoundAndFollowARebinding) {
  using engine::Action;
  using engine::Key;
  HelpBox b(InputKind::Keyboard);
  engine::KeyBindings keys;
  b.game.engine().provide<engine::KeyBindings>(&keys);
  EXPECT_EQ(b.line(1), "Up or W: gas. Down or S: brake, then reverse.");
  keys.bind(Action::Accelerate, 0, Key::I);
  keys.bind(Action::Pause, 0, Key::P);
  keys.bind(Action::Camera, 0, Key::V);
  b.game.frames(1);
  const std::string text = b.all();
  for (const char* m : {"I or W: gas.", "P pauses.", "V: switch the camera."})
    EXPECT_NE(text.find(m), std::string::npos) << m << " in\n" << text;
  for (const char* m : {"Up", "Escape", "C:"}) EXPECT_EQ(text.find(m), std::string::npos) << m << " in\n" << text;
  b.game.engine().provide<engine::KeyBindings>(nullptr);
}

TEST(HelpLines, KeyLinesFitAndNameEveryActionHowEverTheKeysAreBound) {
  using engine::Action;
  using engine::Key;
  static const auto atlas = engine::render::UiAtlas::build(engine::render::findInterfaceFont());
  ASSERT_TRUE(atlas->font.loaded()) << "DejaVuSans-Bold.ttf (fonts-dejavu-core) is needed";
  const struct {
    const char* name;
    engine::KeyBindings keys;
  } cases[] = {
      {"defaults", {}},
      {"the longest names in every slot",
       bound({{Action::Accelerate, 0, Key::Backspace}, {Action::Accelerate, 1, Key::LeftShift},
              {Action::Brake, 0, Key::RightShift}, {Action::Brake, 1, Key::LeftCtrl},
              {Action::Left, 0, Key::RightCtrl}, {Action::Left, 1, Key::Escape},
              {Action::Right, 0, Key::LeftAlt}, {Action::Right, 1, Key::RightAlt},
              {Action::Handbrake, 0, Key::Enter}, {Action::Handbrake, 1, Key::F10},
              {Action::Camera, 0, Key::F11}, {Action::Camera, 1, Key::F12},
              {Action::Pause, 0, Key::Space}, {Action::Pause, 1, Key::Tab}})},
      // The brake's keys taken by others: it has none left.
      {"an action with no key", bound({{Action::Handbrake, 1, Key::Down}, {Action::Camera, 1, Key::S}})},
      {"one key each, long", bound({{Action::Accelerate, 1, Key::Unknown}, {Action::Accelerate, 0, Key::Backspace},
                                    {Action::Brake, 1, Key::Unknown}, {Action::Brake, 0, Key::RightShift},
                                    {Action::Left, 1, Key::Unknown}, {Action::Right, 1, Key::Unknown}})},
  };
  for (const auto& c : cases) {
    const auto lines = content::scenes::helpLinesFor(InputKind::Keyboard, c.keys);
    std::string text;
    for (const std::string& line : lines) {
      text += line + "\n";
      const auto layout = engine::render::layoutText(atlas->font, line, 25.0f, {0, 0, 660, 44}, Text::Align::Center,
                                                     glm::vec4(1));
      EXPECT_LE(layout.lineWidths.size(), 1u) << c.name << ": " << line;
    }
    for (std::size_t a = 0; a < engine::kActionCount; ++a) {
      const Key first = c.keys.of(static_cast<Action>(a))[0] != Key::Unknown ? c.keys.of(static_cast<Action>(a))[0]
                                                                             : c.keys.of(static_cast<Action>(a))[1];
      const std::string name = first == Key::Unknown ? "No key" : std::string(engine::keyName(first));
      EXPECT_NE(text.find(name), std::string::npos) << c.name << ": " << name << " in\n" << text;
    }
  }
}
