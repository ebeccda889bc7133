#include "content/scenes/HudLayout.h"

#include "engine/ui/Canvas.h"

namespace content::scenes {

void HudLayout::add(engine::GameObject& element, const ui::Place& wide, const ui::Place& tall) {
  add(element, wide, tall, tall);
}

void HudLayout::add(engine::GameObject& element, const ui::Place& wide, const ui::Place& tall,
                    const ui::Place& between) {
  auto* rt = element.getComponent<engine::ui::RectTransform>();
  if (!rt) rt = &element.addComponent<engine::ui::RectTransform>();
  rt->place(wide.anchor, wide.offset, wide.size);
  spots.push_back({rt, wide, tall, between});
  shape_ = -1;
}

float HudLayout::canvasWidth() const {
  const auto* rt = gameObject().getComponent<engine::ui::RectTransform>();
  const engine::ui::Canvas* c = rt ? rt->canvas() : nullptr;
  return c ? c->size().x : kWideEnough;
}

bool HudLayout::wide() const { return canvasWidth() >= kWideEnough; }

void HudLayout::apply() {
  const float width = canvasWidth();
  const int shape = width >= kWideEnough ? 2 : width >= kRoomForTheTopRow ? 1 : 0;
  if (shape == shape_) return;
  shape_ = shape;
  for (const Spot& s : spots)
    if (engine::ui::RectTransform* rt = s.element.get()) {
      const ui::Place& p = shape == 2 ? s.wide : shape == 1 ? s.between : s.tall;
      rt->place(p.anchor, p.offset, p.size);
    }
}

}  // namespace content::scenes
