#pragma once
// Dressing a level from its number: its sky, and (for scenes built that way)
// its track copied from a template.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sky.h"

namespace game {

// Picks the level's sky from the sky table and turns it.
class ChangeSkybox : public engine::Behaviour<ChangeSkybox> {
 public:
  std::shared_ptr<engine::render::SkyMaterial> one, two, three, four, five, six;
  void Start() override;
};

// Creates the level's track from its template when the object is created.
class LevelsGeneration : public engine::Behaviour<LevelsGeneration> {
 public:
  std::vector<engine::Ref<engine::GameObject>> levels;  // index: level number - 1
  void Awake() override;
};

}  // namespace game
