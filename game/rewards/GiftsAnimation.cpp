// The free-gifts panel's two parts: what both do at scene start and on a toggle.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/rewards/GiftsAnimation.h"
#include "game/rewards/GiftsAnimation1.h"

namespace game {

namespace {
constexpr const char* kState = "gifts";
constexpr const char* kSpeed = "Multiplier";
}  // namespace

template <class Self>
void GiftsAnimationPart<Self>::Start() {
  Self::instance = &static_cast<Self&>(*this);
  animator = this->gameObject().template getComponent<engine::anim::Animator>();
}

template <class Self>
void GiftsAnimationPart<Self>::OpenCloseGifts() {
  const bool closed = normalizedTime == 0.0f;
  if (engine::anim::Animator* a = animator.get()) {
    a->setFloat(kSpeed, closed ? 1.0f : -1.0f);
    a->play(kState, -1, closed ? 0.0f : normalizedTime);
  } else {
    // The panel still changes state, so the garage's "only while closed" holds.
    this->engine().log().write("gift panel part '" + this->gameObject().name() + "' has no animator to play");
  }
  normalizedTime = closed ? 1.0f : 0.0f;
}

template class GiftsAnimationPart<GiftsAnimation>;
template class GiftsAnimationPart<GiftsAnimation1>;

}  // namespace game
