#pragma once
// What the driving HUD and the level-complete panel say of the run against
// the level's best one: at each save point, for a moment, the gap to the
// best run there ("-1.24" green when ahead, "+0.56" red when behind), near
// the stopwatch; at the finish, whether the run is a new best and by how much.
#include "content/scenes/HudLayout.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

namespace content::scenes {

class SplitTimeView : public engine::Behaviour<SplitTimeView> {
 public:
  // The gap's colours: ahead of the best run, and behind it.
  static constexpr glm::vec4 kAhead{0.35f, 0.95f, 0.45f, 1.0f};
  static constexpr glm::vec4 kBehind{1.0f, 0.38f, 0.32f, 1.0f};

  engine::Ref<engine::GameObject> readout;  // the backing with the text, shown after a save point
  engine::Ref<engine::ui::Text> label;
  float showFor = 2.0f;  // seconds on the game clock

  void Update() override;

 private:
  int seen_ = 0;        // save points already shown
  float shown_ = 0.0f;  // seconds the readout has left
};

// The level-complete panel's line on the best run, set as the panel opens.
class BestRunLine : public engine::Behaviour<BestRunLine> {
 public:
  engine::Ref<engine::ui::Text> label;
  void OnEnable() override;
  void Update() override;
};

// The split readout under the HUD, placed through the HUD's layout beside the stopwatch.
SplitTimeView& buildSplitTimeView(engine::Scene& scene, engine::GameObject& hud, HudLayout& layout);
// The best-run line in the level-complete panel's box, at y (box units from its top).
BestRunLine& buildBestRunLine(engine::Scene& scene, engine::GameObject& box, float y);

}  // namespace content::scenes
