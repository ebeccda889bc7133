/*
 * Holds the amount and message of each free gift and pays it into the player's record.
 */
#include "game/rewards/Gifts.h"

#include "engine/core/Engine.h"
#include "game/ads/ShowToast.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"

namespace game {

const GiftRow& giftRow(Gift g) {
  static const GiftRow rows[] = {
      {keys::kTotalCoins, 3000, "3000 Coins Added!"},
      {keys::kDiamond, 5, "05 Diamonds Added!"},
      {keys::kExtraLives, 2, "02 Lives Added!"},
  };
  // The rows are picked by enum value, so their order has to match the declaration of Gift.
  return rows[static_cast<int>(g)];
}

int grantGift(engine::Engine& engine, Gift g) {
  const GiftRow& row = giftRow(g);
  // Near the 32-bit limit the returned balance can be less than the old one plus the amount,
  // because the sum saturates.
  const int balance = changeBalance(playerRecord(engine), row.key, row.amount);
  ShowToast::showToastMessage(engine, row.toast);
  return balance;
}

void requestGift(bool& iscoins, bool& isdaiamonds, bool& islives, Gift g) {
  iscoins = g == Gift::Coins;
  isdaiamonds = g == Gift::Diamonds;
  islives = g == Gift::Lives;
}

}  // namespace game
