#pragma once
// One animated part of the menu's free-gifts panel. Both parts open and close
// the same way: the animator on the part's own object plays "gifts" forward
// from its start to open and backward from its end to close, the direction
// set through the state's "Multiplier" speed parameter. The recorded state
// flips at the toggle, before the animation has run; a toggle while it is
// still running starts over from the far end in the other direction.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace game {

template <class Self>
class GiftsAnimationPart : public engine::Behaviour<Self> {
 public:
  // The animator of the part's own object, taken at scene start.
  engine::Ref<engine::anim::Animator> animator;
  // 0: closed, 1: open; also the point of "gifts" the next toggle plays from.
  float normalizedTime = 0.0f;

  // Scene start: becomes the instance and takes the object's animator.
  void Start() override;
  // Opens the part when closed, closes it when open.
  void OpenCloseGifts();
};

}  // namespace game
