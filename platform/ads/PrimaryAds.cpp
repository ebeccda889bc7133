/*
 * Plays a rewarded video, interstitials and banners without a real network, raising events as
 * tasks on one event thread. A load posts its answer after the latency; a show posts the events up
 * to the close, or lets a presenter decide when the ad ends. Settings, counters and ad states sit
 * behind the one mutex in Shared, which is released before an event is raised or a presenter is
 * called, so handlers may call back into the ads. Banners raise nothing and take no lock, so one
 * thread should create, use and list them.
 */
#include "platform/ads/PrimaryAds.h"

namespace platform::ads {

struct PrimaryAds::Shared {
  std::mutex mutex;
  StandInBehaviour behaviour;
  Misbehaviour misbehaviour;
  std::deque<VideoOutcome> script;
  int videoLoads = 0;
  std::string lastVideoUnit;
  int interstitialsShown = 0;
  VideoPresenter presenter;
  InterstitialPresenter interstitialPresenter;

  // Call with the mutex held. A script entry is used up at the load, not at the show: with Failed
  // and Watched lined up, the first load fails and the second finds a video.
  VideoOutcome nextOutcome() {
    if (!script.empty()) {
      const VideoOutcome o = script.front();
      script.pop_front();
      return o;
    }
    return behaviour.fill ? VideoOutcome::Watched : VideoOutcome::NoFill;
  }
};

namespace {

template <class... Args>
void deliver(const Misbehaviour& m, const Event<Args...>& event, const Args&... args) {
  // The shared mutex must be free here: it is not recursive, and a handler that asks isLoaded() or
  // loads again locks it on this same thread.
  event.raise(args...);
  if (m.duplicateEvents) event.raise(args...);
}

class StandInVideo : public RewardedVideoAd {
 public:
  StandInVideo(std::shared_ptr<PrimaryAds::Shared> shared, EventThread& thread) : shared_(std::move(shared)), thread_(thread) {}

  void load(const AdRequest&, const std::string& unitId) override {
    std::lock_guard lock(shared_->mutex);
    // A call while loading, loaded or showing is dropped: it is not counted and uses up no script
    // entry.
    if (state_ != State::Empty) return;
    ++shared_->videoLoads;
    shared_->lastVideoUnit = unitId;
    // Read before nextOutcome() pops: with one entry left, the script would be empty afterwards
    // and the video would pass for unscripted.
    scripted_ = !shared_->script.empty();
    outcome_ = shared_->nextOutcome();
    state_ = State::Loading;
    // With no task posted the state stays Loading, so later loads return at the check above.
    if (shared_->misbehaviour.loadNeverAnswers) return;
    thread_.post(shared_->behaviour.latencySeconds, [this] { answerLoad(); });
  }

  bool isLoaded() const override {
    std::lock_guard lock(shared_->mutex);
    return state_ == State::Loaded;
  }

  void show() override {
    VideoPresenter presenter;
    Misbehaviour m;
    bool watched = false;
    {
      std::lock_guard lock(shared_->mutex);
      if (state_ != State::Loaded) return;
      state_ = State::Showing;
      m = shared_->misbehaviour;
      watched = outcome_ == VideoOutcome::Watched;
      // Copied under the lock, so a setPresenter() during the show does not change who answers
      // this one.
      if (watched && !scripted_) presenter = shared_->presenter;
    }
    // Posted before the presenter runs, so opening and started come ahead of the reward and the
    // close even if it answers at once.
    thread_.post(0.0, [this, m] { deliver(m, opening); });
    thread_.post(0.0, [this, m] { deliver(m, started); });
    if (presenter) {
      // The player decides: watched to the end, or closed early.
      presenter([this, m](bool seen) { finish(seen, m, 0.0); });
      return;
    }
    // The lock covers reading the latency. finish() only posts; its tasks take the lock later, on
    // the event thread.
    std::lock_guard lock(shared_->mutex);
    finish(watched, m, shared_->behaviour.latencySeconds);
  }

 private:
  void finish(bool watched, const Misbehaviour& m, double after) {
    auto reward = [this, m] { deliver(m, rewarded, Reward{"coins", 1.0}); };
    auto close = [this, m] {
      {
        std::lock_guard lock(shared_->mutex);
        // Emptied before closed is raised, so a handler can load the next video from inside the
        // event.
        state_ = State::Empty;
      }
      deliver(m, closed);
    };
    // Tasks due together keep their posting order, so posting the reward before or after the close
    // is what sets the order handlers see.
    if (watched && !m.rewardAfterClose) thread_.post(after, reward);
    thread_.post(after, close);
    if (watched && m.rewardAfterClose) thread_.post(after, reward);
  }

  enum class State { Empty, Loading, Loaded, Showing };

  void answerLoad() {
    VideoOutcome outcome;
    Misbehaviour m;
    {
      std::lock_guard lock(shared_->mutex);
      outcome = outcome_;
      // Read when the answer falls due, so a change made during the latency still counts; the
      // outcome was fixed at the load.
      m = shared_->misbehaviour;
      const bool found = outcome == VideoOutcome::Watched || outcome == VideoOutcome::ClosedEarly;
      state_ = found ? State::Loaded : State::Empty;
    }
    if (outcome == VideoOutcome::NoFill) {
      deliver(m, failedToLoad, std::string("No fill"));
    } else if (outcome == VideoOutcome::Failed) {
      deliver(m, failedToLoad, std::string("Internal error"));
    } else {
      deliver(m, loaded);
    }
  }

