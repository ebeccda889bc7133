#include "content/scenes/ControlsFade.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace content::scenes {

bool ControlsFade::wantsFaded() const {
  const engine::InputKind k = engine().input().lastKind();
  return k == engine::InputKind::Keyboard || k == engine::InputKind::Gamepad;
}

void ControlsFade::Start() {
  faded_ = wantsFaded() ? 1.0f : 0.0f;
  apply();
}

void ControlsFade::LateUpdate() {
  const float step = engine().clock().unscaledDeltaTime() / kFadeSeconds;
  faded_ = wantsFaded() ? std::min(1.0f, faded_ + step) : std::max(0.0f, faded_ - step);
  // Fully shown and shown so last frame: every control keeps its own alpha,
  // which is what a walk of them would write back.
  if (faded_ == 0.0f && applied_ == 0.0f) return;
  apply();
}

void ControlsFade::collect(engine::GameObject& g, std::vector<Faded>& into) {
  for (const auto& c : g.components()) {
    auto* graphic = dynamic_cast<engine::ui::Graphic*>(c.get());
    if (!graphic) continue;
    // Known from an earlier frame: keep what was learnt of its own alpha.
    const auto was = std::find_if(graphics_.begin(), graphics_.end(),
                                  [&](const Faded& f) { return f.graphic.get() == graphic; });
    into.push_back(was != graphics_.end() ? *was : Faded{graphic, graphic->color.a, graphic->color.a});
  }
  for (std::size_t i = 0; i < g.childCount(); ++i)
    if (engine::GameObject* child = g.child(i)) collect(*child, into);
}

void ControlsFade::apply() {
  std::vector<Faded> now;
  for (const auto& root : controls)
    if (engine::GameObject* g = root.get()) collect(*g, now);
  for (Faded& f : now) {
    engine::ui::Graphic& g = *f.graphic.get();
    // Someone else set the colour since (a gear button's tint): that is its own alpha now.
    if (g.color.a != f.written) f.own = g.color.a;
    const float faint = std::min(f.own, kFadedAlpha);
    g.color.a = f.own + (faint - f.own) * faded_;
    f.written = g.color.a;
  }
  graphics_ = std::move(now);
  applied_ = faded_;
}

ControlsFade& fadeControlsWhileKeysDrive(engine::GameObject& hud) {
  auto& fade = hud.addComponent<ControlsFade>();
  for (const char* name :
       {"Arrows", "WheelControl", "TiltHint", "Gas", "Brake", "Handbrake", "Drive", "Reverse", "Gear"})
    for (std::size_t i = 0; i < hud.childCount(); ++i)
      if (engine::GameObject* c = hud.child(i); c && c->name() == name) fade.controls.push_back(c);
  return fade;
}

}  // namespace content::scenes
