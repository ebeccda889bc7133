#pragma once
// The level-complete panel's read-outs of the run.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace game {

// Refreshes the run's results each time its object is shown.
class score : public engine::Behaviour<score> {
 public:
  using TextRef = engine::Ref<engine::ui::Text>;
  TextRef totalcash;       // the run's coin value
  TextRef totalcoins;      // coins picked up
  TextRef totaltimetaken;  // the run's time, minutes and seconds
  TextRef totaldiamods;    // diamonds picked up
  TextRef totalextralives; // the spare-lives balance
  int abc = 0;             // the run's whole seconds at the last refresh

  void OnEnable() override;
};

// Lights the star particles of the panel; the panel presents them once each time it is shown.
class CompletePanelManager : public engine::Behaviour<CompletePanelManager> {
 public:
  void OnEnable() override { ActiveStarParticles(); }
  void ActiveStarParticles();
};

}  // namespace game
