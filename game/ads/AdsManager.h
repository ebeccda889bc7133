#pragma once
// The advertising object: the one scene object that survives every scene
// load. It owns the game's side of both ad networks: banners, the
// interstitial, the rewarded video and the reward dispatch that grants what
// a fully watched video was requested for. The requesters enter what they
// are owed in its reward requests (game/ads/RewardRequests.h); it knows none
// of them by name.
//
// The primary network reports its events on a thread of its own. Each event,
// with its data, is put on one queue and handled on the main thread when
// this object's Update drains the queue, in arrival order; so the request
// flags, the grants and the Player record writes never leave the main thread.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/ads/RewardRequests.h"
#include "platform/ads/AdNetworks.h"

namespace game {

class AdsManager : public engine::Behaviour<AdsManager> {
 public:
  // The singleton; empty until the first object registers or is found.
  inline static engine::Ref<AdsManager> _instance;
  // The singleton, found in the loaded scenes (and kept alive across loads)
  // if it has not registered yet. Null when no scene holds one.
  static AdsManager* Instance(engine::Engine& engine);

  platform::ads::RewardedVideoAd* rewardBasedVideo = nullptr;
  std::string rewardedVideoID;
  std::shared_ptr<platform::ads::InterstitialAd> interstitial;
  std::shared_ptr<platform::ads::BannerView> bannerView;   // top, standard size
  std::shared_ptr<platform::ads::BannerView> bannerView2;  // bottom left, medium rectangle
  bool showPrimaryInsterstitial = false;

  AdsManager() = default;
  // A copy takes nothing: it is a candidate singleton of its own.
  AdsManager(const AdsManager& o) : engine::Behaviour<AdsManager>(o) {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Banners and the interstitial.
  void initPrimaryBanner(const std::string& id);
  void initPrimaryBanner2(const std::string& id);
  void showBanner();
  void hideBanner();
  void ShowRectBanner();
  void hideRectBanner();
  void initPrimaryInterstitial(const std::string& id);
  void requestInterstitial();
  void ShowInterstitail();
  void HidePrimaryInterstitial();
  void primaryClosed();
  void InitSecondaryadd(const std::string& id);
  void ShowoverSecondaryPrimaryADS();
  void showSecondaryPrimary();
  void Levelcomplete();
  void showSecondary();
  // The third network and native ads: nothing to show.
  void InitThird(const std::string&) {}
  void thirdShow() {}
  void initSmallNativeAd(const std::string&, int, int, int) {}
  void initMediumNativeAd(const std::string&, int, int, int) {}
  void initLargeNativeAd(const std::string&, int, int, int) {}
  void loadNativeAd(const std::string&) {}
  void showNativeAds(const std::string&) {}
  void hideSmallNativeAd() {}
  void hideMediumNativeAd() {}
  void hideLargeNativeAd() {}

  // Rewarded videos.
  void ShowSecondaryPrimaryRewardedVideo();
  void ShowRewardBasedVideo();
  void ShowRewardedSecondaryADS();
  void RequestRewardBasedVideo(const std::string& id);
  static platform::ads::AdRequest createAdRequest() { return {}; }
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(std::string_view message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const platform::ads::Reward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleSecondaryResult(platform::ads::ShowResult result);
  // The reward dispatch: grants every pending request, in the order of RewardPlace.
  void Givereward();
  // Where a requester enters what a watched video owes it.
  RewardRequests& rewardRequests() { return *rewards_; }

  // Runs the network events that have arrived, in order (Update does this each frame).
  void drainNetworkEvents();

 private:
  enum class Kind { VideoLoaded, VideoFailed, VideoOpened, VideoStarted, VideoRewarded, VideoClosed,
                    InterstitialLoaded, InterstitialClosed };
  struct NetworkEvent {
    Kind kind;
    std::string message;
    platform::ads::Reward reward;
  };
  // The hand-off from the network's thread. Shared with the handlers the
  // network holds, so a late event after this object is gone harms nothing.
  struct Inbox {
    std::mutex mutex;
    std::vector<NetworkEvent> events;
    void post(NetworkEvent e) {
      std::lock_guard lock(mutex);
      events.push_back(std::move(e));
    }
    std::vector<NetworkEvent> take() {
      std::lock_guard lock(mutex);
      std::vector<NetworkEvent> out;
      out.swap(events);
      return out;
    }
  };

  platform::ads::PrimaryNetwork* primary() const;
  platform::ads::SecondaryNetwork* secondary() const;
  void unsubscribeAll();
  // Moves this object to the survivors' scene once it is the singleton. Done
  // from Start and Update rather than at once: moving a root while its scene
  // is being woken or routed would disturb that walk.
  void keepAcrossLoads();
  template <class... Args, class F>
  void listen(platform::ads::Event<Args...>& event, F handler);

  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  std::shared_ptr<RewardRequests> rewards_ = std::make_shared<RewardRequests>();
  bool videoHandlersRegistered_ = false;
  // A shown video may reward once: a network that reports the reward twice
  // must not pay a request made in between.
  bool rewardArmed_ = false;
  platform::ads::SecondaryNetwork::ResultCallback secondaryResult_;
  bool survives_ = false;  // the singleton: kept across scene loads
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace game
