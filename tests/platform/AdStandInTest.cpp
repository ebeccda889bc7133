// Our ad network stand-ins: what each outcome and misbehaviour sends, from
// which thread, and in what order.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/PrimaryAds.h"
#include "platform/ads/SecondaryAds.h"

namespace {

using namespace platform::ads;
using Strings = std::vector<std::string>;

// Every event of the rewarded video, as it arrives, with the thread it came on.
struct Recorder {
  // Guards both vectors, which grow in step: events[i] arrived on threads[i]. The tests read them
  // without the lock, so they first wait until the network is idle or gone.
  std::mutex mutex;
  Strings events;
  std::vector<std::thread::id> threads;
  void add(std::string e) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(e));
    threads.push_back(std::this_thread::get_id());
  }
  // The subscriptions hold this recorder's address, so it must neither move nor die while the ad
  // can still send events.
  void listen(RewardedVideoAd& v) {
    v.loaded.subscribe([this] { add("loaded"); });
    v.failedToLoad.subscribe([this](const std::string& m) { add("failed: " + m); });
    v.opening.subscribe([this] { add("opening"); });
    v.started.subscribe([this] { add("started"); });
    v.rewarded.subscribe([this](const Reward&) { add("rewarded"); });
    v.closed.subscribe([this] { add("closed"); });
  }
};

// Takes one scripted video from load to close and returns its events in order of arrival. The
// misbehaviour and the script are set before the load, so they apply to the load's answer as well
// as to the show.
Strings playOne(VideoOutcome outcome, Misbehaviour m = {}) {
  PrimaryAds net({true, 0.0});
  Recorder r;
  r.listen(net.rewardedVideo());
  net.setMisbehaviour(m);
  net.scriptVideos({outcome});
  net.rewardedVideo().load({}, "unit");
  net.waitIdle();
  // The first wait has settled the load, so isLoaded is final here. A video that did not load is
  // not shown, which leaves the load's failure as its only event.
  if (net.rewardedVideo().isLoaded()) net.rewardedVideo().show();
  net.waitIdle();
  for (std::thread::id t : r.threads) EXPECT_NE(t, std::this_thread::get_id());
  return r.events;
}

TEST(PrimaryStandIn, EachOutcomeSendsItsEventsInOrderFromItsOwnThread) {
  struct Case {
    VideoOutcome outcome;
    Strings events;
  };
  // Failed and NoFill both end at the load and differ only in their message; a video closed early
  // differs from a watched one only by the missing reward.
  const Case cases[] = {
      {VideoOutcome::Watched, {"loaded", "opening", "started", "rewarded", "closed"}},
      {VideoOutcome::ClosedEarly, {"loaded", "opening", "started", "closed"}},
      {VideoOutcome::Failed, {"failed: Internal error"}},
      {VideoOutcome::NoFill, {"failed: No fill"}},
  };
  for (const Case& c : cases) EXPECT_EQ(playOne(c.outcome), c.events);
}

TEST(PrimaryStandIn, MisbehavesLikeRealNetworksWhenAskedTo) {
  // The three flags are tried one at a time: the first moves the reward behind the close, the
  // second sends each event twice, the third sends nothing, not even the load's answer.
  EXPECT_EQ(playOne(VideoOutcome::Watched, {true, false, false}),
            (Strings{"loaded", "opening", "started", "closed", "rewarded"}));
  EXPECT_EQ(playOne(VideoOutcome::ClosedEarly, {false, true, false}),
            (Strings{"loaded", "loaded", "opening", "opening", "started", "started", "closed", "closed"}));
  EXPECT_EQ(playOne(VideoOutcome::Watched, {false, false, true}), Strings{});
}

TEST(PrimaryStandIn, LoadsOneVideoAtATimeAndFollowsItsFillSetting) {
  // Slow enough to answer that the first load is surely still out when the second is asked.
  PrimaryAds net({false, 0.25});
  Recorder r;
  r.listen(net.rewardedVideo());
  net.rewardedVideo().load({}, "a");
  net.rewardedVideo().load({}, "b");  // one already loading: ignored
  net.waitIdle();
  EXPECT_EQ(r.events, Strings{"failed: No fill"});
  // The ignored call must leave no trace: one load counted, one answer sent, and the unit still
  // that of the first call.
  EXPECT_EQ(net.videoLoadsStarted(), 1);
  EXPECT_EQ(net.lastVideoUnit(), "a");
  EXPECT_FALSE(net.rewardedVideo().isLoaded());
}

