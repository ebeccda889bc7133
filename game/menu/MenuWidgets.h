#pragma once
// Small behaviours of the menu's scene objects.
#include "engine/core/Component.h"

namespace game {

// Shows the spare-lives balance in the text on its own object, each time the
// object is shown (a later change shows at the next showing).
class Totalstars : public engine::Behaviour<Totalstars> {
 public:
  void OnEnable() override;
};

}  // namespace game
