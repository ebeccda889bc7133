/*
 * These views poll every frame and bring part of the HUD into line with what they read, so nothing
 * has to notify them of a change. The control-mode flags pick the active steering group, a
 * control's own held state tints and swells it, and the gear scrollbar's value colours the two
 * gear buttons. A reference that resolves to null is skipped.
 */
#include "content/scenes/HudViews.h"

#include "engine/ui/RectTransform.h"
#include "engine/vehicle/OnScreenControls.h"
#include "game/level/ZuGameManager.h"

namespace content::scenes {

void SteeringControlsView::Update() {
  using game::ZuGameManager;
  const bool wheelMode = ZuGameManager::issteering;
  // The wheel wins when both flags are set, so exactly one of the three groups is on for any pair
  // of flags.
  const bool tiltMode = ZuGameManager::isaccelator && !wheelMode;
  const auto set = [](const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get(); g && g->activeSelf() != on) g->setActive(on);
  };
  set(arrows, !wheelMode && !tiltMode);
  set(wheel, wheelMode);
  set(tilt, tiltMode);
}

bool PressedLook::isHeld() const {
  const engine::GameObject& g = gameObject();
  if (const auto* p = g.getComponent<engine::vehicle::PedalButton>()) return p->pressed();
  if (const auto* h = g.getComponent<engine::vehicle::HandbrakeButton>()) return h->pressed();
  if (const auto* w = g.getComponent<engine::vehicle::SteeringWheel>()) return w->held();
  return false;
}

void PressedLook::Update() {
  const bool on = isHeld();
  // Tinted every frame, ahead of the early return; the size below changes only when the held state
  // flips.
  if (engine::ui::Image* img = image.get()) img->color = glm::vec4(on ? held : rest, img->color.a);
  if (on == shown_) return;
  shown_ = on;
  // Grown about its centre while held; let go, it is its own size again
  // (whatever the layout gave it before the press).
  auto* rt = gameObject().getComponent<engine::ui::RectTransform>();
  if (!rt) return;
  if (on) {
    // Kept for the release: with grow at 0.08 a side of 100 goes to 108. If the layout has set
    // another size by then, the comparison below fails and that size stays.
    restSize_ = rt->sizeDelta;
    rt->sizeDelta = restSize_ * (1.0f + grow);
  } else if (rt->sizeDelta == restSize_ * (1.0f + grow)) {  // not placed anew while held
    rt->sizeDelta = restSize_;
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
        t->outline.width = on ? 0.0f : 1.0f;  // a light letter on a dark button keeps a dark edge
      }
  };
  show(drive, !reversing);
  show(reverse, reversing);
}

}  // namespace content::scenes
