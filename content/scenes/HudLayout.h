#pragma once
// The driving HUD arranged for the screen's shape. The canvas keeps a
// landscape phone's 1280 x 720 units; on a portrait phone it is 720 units
// wide and 1280 high, so the landscape rows (counters, stopwatch and buttons
// across the top; steering, speed and pedals across the bottom) would run
// into each other. Each element has a place for each shape, and the layout
// moves them when the shape changes (a phone turned, a window resized).
// The player's left-handed setting mirrors the controls the thumbs work, the
// moment it changes.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "content/scenes/UiKit.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace content::scenes {

class HudLayout : public engine::Behaviour<HudLayout> {
 public:
  // Narrower than this (canvas units), the top row of counters, stopwatch and
  // four buttons has no room: the tall arrangement takes over.
  static constexpr float kWideEnough = 1180.0f;
  // A 4:3 screen (about 1110 units wide) takes the tall arrangement but has
  // only about 830 units of height: from this width the counters and the
  // corner buttons still fit side by side across the top, where a column
  // would run down into the gears.
  static constexpr float kRoomForTheTopRow = 840.0f;

  struct Spot {
    engine::Ref<engine::ui::RectTransform> element;
    ui::Place wide, tall, between;
    bool handed = false;  // one of the thumbs' controls: mirrored for a left hand
    int partner = -1;     // the spot whose mirror image it takes instead of its own (a pair of arrows)
  };
  std::vector<Spot> spots;

  // Places the element for both shapes (it starts in its wide place); a
  // screen between the two takes the tall place.
  void add(engine::GameObject& element, const ui::Place& wide, const ui::Place& tall);
  // The same with a place of its own on a screen between the two.
  void add(engine::GameObject& element, const ui::Place& wide, const ui::Place& tall, const ui::Place& between);
  // Marks the element of that name, already added, as one the thumbs work (pedals, arrows,
  // wheel, handbrake, gears, and what sits over them): with the left-handed
  // layout it takes the mirror image of its places, and a bar on it that
  // runs left to right runs right to left.
  void handed(std::string_view elementName);
  // The same for a pair that points left and right (the steering arrows):
  // each takes the mirror image of the other's place, so the left arrow
  // stays on the left of the right one.
  void handedPair(std::string_view left, std::string_view right);
  // Whether the element's canvas is wide enough for the landscape arrangement.
  bool wide() const;
  // The place seen in a mirror down the middle of its parent.
  static ui::Place mirrored(const ui::Place& p);

  void Start() override { apply(); }
  void Update() override { apply(); }

 private:
  void apply();
  float canvasWidth() const;
  int shape_ = -1;  // 2 wide, 1 between, 0 tall, -1 not yet placed
  bool leftHanded_ = false;
};

}  // namespace content::scenes
