#pragma once
// Our stand-in for the primary ad network: the shared rewarded video, the
// interstitial and banners, answering from a thread of its own like the real
// thing. Without a script it follows its behaviour settings; tests and QA
// scripts line up exact outcomes and can make it misbehave the ways real
// networks do.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/EventThread.h"
#include "platform/ads/StandIn.h"

namespace platform::ads {

struct Misbehaviour {
  bool rewardAfterClose = false;  // the rewarded event comes after the closed one
  bool duplicateEvents = false;   // every event is delivered twice
  bool loadNeverAnswers = false;  // a load neither loads nor fails
};

class PrimaryAds : public PrimaryNetwork {
 public:
  explicit PrimaryAds(StandInBehaviour behaviour = {});
  ~PrimaryAds() override;

  RewardedVideoAd& rewardedVideo() override;
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
  std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size, AdPosition position) override;

  // The outcomes of the next rewarded videos loaded, in order (replacing any
  // still lined up); after them the behaviour settings decide again.
  void scriptVideos(std::vector<VideoOutcome> outcomes);
  void setMisbehaviour(Misbehaviour m);
  // Lets the player see (and close) each unscripted video that would be watched.
  void setPresenter(VideoPresenter presenter);
  // Lets the player see each interstitial and close it.
  void setInterstitialPresenter(InterstitialPresenter presenter);
  // Whether loads find an ad from now on (the behaviour setting).
  void setFill(bool fill);
  // Blocks until every event due so far has been delivered.
  void waitIdle() { thread_.waitIdle(); }

  // What the game asked for, for tests.
  int videoLoadsStarted() const;
  std::string lastVideoUnit() const;
  int interstitialsShown() const;
  struct BannerState {
    std::string unitId;
    BannerSize size;
    AdPosition position;
    bool loaded = false;
    bool visible = false;
  };
  std::vector<BannerState> banners() const;

  // Internal: the ad objects' shared state.
  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<RewardedVideoAd> video_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  EventThread thread_;  // last: stopped first, before the ads it reports on go
};

}  // namespace platform::ads
