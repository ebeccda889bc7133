#include "content/scenes/SplitTimeView.h"

#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "game/ghost/GhostRecorder.h"

namespace content::scenes {

using game::ghost::GhostRecorder;

void SplitTimeView::Update() {
  if (shown_ > 0.0f) {
    shown_ -= engine().clock().deltaTime();
    if (shown_ <= 0.0f && readout) readout->setActive(false);
  }
  const GhostRecorder* recorder = GhostRecorder::instance.get();
  if (!recorder || recorder->savePointsReached() == seen_) return;
  seen_ = recorder->savePointsReached();
  // A save point the best run never reached has nothing to compare with.
  const auto gap = recorder->lastGapMs();
  if (!gap) return;
  if (engine::ui::Text* t = label.get()) {
    t->text = game::ghost::gapText(*gap);
    t->color = *gap < 0 ? kAhead : kBehind;
  }
  if (readout) readout->setActive(true);
  shown_ = showFor;
}

void BestRunLine::OnEnable() { Update(); }

void BestRunLine::Update() {
  engine::ui::Text* t = label.get();
  const GhostRecorder* recorder = GhostRecorder::instance.get();
  if (!t || !recorder || !recorder->comparison()) return;
  const game::ghost::FinishComparison& c = *recorder->comparison();
  t->text = c.text();
  t->color = c.newBest() ? ui::palette::kGold : ui::palette::kControl;
}

SplitTimeView& buildSplitTimeView(engine::Scene& s, engine::GameObject& hud, HudLayout& layout) {
  engine::GameObject& holder = ui::group(s, hud, "SplitTime");
  // Left of the stopwatch: on a landscape screen the corner buttons take the
  // top right, on a portrait one the column down the right edge.
  engine::GameObject& box = ui::image(s, holder, "Readout", {}, ui::palette::kPanel, "roundrect");
  layout.add(box, {{0.5f, 0}, {-200, 44}, {150, 52}}, {{0.5f, 0}, {-205, 200}, {150, 52}});
  auto& label = ui::text(s, box, "Label", {{0.5f, 0.5f}, {0, 0}, {150, 52}}, "+0.00", 36, SplitTimeView::kBehind);
  label.outline.color = {0.0f, 0.0f, 0.0f, 0.9f};
  label.outline.width = 1.0f;
  box.getComponent<engine::ui::Image>()->raycastTarget = false;  // shown only: presses go past it
  box.setActive(false);
  auto& view = holder.addComponent<SplitTimeView>();
  view.readout = box;
  view.label = &label;
  return view;
}

BestRunLine& buildBestRunLine(engine::Scene& s, engine::GameObject& box, float y) {
  auto& label = ui::text(s, box, "BestRun", {{0.5f, 0}, {0, y}, {600, 24}}, "", 22, ui::palette::kGold);
  auto& line = label.gameObject().addComponent<BestRunLine>();
  line.label = &label;
  return line;
}

}  // namespace content::scenes
