#include "game/ads/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/ads/ShowToast.h"

namespace game {

namespace {
constexpr const char* kSecondaryRewardedPlacement = "rewardedVideo";
constexpr const char* kSecondaryDefaultPlacement = "video";

engine::GameObject& rootOf(engine::GameObject& g) {
  engine::GameObject* r = &g;
  while (r->parent()) r = r->parent();
  return *r;
}
}  // namespace

AdsManager* AdsManager::Instance(engine::Engine& e) {
  if (AdsManager* found = _instance.get()) return found;
  for (engine::Scene* scene : e.scenes().liveScenes())
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
      if (auto* m = scene->root(i)->getComponentInChildren<AdsManager>(true)) {
        _instance = m;
        m->survives_ = true;
        return m;
      }
  return nullptr;
}

void AdsManager::Awake() {
  if (!_instance) {
    _instance = this;
    survives_ = true;
    return;
  }
  // The scene holding the first one was loaded again: the first stays.
  if (_instance.get() != this) engine().destroy(rootOf(gameObject()));
}

void AdsManager::Start() { keepAcrossLoads(); }

void AdsManager::Update() {
  keepAcrossLoads();
  drainNetworkEvents();
}

void AdsManager::keepAcrossLoads() {
  if (!survives_ || _instance.get() != this) return;
  engine::SceneManager& scenes = engine().scenes();
  engine::GameObject& root = rootOf(gameObject());
  if (&root.scene() != &scenes.persistentScene()) scenes.dontDestroyOnLoad(root);
}

void AdsManager::OnDestroy() { unsubscribeAll(); }

void AdsManager::unsubscribeAll() {
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
}

template <class... Args, class F>
void AdsManager::listen(platform::ads::Event<Args...>& event, F handler) {
  // Runs on the network's thread: only the inbox is touched there.
  const auto id = event.subscribe([inbox = inbox_, handler](const Args&... args) { inbox->post(handler(args...)); });
  unsubscribe_.push_back([&event, id] { event.unsubscribe(id); });
}

platform::ads::PrimaryNetwork* AdsManager::primary() const {
  return engine().service<platform::ads::PrimaryNetwork>();
}
platform::ads::SecondaryNetwork* AdsManager::secondary() const {
  return engine().service<platform::ads::SecondaryNetwork>();
}

void AdsManager::drainNetworkEvents() {
  for (NetworkEvent& ev : inbox_->take()) {
    switch (ev.kind) {
      case Kind::VideoLoaded: HandleRewardBasedVideoLoaded(); break;
      case Kind::VideoFailed: HandleRewardBasedVideoFailedToLoad(ev.message); break;
      case Kind::VideoOpened: HandleRewardBasedVideoOpened(); break;
      case Kind::VideoStarted: HandleRewardBasedVideoStarted(); break;
      case Kind::VideoRewarded: HandleRewardBasedVideoRewarded(ev.reward); break;
      case Kind::VideoClosed: HandleRewardBasedVideoClosed(); break;
      case Kind::InterstitialLoaded:
        if (showPrimaryInsterstitial) {
          showPrimaryInsterstitial = false;
          if (interstitial) interstitial->show();
        }
        break;
      case Kind::InterstitialClosed: primaryClosed(); break;
    }
  }
}

// ---- Banners and the interstitial ----

void AdsManager::initPrimaryBanner(const std::string& id) {
  auto* net = primary();
  if (!net) return;
  bannerView = net->createBanner(id, platform::ads::BannerSize::Banner, platform::ads::AdPosition::Top);
  bannerView->load(createAdRequest());
  bannerView->hide();
}

void AdsManager::initPrimaryBanner2(const std::string& id) {
  auto* net = primary();
  if (!net) return;
  bannerView2 =
      net->createBanner(id, platform::ads::BannerSize::MediumRectangle, platform::ads::AdPosition::BottomLeft);
  bannerView2->load(createAdRequest());
  bannerView2->hide();
}

void AdsManager::showBanner() {
  if (bannerView) bannerView->show();
}
void AdsManager::hideBanner() {
  if (bannerView) bannerView->hide();
}
void AdsManager::ShowRectBanner() {
  if (bannerView2) bannerView2->show();
}
void AdsManager::hideRectBanner() {
  if (bannerView2) bannerView2->hide();
}

void AdsManager::initPrimaryInterstitial(const std::string& id) {
  auto* net = primary();
  if (!net) return;
  interstitial = net->createInterstitial(id);
  interstitial->load(createAdRequest());
  listen(interstitial->closed, [] { return NetworkEvent{Kind::InterstitialClosed, {}, {}}; });
  listen(interstitial->loaded, [] { return NetworkEvent{Kind::InterstitialLoaded, {}, {}}; });
}

void AdsManager::requestInterstitial() {
  if (interstitial) interstitial->load(createAdRequest());
}

void AdsManager::ShowInterstitail() {
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    return;
  }
  showPrimaryInsterstitial = true;
  requestInterstitial();
}

