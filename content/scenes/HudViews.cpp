#include "content/scenes/HudViews.h"

#include "engine/ui/RectTransform.h"
#include "engine/vehicle/OnScreenControls.h"
#include "game/level/ZuGameManager.h"

namespace content::scenes {

void SteeringControlsView::Update() {
  using game::ZuGameManager;
  const bool wheelMode = ZuGameManager::issteering;
  const bool tiltMode = ZuGameManager::isaccelator && !wheelMode;
  const auto set = [](const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get(); g && g->activeSelf() != on) g->setActive(on);
  };
  set(arrows, !wheelMode && !tiltMode);
  set(wheel, wheelMode);
  set(tilt, tiltMode);
}

bool PressedLook::held() const {
  if (const auto* p = gameObject().getComponent<engine::vehicle::PedalButton>()) return p->pressed();
  if (const auto* h = gameObject().getComponent<engine::vehicle::HandbrakeButton>()) return h->pressed();
  return false;
}

void PressedLook::Update() {
  const bool on = held();
  if (engine::ui::Image* b = backing.get()) {
    const glm::vec3 c = on ? backingHeld : backingRest;
    b->color = glm::vec4(c, b->color.a);
  }
  engine::GameObject* i = icon.get();
  if (!i) return;
  if (auto* img = i->getComponent<engine::ui::Image>()) img->color = glm::vec4(on ? iconHeld : iconRest, img->color.a);
  if (auto* rt = i->getComponent<engine::ui::RectTransform>()) {
    const auto* own = gameObject().getComponent<engine::ui::RectTransform>();
    // The icon is stretched over its control, less its inset; held, it grows.
    if (own) rt->sizeDelta = own->sizeDelta * (on ? grow - inset : -inset);
  }
}

void GearView::Update() {
  const engine::ui::Scrollbar* g = gear.get();
  if (!g) return;
  const bool reversing = g->value() >= 0.5f;
  const auto show = [this](const engine::Ref<engine::ui::Button>& button, bool on) {
    engine::ui::Button* b = button.get();
    if (!b) return;
    engine::GameObject& o = b->gameObject();
    if (auto* img = o.getComponent<engine::ui::Image>()) img->color = on ? selected : unselected;
    for (std::size_t k = 0; k < o.childCount(); ++k)
      if (auto* t = o.child(k)->getComponent<engine::ui::Text>()) {
        t->color = on ? selectedLabel : unselectedLabel;
        t->outline.width = on ? 0.0f : 2.0f;  // a light letter on a dark button keeps a dark edge
      }
  };
  show(drive, !reversing);
  show(reverse, reversing);
}

}  // namespace content::scenes
