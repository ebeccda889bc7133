/*
 * Dresses the scene for the level number chosen in the menu. ChangeSkybox sets the sky material
 * and its rotation from the sky table, and LevelsGeneration places a copy of the level's track
 * template at its own position and rotation. Both leave the scene as it is when the number has no
 * entry.
 */
#include "game/level/LevelScenery.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "game/level/LevelTables.h"
#include "game/menu/My_MenuScript.h"

namespace game {

void ChangeSkybox::Start() {
  const auto sky = skyForLevel(My_MenuScript::lvlnumber);
  if (!sky) return;
  // The order must match the table's material indices: level 2 has material 5, which is `six`.
  const std::shared_ptr<engine::render::SkyMaterial> materials[] = {one, two, three, four, five, six};
  const auto& material = materials[sky->material];
  auto& settings = gameObject().scene().extension<engine::render::RenderSettings>();
  settings.skybox = material;
  if (material) material->setFloat("_Rotation", sky->rotation);
}

void LevelsGeneration::Awake() {
  const int i = My_MenuScript::lvlnumber - 1;
  if (i < 0 || i >= static_cast<int>(levels.size())) return;
  engine::GameObject* tmpl = levels[static_cast<std::size_t>(i)].get();
  if (!tmpl) return;
  engine::GameObject& copy = engine().instantiate(*tmpl);
  copy.transform().setPosition(transform().position());
  copy.transform().setRotation(transform().rotation());
  copy.setActive(true);
}

}  // namespace game