  std::shared_ptr<PrimaryAds::Shared> shared_;
  EventThread& thread_;
  State state_ = State::Empty;
  VideoOutcome outcome_ = VideoOutcome::Watched;
  bool scripted_ = false;  // a test lined this outcome up: nobody is asked to watch
};

// Each posted task holds a shared_ptr to the ad, which keeps it alive if the game lets go of it
// while it loads or shows. It must therefore be owned by a shared_ptr before load() or show() is
// called.
class StandInInterstitial : public InterstitialAd, public std::enable_shared_from_this<StandInInterstitial> {
 public:
  StandInInterstitial(std::shared_ptr<PrimaryAds::Shared> shared, EventThread& thread)
      : shared_(std::move(shared)), thread_(thread) {}

  void load(const AdRequest&) override {
    std::lock_guard lock(shared_->mutex);
    if (loading_ || loaded_ || showing_) return;
    loading_ = true;
    thread_.post(shared_->behaviour.latencySeconds, [self = shared_from_this()] { self->answerLoad(); });
  }
  bool isLoaded() const override {
    std::lock_guard lock(shared_->mutex);
    return loaded_;
  }
  void show() override {
    InterstitialPresenter presenter;
    double after = 0.0;
    {
      std::lock_guard lock(shared_->mutex);
      if (!loaded_) return;
      loaded_ = false;
      showing_ = true;
      ++shared_->interstitialsShown;
      presenter = shared_->interstitialPresenter;
      after = shared_->behaviour.latencySeconds;
    }
    auto close = [self = shared_from_this()] {
      {
        std::lock_guard lock(self->shared_->mutex);
        self->showing_ = false;
      }
      self->closed.raise();
    };
    if (presenter) {
      // Up until the player closes it; the close is reported from the network's thread as ever.
      presenter([this, close] { thread_.post(0.0, close); });
      return;
    }
    thread_.post(after, close);
  }

 private:
  void answerLoad() {
    bool found;
    {
      std::lock_guard lock(shared_->mutex);
      loading_ = false;
      // Fill is read at the answer: with a latency of 0.5 s, setFill(false) 0.2 s after load()
      // means nothing is found, while a rewarded video keeps the outcome it drew at its load.
      found = shared_->behaviour.fill;
      loaded_ = found;
    }
    if (found) loaded.raise();
  }

  std::shared_ptr<PrimaryAds::Shared> shared_;
  EventThread& thread_;
  bool loading_ = false, loaded_ = false, showing_ = false;
};

class StandInBanner : public BannerView {
 public:
  explicit StandInBanner(PrimaryAds::BannerState s) : state(std::move(s)) {}
  void load(const AdRequest&) override { state.loaded = true; }
  void show() override { state.visible = true; }
  void hide() override { state.visible = false; }
  PrimaryAds::BannerState state;
};

}  // namespace

PrimaryAds::PrimaryAds(StandInBehaviour behaviour) : shared_(std::make_shared<Shared>()) {
  shared_->behaviour = behaviour;
  // Made in the body because thread_ is declared after video_ and is not yet constructed when
  // video_ is initialized.
  video_ = std::make_unique<StandInVideo>(shared_, thread_);
}

PrimaryAds::~PrimaryAds() { thread_.stop(); }

RewardedVideoAd& PrimaryAds::rewardedVideo() { return *video_; }

std::shared_ptr<InterstitialAd> PrimaryAds::createInterstitial(const std::string&) {
  // The ad refers to thread_, so this PrimaryAds must outlive its load() and show() calls, whoever
  // else owns the ad.
  return std::make_shared<StandInInterstitial>(shared_, thread_);
}

std::shared_ptr<BannerView> PrimaryAds::createBanner(const std::string& unitId, BannerSize size, AdPosition position) {
  auto banner = std::make_shared<StandInBanner>(BannerState{unitId, size, position});
  banners_.push_back(banner);
  return banner;
}

void PrimaryAds::scriptVideos(std::vector<VideoOutcome> outcomes) {
  std::lock_guard lock(shared_->mutex);
  // A video already loading or loaded keeps the outcome it drew.
  shared_->script.assign(outcomes.begin(), outcomes.end());
}

void PrimaryAds::setMisbehaviour(Misbehaviour m) {
  std::lock_guard lock(shared_->mutex);
  shared_->misbehaviour = m;
}

void PrimaryAds::setFill(bool fill) {
  std::lock_guard lock(shared_->mutex);
  shared_->behaviour.fill = fill;
}

int PrimaryAds::videoLoadsStarted() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->videoLoads;
}

std::string PrimaryAds::lastVideoUnit() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->lastVideoUnit;
}

void PrimaryAds::setPresenter(VideoPresenter presenter) {
  std::lock_guard lock(shared_->mutex);
  shared_->presenter = std::move(presenter);
}

void PrimaryAds::setInterstitialPresenter(InterstitialPresenter presenter) {
  std::lock_guard lock(shared_->mutex);
  shared_->interstitialPresenter = std::move(presenter);
}

int PrimaryAds::interstitialsShown() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->interstitialsShown;
}

std::vector<PrimaryAds::BannerState> PrimaryAds::banners() const {
  std::vector<BannerState> out;
  // Only weak links are kept, so a banner the game has let go is left out. The cast holds because
  // createBanner() alone fills the list.
  for (const auto& w : banners_)
    if (auto b = w.lock()) out.push_back(static_cast<StandInBanner&>(*b).state);
  return out;
}

}  // namespace platform::ads
