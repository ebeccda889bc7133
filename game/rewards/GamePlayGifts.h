#pragma once
// The gameplay scenes' free-gift controller; all its requests go through the
// network chooser. A gift goes straight to the balances: it is not part of
// the run's coins or diamonds.
#include "game/rewards/GiftController.h"

namespace game {

class GamePlayGifts : public GiftController<GamePlayGifts> {};

}  // namespace game
