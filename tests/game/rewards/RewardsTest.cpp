// The gift controllers: a request wants one gift, a grant pays it into the
// Player record with its toast and refreshes the read-out.
#include <gtest/gtest.h>

#include "game/record/RecordKeys.h"
#include "game/rewards/ARFreegifts.h"
#include "game/rewards/Gifts.h"
#include "tests/game/GameplayFixture.h"

namespace {

using fixture::Gameplay;
using Strings = std::vector<std::string>;

TEST(GameplayGifts, EachGiftPaysItsAmountWithItsToast) {
  struct Case {
    void (game::GamePlayGifts::*request)();
    std::string_view key;
    int before, after;
    const char* toast;
  };
  // Two cases start from a balance above zero, so a grant that overwrote the record instead of
  // adding to it would fail: 500 + 3000 = 3500 coins, 1 + 2 = 3 lives.
  const Case cases[] = {
      {&game::GamePlayGifts::Callforgiftcoins, game::keys::kTotalCoins, 500, 3500, "3000 Coins Added!"},
      {&game::GamePlayGifts::RACallforgiftdiamonds, game::keys::kDiamond, 0, 5, "05 Diamonds Added!"},
      {&game::GamePlayGifts::Callforgiftlives, game::keys::kExtraLives, 1, 3, "02 Lives Added!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    // A new game for each case keeps the toast list down to the one toast this request caused.
    Gameplay g;
    g.game.record().setInt(c.key, c.before);
    (game::GamePlayGifts::instance.get()->*c.request)();
    g.settle();
    EXPECT_EQ(g.record(c.key), c.after);
    EXPECT_EQ(g.toasts.texts(), Strings{c.toast});
  }
}

TEST(GameplayGifts, TheLivesReadOutShowsTheNewBalanceAndTheRunCountersStay) {
  Gameplay g;
  g.game.record().setInt(game::keys::kExtraLives, 1);
  game::OnCarObjects& car = *game::OnCarObjects::instance;
  car.coinscounter = 70;
  auto& gifts = *game::GamePlayGifts::instance;
  gifts.Callforgiftlives();
  g.settle();
  EXPECT_EQ(g.lives->text, "3");
  gifts.Callforgiftcoins();
  g.settle();
  EXPECT_EQ(car.coinscounter, 70);  // a gift is not part of what the run banks
  // The record starts without coins here, so exactly 3000 also shows that the run's 70 were not
  // banked along with the gift.
  EXPECT_EQ(g.record(game::keys::kTotalCoins), 3000);
}

TEST(GameplayGifts, ALaterRequestReplacesAnEarlierOneNotYetPaid) {
  Gameplay g(1, /*fill=*/false);  // no video for now
  // With no video to watch, neither of the next two requests is paid, and the flags can be read
  // while a request is still waiting.
  g.secondary.scriptVideos({platform::ads::VideoOutcome::NoFill});
  auto& gifts = *game::GamePlayGifts::instance;
  gifts.Callforgiftdiamonds();
  gifts.Callforgiftcoins();
  EXPECT_TRUE(gifts.iscoins);
  EXPECT_FALSE(gifts.isdaiamonds || gifts.islives);
  g.secondary.scriptVideos({platform::ads::VideoOutcome::Watched});
  gifts.Callforgiftcoins();
  g.settle();
  EXPECT_EQ(g.record(game::keys::kTotalCoins), 3000);
  // The diamonds request was dropped when coins were asked for, so the watched video pays coins
  // alone.
  EXPECT_EQ(g.record(game::keys::kDiamond), 0);
}

TEST(GmRewardedManager, ItsStaticRequestsArePaidByTheDispatch) {
  Gameplay g;
  engine::GameObject& holder = g.game.engine().scenes().activeScene()->createObject("Rewarded");
  auto& manager = holder.addComponent<game::GmRewardedManager>();
  g.frames(1);
  manager.Wvfdiamonds();
  // The request is made through an instance but kept in a static flag, which the payment has to
  // clear.
  EXPECT_TRUE(game::GmRewardedManager::gpdiamonds);
  g.settle();
  EXPECT_FALSE(game::GmRewardedManager::gpdiamonds);
  EXPECT_EQ(g.record(game::keys::kDiamond), 5);
  EXPECT_EQ(g.toasts.texts(), Strings{"05 Diamonds Added!"});
}

TEST(GiftControllers, OneVideoPaysEachControllerInItsPlace) {
  fixture::Gameplay g(1, true, /*freeGiftsInScene=*/true);
  engine::Scene& scene = *g.game.engine().scenes().activeScene();
  engine::GameObject& chooserGifts = scene.createObject("ChooserGifts");
  auto& ar = chooserGifts.addComponent<game::ARFreegifts>();
  ar.diamondsanimation = &scene.createObject("ChooserDiamondAnimation", &chooserGifts);
  // Hidden beforehand, so that finding it active later proves the grant showed it.
  ar.diamondsanimation->setActive(false);
  scene.createObject("Rewarded").addComponent<game::GmRewardedManager>();
  g.frames(1);
  // The flags are set directly, without asking for a video, so that a single Givereward call finds
  // all four requests waiting.
  game::Freegifts::instance->islives = true;
  game::GamePlayGifts::instance->iscoins = true;
  game::GmRewardedManager::gpcoins = true;
  ar.isdaiamonds = true;  // entered last, paid second: its place decides
  g.ads().Givereward();
  // The menu's lives come first, then the chooser's diamonds, then the two coin gifts. Those two
  // toasts read the same, so this list can't tell which controller paid first; the total of 6000
  // confirms that both paid.
  EXPECT_EQ(g.toasts.texts(),
            (Strings{"02 Lives Added!", "05 Diamonds Added!", "3000 Coins Added!", "3000 Coins Added!"}));
  EXPECT_TRUE(ar.diamondsanimation->activeSelf());
  EXPECT_FALSE(ar.isdaiamonds || game::GmRewardedManager::gpcoins);
  EXPECT_EQ(g.record(game::keys::kTotalCoins), 6000);
}

TEST(GiftControllers, TheChooserControllerKeepsItsRequestWhenNoNetworkHasAVideo) {
  fixture::Gameplay g(1, /*fill=*/false);
  engine::GameObject& holder = g.game.engine().scenes().activeScene()->createObject("ChooserGifts");
  auto& ar = holder.addComponent<game::ARFreegifts>();
  g.frames(1);
  ar.Callforgiftlives();
  g.settle();
  EXPECT_TRUE(ar.islives);  // neither network had one: nothing shown, nothing dropped
  EXPECT_TRUE(g.toasts.shown.empty());
  g.ads().ShowRewardedSecondaryADS();  // a direct show finds none: the menu gifts' path
  EXPECT_EQ(g.toasts.texts(), Strings{"No video avalaible!"});
  EXPECT_TRUE(ar.islives);
  // A video is available from here on. The diamonds request replaces the lives request still
  // waiting, so only diamonds are paid and the lives record stays at 0.
  g.secondary.scriptVideos({platform::ads::VideoOutcome::Watched});
  ar.RACallforgiftdiamonds();
  g.settle();
  EXPECT_EQ(g.record(game::keys::kDiamond), 5);
  EXPECT_EQ(g.record(game::keys::kExtraLives), 0);
}

}  // namespace