void AdsManager::HidePrimaryInterstitial() { showPrimaryInsterstitial = false; }

void AdsManager::primaryClosed() {
  engine().log().write("interstitial closed.");
  requestInterstitial();
}

void AdsManager::InitSecondaryadd(const std::string& id) {
  if (auto* net = secondary(); net && !net->isInitialized()) net->initialize(id);
}

void AdsManager::ShowoverSecondaryPrimaryADS() {
  auto* net = secondary();
  if (net && net->isReady()) {
    net->show(kSecondaryDefaultPlacement, {});
    return;
  }
  ShowInterstitail();
}
void AdsManager::showSecondaryPrimary() { ShowoverSecondaryPrimaryADS(); }
void AdsManager::Levelcomplete() { ShowoverSecondaryPrimaryADS(); }

void AdsManager::showSecondary() {
  if (auto* net = secondary(); net && net->isReady()) net->show(kSecondaryDefaultPlacement, {});
}

// ---- Rewarded videos ----

void AdsManager::RequestRewardBasedVideo(const std::string& id) {
  rewardedVideoID = id;
  auto* net = primary();
  if (!net) {
    engine().log().write("RequestRewardBasedVideo: no primary ad network");
    return;
  }
  rewardBasedVideo = &net->rewardedVideo();
  // Once only: a handler registered per request would run once per request
  // for every later event, and pay a video several times over.
  if (!videoHandlersRegistered_) {
    videoHandlersRegistered_ = true;
    auto& v = *rewardBasedVideo;
    listen(v.loaded, [] { return NetworkEvent{Kind::VideoLoaded, {}, {}}; });
    listen(v.failedToLoad, [](const std::string& m) { return NetworkEvent{Kind::VideoFailed, m, {}}; });
    listen(v.opening, [] { return NetworkEvent{Kind::VideoOpened, {}, {}}; });
    listen(v.started, [] { return NetworkEvent{Kind::VideoStarted, {}, {}}; });
    listen(v.rewarded, [](const platform::ads::Reward& r) { return NetworkEvent{Kind::VideoRewarded, {}, r}; });
    listen(v.closed, [] { return NetworkEvent{Kind::VideoClosed, {}, {}}; });
  }
  rewardBasedVideo->load(createAdRequest(), id);
}

void AdsManager::ShowRewardBasedVideo() {
  engine().log().write("we are here");
  if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
    rewardArmed_ = true;
    rewardBasedVideo->show();
    return;
  }
  RequestRewardBasedVideo(rewardedVideoID);
  engine().log().write("Reward based video ad is not ready yet.");
}

void AdsManager::ShowSecondaryPrimaryRewardedVideo() {
  if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
    ShowRewardBasedVideo();
    return;
  }
  if (auto* net = secondary(); net && net->isReady()) ShowRewardedSecondaryADS();
}

void AdsManager::ShowRewardedSecondaryADS() {
  engine::Engine& e = engine();
  auto* net = secondary();
  if (net && net->isReady()) {
    if (!secondaryResult_)
      secondaryResult_ = [self = engine::Ref<AdsManager>(this)](platform::ads::ShowResult r) {
        if (AdsManager* m = self.get()) m->HandleSecondaryResult(r);
      };
    net->show(kSecondaryRewardedPlacement, secondaryResult_);
    return;
  }
  ShowToast::showToastMessage(e, "No video avalaible!");
  rewards_->cancelPending();
}

void AdsManager::HandleSecondaryResult(platform::ads::ShowResult result) {
  engine::DebugLog& log = engine().log();
  const std::string name = platform::ads::showResultName(result);
  log.write(name);
  if (result != platform::ads::ShowResult::Finished) {
    log.write("No award given. Result was :: " + name);
    return;
  }
  log.write("Watched full Video . Result was :: " + name);
  Givereward();
}

void AdsManager::HandleRewardBasedVideoLoaded() { engine().log().write("HandleRewardBasedVideoLoaded event received."); }

void AdsManager::HandleRewardBasedVideoFailedToLoad(std::string_view message) {
  engine().log().write("HandleRewardBasedVideoFailedToLoad event received with message: " + std::string(message));
}

void AdsManager::HandleRewardBasedVideoOpened() { engine().log().write("HandleRewardBasedVideoOpened event received"); }

void AdsManager::HandleRewardBasedVideoStarted() { engine().log().write("HandleRewardBasedVideoStarted event received"); }

void AdsManager::HandleRewardBasedVideoRewarded(const platform::ads::Reward&) {
  // The network's own reward type and amount mean nothing to the game.
  if (!rewardArmed_) return;
  rewardArmed_ = false;
  Givereward();
}

void AdsManager::HandleRewardBasedVideoClosed() {
  engine().log().write("HandleRewardBasedVideoClosed event received");
  RequestRewardBasedVideo(rewardedVideoID);
}

void AdsManager::Givereward() {
  // Requesters whose scene is gone have left: they are passed over.
  rewards_->grantPending();
}

}  // namespace game
