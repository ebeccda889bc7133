#pragma once
// Our stand-in for the secondary ad network: it answers on the main thread.
// A show's result is delivered by the next pump(), which the app runs once a
// frame from the main thread (tests call it themselves).
#include <deque>
#include <string>
#include <vector>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/StandIn.h"

namespace platform::ads {

class SecondaryAds : public SecondaryNetwork {
 public:
  explicit SecondaryAds(StandInBehaviour behaviour = {}) : behaviour_(behaviour) {}

  void initialize(const std::string& gameId) override;
  bool isInitialized() const override { return initialized_; }
  bool isReady(const std::optional<std::string>& placement = std::nullopt) const override;
  void show(const std::string& placement, ResultCallback callback) override;
  // Lets the player see (and close: "Skipped") each unscripted video that would finish.
  void setPresenter(VideoPresenter presenter) { presenter_ = std::move(presenter); }

  // Delivers the results of the shows made so far, in order.
  void pump();

  // The outcomes of the next videos, in order (replacing any still lined
  // up): watched is "Finished", closed early "Skipped", failed "Failed"; no
  // fill makes the network not ready until the outcomes are lined up again.
  void scriptVideos(std::vector<VideoOutcome> outcomes);

  int initializeCalls() const { return initializeCalls_; }
  const std::string& gameId() const { return gameId_; }
  const std::vector<std::string>& placementsShown() const { return shown_; }

 private:
  VideoOutcome peek() const;

  StandInBehaviour behaviour_;
  bool initialized_ = false;
  int initializeCalls_ = 0;
  std::string gameId_;
  std::deque<VideoOutcome> script_;
  std::vector<std::string> shown_;
  VideoPresenter presenter_;
  struct Pending {
    ResultCallback callback;
    ShowResult result;
  };
  std::vector<Pending> pending_;
};

}  // namespace platform::ads
