// The advertising object: the reward dispatch, the request flags, the
// network events' hand-off to the main thread, the singleton and the set-up.
#include <gtest/gtest.h>

#include <thread>

#include "game/record/RecordKeys.h"
#include "tests/game/GameplayFixture.h"

namespace {

using fixture::Gameplay;
using game::ZuGameManager;
using platform::ads::VideoOutcome;
using Strings = std::vector<std::string>;

// Valid while a gameplay scene is loaded; once the menu replaces it, instance is empty and must
// not be dereferenced.
game::GamePlayGifts& gifts() { return *game::GamePlayGifts::instance; }
// Needs a Gameplay built with freeGiftsInScene, otherwise the scene holds no Freegifts.
game::Freegifts& menuGifts() { return *game::Freegifts::instance; }

// Sets the flags directly and calls Givereward() without a video, so the dispatch is tested apart
// from the networks.
TEST(RewardDispatch, GrantsEverySetFlagInItsFixedOrderAndClearsThem) {
  struct Case {
    const char* name;
    bool menuCoins, menuDiamonds, menuLives, playCoins, playDiamonds, playLives;
    Strings toasts;
  };
  // The order goes by controller first and by kind second. In the first case the menu's lives come
  // before the gameplay coins, although coins lead within one controller.
  const Case cases[] = {
      {"menu lives and gameplay coins", false, false, true, true, false, false,
       {"02 Lives Added!", "3000 Coins Added!"}},
      {"all of the menu's", true, true, true, false, false, false,
       {"3000 Coins Added!", "05 Diamonds Added!", "02 Lives Added!"}},
      {"gameplay lives and diamonds, menu diamonds", false, true, false, false, true, true,
       {"05 Diamonds Added!", "05 Diamonds Added!", "02 Lives Added!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game per case starts the record from zero, so the totals below belong to this case
    // alone.
    Gameplay g(1, true, /*freeGiftsInScene=*/true);
    game::Freegifts& m = menuGifts();
    m.iscoins = c.menuCoins;
    m.isdaiamonds = c.menuDiamonds;
    m.islives = c.menuLives;
    gifts().iscoins = c.playCoins;
    gifts().isdaiamonds = c.playDiamonds;
    gifts().islives = c.playLives;
    g.ads().Givereward();
    EXPECT_EQ(g.toasts.texts(), c.toasts);
    EXPECT_FALSE(m.iscoins || m.isdaiamonds || m.islives);
    EXPECT_FALSE(gifts().iscoins || gifts().isdaiamonds || gifts().islives);
    // The animations belong to the menu's gifts. In the third case the gameplay lives are paid
    // too, yet the heart stays off because menuLives is false.
    EXPECT_EQ(m.diamondsanimation->activeSelf(), c.menuDiamonds);
    EXPECT_EQ(m.heratanimation->activeSelf(), c.menuLives);
    // A bool adds as 0 or 1. The third case gives 3000 * 0 = 0 coins, 5 * (1 + 1) = 10 diamonds
    // and 2 * (0 + 1) = 2 lives.
    const int coins = 3000 * (c.menuCoins + c.playCoins), diamonds = 5 * (c.menuDiamonds + c.playDiamonds);
    EXPECT_EQ(g.record(game::keys::kTotalCoins), coins);
    EXPECT_EQ(g.record(game::keys::kDiamond), diamonds);
    EXPECT_EQ(g.record(game::keys::kExtraLives), 2 * (c.menuLives + c.playLives));
  }
}

TEST(RewardDispatch, GiftsComeBeforeTheRevivalAndTheRevivalBeforeTheSkip) {
  Gameplay g;
  // Opens the revival panel and slows time to 0.0001, which gives the toast below something to
  // witness.
  g.fall();
  gifts().iscoins = true;
  g.manager().isfreeR = true;
  ZuGameManager::isskip = true;
  g.ads().Givereward();
  // The coins were granted while the game was still frozen and not yet skipped.
  ASSERT_EQ(g.toasts.shown.size(), 1u);
  EXPECT_FLOAT_EQ(g.toasts.shown[0].timeScale, 0.0001f);
  EXPECT_EQ(g.toasts.shown[0].levels, 0);
  EXPECT_FALSE(g.manager().isfreeR);
  EXPECT_FALSE(ZuGameManager::isskip);
  EXPECT_FALSE(g.manager().Rivival_panel->activeSelf());
  // The record read 0 at the toast and reads 1 now, so the skip ran after the coins. The menu it
  // asks for is the active scene one frame later.
  EXPECT_EQ(g.record(game::keys::kLevels), 1);
  g.frames(1);
  EXPECT_EQ(g.game.engine().scenes().activeSceneIndex(), 1);
}

TEST(RewardDispatch, PassesOverControllersWhoseSceneIsGone) {
  Gameplay g;
  gifts().iscoins = true;
  g.manager().isfreeR = true;
  // This flag is a static and is not destroyed with the scene, so a dispatch that looked at the
  // flag alone could still pay the skip.
  ZuGameManager::isskip = true;
  g.game.engine().scenes().loadScene(1);
  g.frames(1);
  // Checks the premise: without it, the test could pass while the old controllers were still
  // alive.
  ASSERT_FALSE(game::GamePlayGifts::instance);
  g.ads().Givereward();
  EXPECT_TRUE(g.toasts.shown.empty());
  EXPECT_EQ(g.record(game::keys::kTotalCoins), 0);
  // The one load is the test's own; a skip paid by mistake would have asked for the menu again.
  EXPECT_EQ(g.menuLoads, 1);
}

TEST(RewardedVideo, AVideoClosedEarlyGrantsNothingAndALaterFullVideoGrantsBoth) {
  Gameplay g;
  // The video loaded at set-up is watched; the two after it are lined up.
  g.primary.scriptVideos({VideoOutcome::ClosedEarly, VideoOutcome::Watched});
  gifts().Callforgiftcoins();
  g.settle();
  EXPECT_EQ(g.record(game::keys::kTotalCoins), 3000);
  g.fall();
  gifts().Callforgiftcoins();  // closed early
  g.settle();
  EXPECT_EQ(g.record(game::keys::kTotalCoins), 3000);
  // An early close leaves the request standing, so the next full video pays it even when another
  // button starts that video. That is why the coins below go from 3000 to 6000 on a revival video.
  EXPECT_TRUE(gifts().iscoins);
  EXPECT_TRUE(g.manager().Rivival_panel->activeSelf());
  g.manager().wvfrivival();  // watched in full: the coins first, then the revival
  g.settle();
  EXPECT_EQ(g.record(game::keys::kTotalCoins), 6000);
  EXPECT_FALSE(gifts().iscoins);
  EXPECT_FALSE(g.manager().isfreeR);
  EXPECT_FALSE(g.manager().Rivival_panel->activeSelf());
  ASSERT_EQ(g.toasts.shown.size(), 2u);
  // Still frozen at the second toast, so the coins were paid before the revival restored the time
  // scale.
  EXPECT_FLOAT_EQ(g.toasts.shown[1].timeScale, 0.0001f);
}

TEST(RewardedVideo, TenVideosInARowEachGrantOnce) {
  Gameplay g;
  for (int i = 1; i <= 10; ++i) {
    gifts().Callforgiftlives();
    g.settle();
    // Each video adds two lives, so the third must read 6. A double payment or a missed one stops
    // the test at the video where it happened.
    ASSERT_EQ(g.record(game::keys::kExtraLives), 2 * i) << "video " << i;
  }
  // Registered once, however many videos were requested.
  EXPECT_EQ(g.primary.rewardedVideo().rewarded.subscribers(), 1u);
  EXPECT_EQ(g.primary.rewardedVideo().closed.subscribers(), 1u);
  // One load at set-up and one after each of the ten videos: 1 + 10 = 11.
  EXPECT_EQ(g.primary.videoLoadsStarted(), 11);
  EXPECT_EQ(g.primary.lastVideoUnit(), "skyjeep-rewarded");
}

TEST(RewardedVideo, MisbehavingNetworksStillPayOncePerVideo) {
  struct Case {
    const char* name;
    platform::ads::Misbehaviour m;
  };
  // In the braces, the second value doubles the events and the first sends the reward after the
  // close; the third stays off in both cases.
  const Case cases[] = {{"every event twice", {false, true, false}}, {"reward after close", {true, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gameplay g;
    g.primary.setMisbehaviour(c.m);
    gifts().Callforgiftcoins();
    g.settle();
    EXPECT_EQ(g.record(game::keys::kTotalCoins), 3000);
    // A request made after the video but before a late duplicate is not paid by it.
    gifts().iscoins = true;
    // Calling the handler directly plays the late duplicate. No new video has been shown since the
    // last payment, so the coins stay at 3000 and the new request keeps waiting.
    g.ads().HandleRewardBasedVideoRewarded({"coins", 1.0});
    EXPECT_EQ(g.record(game::keys::kTotalCoins), 3000);
    EXPECT_TRUE(gifts().iscoins);
  }
}

TEST(RewardedVideo, EventsFromTheNetworksThreadReachTheHandlersOnTheMainThreadInOrder) {
  Gameplay g;
  // Drops the set-up's lines, so the ones matched below come from this video.
  g.game.engine().log().clear();
  gifts().Callforgiftdiamonds();
  g.settle();
  const auto& lines = g.game.engine().log().lines();
  const Strings expected = {"HandleRewardBasedVideoOpened event received", "HandleRewardBasedVideoStarted event received",
                            "HandleRewardBasedVideoClosed event received",
                            "HandleRewardBasedVideoLoaded event received."};
  // Moves on only when a line equals the one expected next. Other log lines may come between, but
  // a missing or misplaced event leaves next short of 4.
  std::size_t next = 0;
  for (const std::string& line : lines)
    if (next < expected.size() && line == expected[next]) ++next;
  EXPECT_EQ(next, expected.size()) << g.game.logText();
  ASSERT_EQ(g.toasts.shown.size(), 1u);
  // The network raises its events on its own thread; the toast must come from the thread that runs
  // the frames, which here is the test's.
  EXPECT_EQ(g.toasts.shown[0].thread, std::this_thread::get_id());
}

TEST(RewardedVideo, NoPrimaryVideoStartsALoadAndLeavesTheFlagSet) {
  Gameplay g(1, /*fill=*/false);
  // Taken after set-up, whose own failed load is already counted, so the checks below measure just
  // what this test starts.
  const int loads = g.primary.videoLoadsStarted();
  g.ads().ShowRewardBasedVideo();
  g.settle();
  EXPECT_EQ(g.primary.videoLoadsStarted(), loads + 1);
  EXPECT_TRUE(g.game.logged("Reward based video ad is not ready yet."));
  EXPECT_TRUE(g.game.logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
  // Neither network has a video: the chooser shows nothing and starts no load.
  g.manager().wvfrivival();
  g.settle();
  // With nothing shown there is neither payment nor cancellation, so the revival request stays
  // set.
  EXPECT_TRUE(g.manager().isfreeR);
  EXPECT_EQ(g.primary.videoLoadsStarted(), loads + 1);
  EXPECT_TRUE(g.toasts.shown.empty());
}

TEST(SecondaryVideo, OnlyAFinishedVideoRunsTheDispatch) {
  struct Case {
    VideoOutcome outcome;
    const char* name;
    bool granted;
  };
  for (const Case c : {Case{VideoOutcome::ClosedEarly, "Skipped", false}, Case{VideoOutcome::Failed, "Failed", false},
                       Case{VideoOutcome::Watched, "Finished", true}}) {
    SCOPED_TRACE(c.name);
    // Without fill the primary has no video, which makes the chooser turn to the secondary; the
    // scripted outcome gives that network one to show.
    Gameplay g(1, /*fill=*/false);
    g.secondary.scriptVideos({c.outcome});
    g.manager().SkiplevelButton();  // the chooser: no primary video, the secondary's
    g.settle();
    EXPECT_EQ(g.secondary.placementsShown(), Strings{"rewardedVideo"});
    EXPECT_TRUE(g.game.logged(c.name));
    EXPECT_EQ(g.game.logged(std::string("No award given. Result was :: ") + c.name), !c.granted);
    // A skipped or failed video leaves the request set; a finished one uses it up and leads to the
    // menu.
    EXPECT_EQ(ZuGameManager::isskip, !c.granted);
    EXPECT_EQ(g.menuLoads, c.granted ? 1 : 0);
  }
}

TEST(SecondaryVideo, NotReadyOnADirectShowToastsAndClearsTheFlagsItOwns) {
  Gameplay g(1, /*fill=*/false, /*freeGiftsInScene=*/true);
  g.manager().isfreeR = true;
  ZuGameManager::isskip = true;
  gifts().islives = true;
  // Asks the secondary directly, and the refusal comes within the call, so no frames are run
  // before the checks. It clears the revival and the skip along with the diamonds that were asked
  // for.
  menuGifts().Callforgiftdiamonds();
  EXPECT_EQ(g.toasts.texts(), Strings{"No video avalaible!"});
  EXPECT_FALSE(menuGifts().isdaiamonds);
  EXPECT_FALSE(g.manager().isfreeR);
  EXPECT_FALSE(ZuGameManager::isskip);
  EXPECT_TRUE(gifts().islives);  // the gameplay gifts are not its to clear
}

TEST(AdsSingleton, SurvivesLoadsAndALaterCopyRemovesItself) {
  Gameplay g;
  game::AdsManager* first = &g.ads();
  // Living in the persistent scene is what carries the object through the reload below.
  EXPECT_EQ(&first->gameObject().scene(), &g.game.engine().scenes().persistentScene());
  g.game.engine().scenes().loadScene(2);  // the gameplay scene again, with its own copy
  // Time for the reload to finish and for the new scene's copy to start and remove itself.
  g.frames(3);
  EXPECT_EQ(game::AdsManager::Instance(g.game.engine()), first);
  EXPECT_FALSE(g.game.engine().scenes().activeScene()->find("AdsManager"));  // the new scene's copy is gone
  // The set-up ran once: two banners, one secondary start; the time scale is reset each time.
  EXPECT_EQ(g.primary.banners().size(), 2u);
  EXPECT_EQ(g.secondary.initializeCalls(), 1);
  EXPECT_FLOAT_EQ(g.timeScale(), 1.0f);
  // The gifts now belong to the reloaded scene, so this shows that its requests still reach the
  // surviving object and are paid once.
  gifts().Callforgiftcoins();
  g.settle();
  EXPECT_EQ(g.record(game::keys::kTotalCoins), 3000);
}

TEST(AdsSetup, CreatesHiddenBannersAndAnInterstitialThatReloadsAfterEachShow) {
  Gameplay g;
  const auto banners = g.primary.banners();
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_EQ(banners[0].size, platform::ads::BannerSize::Banner);
  EXPECT_EQ(banners[0].position, platform::ads::AdPosition::Top);
  EXPECT_EQ(banners[1].size, platform::ads::BannerSize::MediumRectangle);
  EXPECT_EQ(banners[1].position, platform::ads::AdPosition::BottomLeft);
  // Loaded at set-up but kept hidden, so no banner appears until something asks for it.
  for (const auto& b : banners) EXPECT_TRUE(b.loaded && !b.visible);

  // The first pass uses the interstitial loaded at set-up; the second can show one only if closing
  // the first started another load.
  for (int i = 1; i <= 2; ++i) {
    g.ads().ShowInterstitail();  // loaded (at set-up, then after the close): shown at once
    g.settle();
    EXPECT_EQ(g.primary.interstitialsShown(), i);
  }
  EXPECT_TRUE(g.game.logged("interstitial closed."));
}

TEST(AdsSetup, AnInterstitialAskedForBeforeOneLoadedShowsOnceAtTheNextLoad) {
  for (const bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "pending");
    Gameplay g(1, /*fill=*/false);
    game::AdsManager& ads = g.ads();
    ads.ShowInterstitail();
    // Asking twice sets the same flag, so it still leads to one show, not two.
    ads.ShowInterstitail();
    g.settle();
    // The failed load does not drop the request; it waits for a load that succeeds.
    EXPECT_TRUE(ads.showPrimaryInsterstitial);
    // Withdraws the waiting request, so the interstitial that loads next is kept and not shown.
    if (cancelled) ads.HidePrimaryInterstitial();
    g.primary.setFill(true);
    ads.requestInterstitial();
    g.settle();
    g.settle();  // the reload after the close brings another: it waits
    // If the flag outlived the first show, the reload after the close would show a second one and
    // this would read 2.
    EXPECT_EQ(g.primary.interstitialsShown(), cancelled ? 0 : 1);
    EXPECT_FALSE(ads.showPrimaryInsterstitial);
  }
}

}  // namespace
