/*
 * Animates two effects frame by frame: a burst turns its age into scale, spin and fade, and a
 * confetti piece shifts its canvas position and wraps.
 */
#include "content/scenes/Effects.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"

namespace content::scenes {

void BurstEffect::OnEnable() {
  age_ = 0.0f;
  // The removal delay is read here, so changing lifetime later alters the fade but not the
  // removal.
  engine().destroy(gameObject(), lifetime);
}

void BurstEffect::Update() {
  const float dt = engine().clock().deltaTime();
  age_ += dt;
  const float t = std::min(1.0f, age_ / lifetime);
  transform().setLocalScale(glm::vec3(1.0f + (growth - 1.0f) * t));
  transform().rotate({0.0f, spinDegreesPerSecond * dt, 0.0f});
  if (auto* look = gameObject().getComponent<engine::render::MeshRenderer>()) look->material.color.a = 1.0f - t;
}

void ConfettiPiece::Update() {
  auto* rt = gameObject().getComponent<engine::ui::RectTransform>();
  if (!rt) return;
  // Real time: the celebration runs while the finish holds the game clock as it is.
  const float dt = engine().clock().unscaledDeltaTime();
  phase += dt * 3.0f;
  rt->anchoredPosition.y += speed * dt;
  rt->anchoredPosition.x += std::sin(phase) * wobble * dt;
  // Subtracting keeps the overshoot: 765 becomes -55, above the top edge again.
  if (rt->anchoredPosition.y > 760.0f) rt->anchoredPosition.y -= 820.0f;
}

}  // namespace content::scenes