TEST(PrimaryStandIn, StopsCleanlyWithEventsStillDue) {
  // Declared outside the block so that it outlives the network: an event sent during shutdown
  // would still find a live recorder and fail the test.
  Recorder r;
  {
    // The answer is due only after 30 seconds, far longer than the sleep below, so the block ends
    // with it still pending.
    PrimaryAds net({true, 30.0});
    r.listen(net.rewardedVideo());
    net.rewardedVideo().load({}, "unit");
    // Long enough for the event thread to be waiting for the answer's time when it is stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }  // joined at once; the load's answer is dropped
  EXPECT_TRUE(r.events.empty());
}

TEST(SecondaryStandIn, AnswersOnTheMainThreadAtTheNextPump) {
  SecondaryAds net({true, 0.0});
  EXPECT_FALSE(net.isReady());  // not initialised
  net.initialize("game");
  // Three of the four outcomes are used up by the loop below; the NoFill left at the front is what
  // later makes isReady false.
  net.scriptVideos({VideoOutcome::ClosedEarly, VideoOutcome::Failed, VideoOutcome::Watched, VideoOutcome::NoFill});
  Strings results;
  std::vector<std::thread::id> threads;
  auto record = [&](ShowResult s) {
    results.push_back(showResultName(s));
    threads.push_back(std::this_thread::get_id());
  };
  for (int i = 0; i < 3; ++i) net.show("rewardedVideo", record);
  // Nothing is answered inside show itself: all three results wait for the pump, which then gives
  // them in the order of the calls.
  EXPECT_TRUE(results.empty());
  net.pump();
  EXPECT_EQ(results, (Strings{"Skipped", "Failed", "Finished"}));
  for (std::thread::id t : threads) EXPECT_EQ(t, std::this_thread::get_id());
  EXPECT_FALSE(net.isReady());  // no fill next
  // Showing while not ready still answers, with Failed at the next pump, so a caller waiting for
  // its callback is not left hanging.
  net.show("rewardedVideo", record);
  net.pump();
  EXPECT_EQ(results.back(), "Failed");
}

}  // namespace

TEST(PrimaryStandIn, APresentedVideoPaysOnlyWhenThePlayerWatchedItToTheEnd) {
  for (bool watched : {true, false}) {
    PrimaryAds net({true, 0.0});
    Recorder r;
    r.listen(net.rewardedVideo());
    // Receives the callback handed to the presenter. The video stays open until it is called, with
    // true for watched to the end.
    std::function<void(bool)> finish;
    net.setPresenter([&](std::function<void(bool)> done) { finish = std::move(done); });
    net.rewardedVideo().load({}, "unit");
    net.waitIdle();
    net.rewardedVideo().show();
    net.waitIdle();
    EXPECT_EQ(r.events, (Strings{"loaded", "opening", "started"})) << "the video is still up";
    // Proves the presenter was called; calling an empty std::function would throw instead of
    // failing the test clearly.
    ASSERT_TRUE(finish);
    finish(watched);
    net.waitIdle();
    const Strings expected = watched ? Strings{"loaded", "opening", "started", "rewarded", "closed"}
                                     : Strings{"loaded", "opening", "started", "closed"};
    EXPECT_EQ(r.events, expected);
  }
}

TEST(PrimaryStandIn, APresentedInterstitialClosesWhenThePlayerClosesIt) {
  PrimaryAds net({true, 0.0});
  std::function<void()> close;
  // With a presenter set, the close event waits for the `done` callback, so the test decides when
  // the player closes the ad.
  net.setInterstitialPresenter([&](std::function<void()> done) { close = std::move(done); });
  auto ad = net.createInterstitial("unit");
  int closed = 0;
  ad->closed.subscribe([&] { ++closed; });
  ad->load({});
  net.waitIdle();
  ASSERT_TRUE(ad->isLoaded());
  ad->show();
  net.waitIdle();
  EXPECT_EQ(closed, 0);
  ASSERT_TRUE(close);
  close();
  net.waitIdle();
  EXPECT_EQ(closed, 1);
}

TEST(SecondaryStandIn, APresentedVideoFinishesOrIsSkippedAsThePlayerDid) {
  for (bool watched : {true, false}) {
    SecondaryAds net({true, 0.0});
    net.initialize("game");
    std::function<void(bool)> finish;
    net.setPresenter([&](std::function<void(bool)> done) { finish = std::move(done); });
    std::vector<ShowResult> results;
    net.show("rewardedVideo", [&](ShowResult res) { results.push_back(res); });
    // A pump while the video is up brings no answer. Only after finish does the next pump deliver
    // one, Finished for true and Skipped for false.
    net.pump();
    EXPECT_TRUE(results.empty()) << "the video is still up";
    ASSERT_TRUE(finish);
    finish(watched);
    net.pump();
    EXPECT_EQ(results, std::vector<ShowResult>{watched ? ShowResult::Finished : ShowResult::Skipped});
  }
}
