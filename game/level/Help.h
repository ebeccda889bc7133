#pragma once
// The help panel: shown, with the game frozen, at every level start until the
// player dismisses it with its start button; the HUD can open it again.
#include "engine/core/Component.h"

namespace game {

class Help : public engine::Behaviour<Help> {
 public:
  engine::Ref<engine::GameObject> helppanel;
  engine::Ref<engine::GameObject> gameplaypanel;

  void Start() override;
  // The help panel's start button: never show the help again at a level start.
  void startit();
  // The HUD's help button and the panel's close button.
  void opencloseHelppanel();

 private:
  void show(bool help);
};

}  // namespace game
