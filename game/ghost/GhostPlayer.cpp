#include "game/ghost/GhostPlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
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

// The body and the wheels (at rest, where they sit on the body) gathered into
// one mesh: a translucent mesh costs a draw of its own, and on a phone's GPU
// or the software renderer five of them cost what a whole HUD does.
bool mergeParts(const engine::GameObject& from, engine::GameObject& to) {
  const auto* body = from.getComponent<engine::render::MeshRenderer>();
  if (!body || !body->mesh || !body->mesh->hasCpuData()) return false;
  engine::render::MeshBuilder merged;
  merged.append(*body->mesh);
  for (std::size_t i = 0; i < from.childCount(); ++i) {
    const engine::GameObject* part = from.child(i);
    const auto* look = part->getComponent<engine::render::MeshRenderer>();
    if (!look) continue;
    if (!look->mesh || !look->mesh->hasCpuData() || part->childCount() > 0) return false;
    merged.append(*look->mesh, part->transform().localMatrix(), look->material.color);
  }
  to.addComponent<engine::render::MeshRenderer>(merged.build(), ghostly(body->material));
  return true;
}

}  // namespace

bool GhostPlayer::dress() {
  if (dressed_) return true;
  engine::GameObject* target = body.get();
  engine::GameObject* jeep = engine().findWithTag("Player");
  if (!target || !jeep) return false;
  if (!mergeParts(*jeep, *target)) copyParts(*jeep, *target);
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
