// The pointer-movement axes and the wheel, read by name as controllers read
// them, fed through the test kit's pointer as a finger or the mouse would.
#include <gtest/gtest.h>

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
