// The pointer-movement axes and the wheel, read by name as controllers read
// them, fed through the test kit's pointer as a finger or the mouse would.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/kit/TestGame.h"

using engine::PointerEvent;

namespace {

// Reads the axes in every Update, as the garage's orbit does.
class AxisReader : public engine::Behaviour<AxisReader> {
 public:
  explicit AxisReader(std::vector<glm::vec2>& out) : out_(&out) {}
  void Update() override {
    const engine::InputState& in = engine().input();
    out_->push_back({in.axis("Mouse X"), in.axis("Mouse Y")});
  }

 private:
  std::vector<glm::vec2>* out_;
};

struct Reading {
  kit::TestGame game;
  std::vector<glm::vec2> axes;
  Reading() {
    game.engine().scenes().registerScene(0, "Garage", engine::SimpleSceneBuilder([this](engine::Scene& s) {
      s.createObject("Orbit").addComponent<AxisReader>(axes);
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
    axes.clear();
  }
  void pointer(PointerEvent::Type t, int id, glm::vec2 at, bool primary) {
    game.engine().input().queuePointer({t, id, at, primary});
  }
};

}  // namespace

TEST(PointerAxes, ADragReadsAsATenthOfAUnitPerPixelEachFrameItMoves) {
  Reading r;
  // Down, four moves of (+20, -10) pixels (right and up on the screen), up.
  r.game.dragAt({400, 300}, {480, 260}, 4);
  ASSERT_EQ(r.axes.size(), 6u);
  EXPECT_EQ(r.axes[0], glm::vec2(0.0f)) << "going down is no movement";
  for (int i = 1; i <= 4; ++i) {
    EXPECT_FLOAT_EQ(r.axes[i].x, 2.0f) << "frame " << i;
    EXPECT_FLOAT_EQ(r.axes[i].y, 1.0f) << "frame " << i << ": y counts upward";
  }
  EXPECT_EQ(r.axes[5], glm::vec2(0.0f));
  r.game.frames(2);
  EXPECT_EQ(r.axes.back(), glm::vec2(0.0f)) << "a pointer that stands still";
}

TEST(PointerAxes, OnlyThePrimaryPointerMovesThem) {
  struct Case {
    const char* what;
    int id;
    bool primary;
    glm::vec2 axes;
  } cases[] = {
      {"the mouse", 0, true, {3.0f, -4.0f}},
      {"the first finger", 1007, true, {3.0f, -4.0f}},
      {"a second finger", 1008, false, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    Reading r;
    r.pointer(PointerEvent::Type::Down, c.id, {100, 100}, c.primary);
    r.game.frames(1);
    // Two moves in one frame add up: (10, 15) then (20, 25) pixels.
    r.pointer(PointerEvent::Type::Move, c.id, {110, 115}, c.primary);
    r.pointer(PointerEvent::Type::Move, c.id, {130, 140}, c.primary);
    r.game.frames(1);
    EXPECT_FLOAT_EQ(r.axes.back().x, c.axes.x) << c.what;
    EXPECT_FLOAT_EQ(r.axes.back().y, c.axes.y) << c.what;
  }
}

TEST(PointerAxes, AFingerPutDownElsewhereIsNotAJump) {
  Reading r;
  r.game.dragAt({100, 100}, {120, 100}, 1);
  // The next press starts far away; only its moves count.
  r.pointer(PointerEvent::Type::Down, 1001, {900, 600}, true);
  r.pointer(PointerEvent::Type::Move, 1001, {905, 600}, true);
  r.game.frames(1);
  EXPECT_FLOAT_EQ(r.axes.back().x, 0.5f);
  EXPECT_FLOAT_EQ(r.axes.back().y, 0.0f);
}

TEST(PointerAxes, TheWheelReadsForOneFrameAndUnknownAxesReadZero) {
  kit::TestGame game;
  engine::InputState& in = game.engine().input();
  in.queueWheel(1.0f);
  in.queueWheel(0.5f);
  game.frames(1);
  EXPECT_FLOAT_EQ(in.wheel(), 1.5f);
  EXPECT_FLOAT_EQ(in.axis("Mouse ScrollWheel"), 0.15f);
  EXPECT_EQ(in.axis("Mouse Z"), 0.0f);
  EXPECT_EQ(in.axis("mouse x"), 0.0f) << "names are exact";
  game.frames(1);
  EXPECT_EQ(in.wheel(), 0.0f);
  // Something over the whole game (a video) takes the wheel with the presses.
  in.queueWheel(2.0f);
  in.beginFrame();
  in.consumePointerEvents();
  EXPECT_EQ(in.wheel(), 0.0f);
}

// The kind of device last used: what the help describes and whether the touch
// controls stand back. Each case starts from the phone's default (touch), or
// from what a desktop platform set, and feeds one frame.
TEST(LastInputKind, FollowsTheDeviceThatLastAskedForSomething) {
  using engine::GamepadState;
  using engine::InputKind;
  using engine::InputState;
  using engine::Key;
  const GamepadState idlePad{.connected = true, .leftX = 0.2f, .leftTrigger = 0.1f};
  struct Case {
    const char* what;
    InputKind before;
    std::function<void(InputState&)> feed;
    InputKind after;
  } cases[] = {
      {"nothing happens", InputKind::Keyboard, [](InputState&) {}, InputKind::Keyboard},
      {"a key goes down", InputKind::Touch, [](InputState& in) { in.queueKey(Key::Up, true); }, InputKind::Keyboard},
      {"a phone's back button", InputKind::Touch, [](InputState& in) { in.queueKey(Key::AndroidBack, true); },
       InputKind::Touch},
      {"a finger goes down", InputKind::Keyboard,
       [](InputState& in) { in.queuePointer({PointerEvent::Type::Down, 1001, {5, 5}, true}); }, InputKind::Touch},
      {"a second finger goes down", InputKind::Keyboard,
       [](InputState& in) { in.queuePointer({PointerEvent::Type::Down, 1002, {5, 5}, false}); }, InputKind::Touch},
      {"the mouse clicks", InputKind::Keyboard,
       [](InputState& in) {
         in.queuePointer({PointerEvent::Type::Down, 0, {5, 5}, true, PointerEvent::Source::Mouse});
       },
       InputKind::Mouse},
      {"the mouse only moves", InputKind::Keyboard,
       [](InputState& in) {
         in.queuePointer({PointerEvent::Type::Move, 0, {50, 5}, true, PointerEvent::Source::Mouse});
       },
       InputKind::Keyboard},
      {"a gamepad button", InputKind::Touch,
       [](InputState& in) { in.setGamepad({.connected = true, .a = true}); }, InputKind::Gamepad},
      {"the stick pushed right", InputKind::Keyboard,
       [](InputState& in) { in.setGamepad({.connected = true, .leftX = 0.8f}); }, InputKind::Gamepad},
      {"a trigger pulled", InputKind::Keyboard,
       [](InputState& in) { in.setGamepad({.connected = true, .rightTrigger = 0.6f}); }, InputKind::Gamepad},
      {"a drifting stick and a resting trigger", InputKind::Keyboard,
       [&](InputState& in) { in.setGamepad(idlePad); }, InputKind::Keyboard},
      {"a key and a tap in one frame", InputKind::Gamepad,
       [](InputState& in) {
         in.queueKey(Key::Space, true);
         in.queuePointer({PointerEvent::Type::Down, 1001, {5, 5}, true});
       },
       InputKind::Touch},
  };
  for (const Case& c : cases) {
    InputState in;
    in.setLastKind(c.before);
    c.feed(in);
    in.beginFrame();
    EXPECT_EQ(in.lastKind(), c.after) << c.what;
  }
}

// A gamepad held in one position takes the kind once, when it starts being
// worked: a tap after that is not undone by the still-held trigger.
TEST(LastInputKind, AHeldGamepadDoesNotTakeItBackEveryFrame) {
  engine::InputState in;
  in.setGamepad({.connected = true, .rightTrigger = 1.0f});
  in.beginFrame();
  EXPECT_EQ(in.lastKind(), engine::InputKind::Gamepad);
  in.queuePointer({PointerEvent::Type::Down, 1001, {5, 5}, true});
  in.beginFrame();
  EXPECT_EQ(in.lastKind(), engine::InputKind::Touch);
  in.beginFrame();
  EXPECT_EQ(in.lastKind(), engine::InputKind::Touch) << "the trigger is still held, not pressed again";
  // A key held down repeats on the desktop; only a fresh press counts.
  in.queueKey(engine::Key::Up, true);
  in.beginFrame();
  EXPECT_EQ(in.lastKind(), engine::InputKind::Keyboard);
  in.queuePointer({PointerEvent::Type::Down, 1001, {5, 5}, true});
  in.beginFrame();
  in.queueKey(engine::Key::Up, true);  // the platform's repeat of the held key
  in.beginFrame();
  EXPECT_EQ(in.lastKind(), engine::InputKind::Touch);
  // Let go, then a new pull of the trigger.
  in.setGamepad({.connected = true});
  in.beginFrame();
  in.setGamepad({.connected = true, .rightTrigger = 1.0f});
  in.beginFrame();
  EXPECT_EQ(in.lastKind(), engine::InputKind::Gamepad);
}

// A gamepad's buttons count once, in the frame they go down; its B and Back
// are the back key, as Escape and the phone's back button are.
TEST(GamepadButtons, GoDownOnceAndBAndBackAreTheBackKey) {
  struct Case {
    const char* what;
    engine::GamepadState pad;
    bool back;
    engine::PadButton down;
  };
  const Case cases[] = {
      {"B", {.connected = true, .b = true}, true, engine::PadButton::B},
      {"Back", {.connected = true, .back = true}, true, engine::PadButton::Back},
      {"Start", {.connected = true, .start = true}, false, engine::PadButton::Start},
      {"A", {.connected = true, .a = true}, false, engine::PadButton::A},
      {"d-pad up", {.connected = true, .dpadUp = true}, false, engine::PadButton::Up},
      {"d-pad right", {.connected = true, .dpadRight = true}, false, engine::PadButton::Right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::InputState in;
    in.setGamepad(c.pad);
    in.beginFrame();
    EXPECT_TRUE(in.padDown(c.down));
    EXPECT_EQ(in.backPressed(), c.back);
    in.beginFrame();  // still held: no new press
    EXPECT_FALSE(in.padDown(c.down));
    EXPECT_FALSE(in.backPressed());
    in.setGamepad({.connected = true});
    in.beginFrame();
    in.setGamepad(c.pad);
    in.beginFrame();  // let go and pressed again
    EXPECT_TRUE(in.padDown(c.down));
    engine::GamepadState unplugged = c.pad;
    unplugged.connected = false;
    in.setGamepad({.connected = true});
    in.beginFrame();
    in.setGamepad(unplugged);
    in.beginFrame();  // a pad that is gone presses nothing
    EXPECT_FALSE(in.padDown(c.down));
  }
  engine::InputState keys;
  for (engine::Key k : {engine::Key::Escape, engine::Key::AndroidBack}) {
    keys.queueKey(k, true);
    keys.beginFrame();
    EXPECT_TRUE(keys.backPressed());
    keys.queueKey(k, false);
    keys.beginFrame();
  }
}
