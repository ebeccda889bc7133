#pragma once
// Turns a tap anywhere (the mouse button or the first finger going down) into
// the message "LoadNextLevel" to every component of its own object: with a
// LoadingComponent beside it, a tap starts that screen's load.
#include "engine/core/Component.h"

namespace game {

class LoadLevelOnClick : public engine::Behaviour<LoadLevelOnClick> {
 public:
  static constexpr const char* kMessage = "LoadNextLevel";
  void Update() override;
};

}  // namespace game
