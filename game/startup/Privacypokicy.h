#pragma once
// The first-launch scene's controller. It lowers the texture resolution on
// phones with little memory, asks once for acceptance of the privacy policy
// (the game clock stands still behind the panel until the player accepts),
// and then loads the menu with a percentage read-out: 5 s after accepting, or
// 7 s after the scene starts on every later launch.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Graphic.h"

namespace game {

class Privacypokicy : public engine::Behaviour<Privacypokicy> {
 public:
  // Scene references, set by the scene's builder.
  engine::Ref<engine::GameObject> privacypanel;  // hidden as built
  engine::Ref<engine::ui::Text> Loadingtext;     // the percent while the menu loads
  int Loadingprogress = 0;                        // the last percent shown
  std::shared_ptr<engine::AsyncOperation> asyncOperation;
  // The controller of the running first-launch scene.
  inline static engine::Ref<Privacypokicy> instance;

  // Seconds from scene start (a later launch) or from accepting to the menu load.
  static constexpr float kOpeningScreenSeconds = 7.0f;
  static constexpr float kAfterAcceptSeconds = 5.0f;
  // Phones below these sizes (MB) skip their textures' finest mip levels:
  // two below the first, three below the second.
  static constexpr long kMidMemoryMB = 3072;
  static constexpr long kLowMemoryMB = 1200;
  static constexpr int kMidMemoryTextureLimit = 2;
  static constexpr int kLowMemoryTextureLimit = 3;

  void Start() override;
  // The consent panel's two buttons.
  void read();
  void accept();
  // The delayed call that starts the menu load.
  void loadlevels();
  engine::Routine LoadScene();

 private:
  void setTextureLimit(int limit);
};

}  // namespace game
