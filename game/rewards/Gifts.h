#pragma once
// The three free gifts a fully watched rewarded video pays for, shared by
// every gift controller: what each adds to the Player record and the toast
// that says so.
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

enum class Gift { Coins, Diamonds, Lives };

struct GiftRow {
  std::string_view key;    // Player record key
  int amount;
  std::string_view toast;
};

const GiftRow& giftRow(Gift g);

// Adds the gift to the Player record at once and shows its toast. Returns
// the new balance.
int grantGift(engine::Engine& engine, Gift g);

// A request wants exactly one gift: it sets that flag and clears the two others.
void requestGift(bool& iscoins, bool& isdaiamonds, bool& islives, Gift g);

}  // namespace game
