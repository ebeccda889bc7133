#include "game/ghost/GhostPlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/ghost/GhostLook.h"
#include "game/ghost/GhostRecorder.h"
#include "game/settings/PlayerSettings.h"

namespace game::ghost {
namespace {

engine::render::Material ghostly(engine::render::Material m) {
  // A pale blue wash that reads as "not really there" over any sky, lit a
  // little of its own so it does not vanish in the shade.
  m.color = glm::vec4(glm::vec3(m.color) * glm::vec3(0.7f, 0.85f, 1.0f), GhostPlayer::kAlpha);
  m.emissive = std::max(m.emissive, 0.35f);
  return m;
}

// The jeep's look as separate parts, one draw each: what the ghost falls
// back on when a part's vertices already went to the GPU.
void copyParts(const engine::GameObject& from, engine::GameObject& to) {
  if (const auto* look = from.getComponent<engine::render::MeshRenderer>())
    to.addComponent<engine::render::MeshRenderer>(look->mesh, ghostly(look->material));
  for (std::size_t i = 0; i < from.childCount(); ++i) {
    const engine::GameObject* part = from.child(i);
    if (!part->getComponent<engine::render::MeshRenderer>()) continue;
    engine::GameObject& copy = to.scene().createObject(part->name(), &to);
    copy.transform().setLocalPosition(part->transform().localPosition());
    copy.transform().setLocalRotation(part->transform().localRotation());
    copy.transform().setLocalScale(part->transform().localScale());
    copyParts(*part, copy);
  }
}

}  // namespace

bool GhostPlayer::dress() {
  if (dressed_) return true;
  engine::GameObject* target = body.get();
  engine::GameObject* jeep = engine().findWithTag("Player");
  if (!target || !jeep) return false;
  const auto* look = jeep->getComponent<engine::render::MeshRenderer>();
  if (auto merged = look ? mergedLook(*jeep, rebuild) : nullptr)
    target->addComponent<engine::render::MeshRenderer>(std::move(merged), ghostly(look->material));
  else
    copyParts(*jeep, *target);
  dressed_ = true;
  return true;
}

void GhostPlayer::LateUpdate() {
  engine::GameObject* target = body.get();
  if (!target) return;
  const GhostRecorder* recorder = GhostRecorder::instance.get();
  const auto* settings = engine().service<PlayerSettings>();
  const GhostRun* best = recorder ? recorder->best() : nullptr;
  std::optional<Pose> pose;
  if (best && (!settings || settings->showGhost) && dress()) pose = poseAt(*best, recorder->now());
  if (pose) {
    target->transform().setPosition(pose->position);
    target->transform().setRotation(pose->rotation);
  }
  if (target->activeSelf() != pose.has_value()) target->setActive(pose.has_value());
}

}  // namespace game::ghost
