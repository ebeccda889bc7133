#pragma once
// What the game expects of its two ad networks. The game talks to these
// interfaces only; the app provides an implementation of each to the engine
// (our stand-ins on the desktop and in tests, the phone's bridge on Android).
//
// The primary network reports every event of its ads on a thread of its own:
// a handler must not touch game state, only hand the event over to the main
// thread. The secondary network calls back on the main thread.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::ads {

// A multicast event that may be raised from any thread. Handlers run on the
// raising thread, in the order they subscribed; a handler may still run once
// just after it was unsubscribed, so it must only reach state it co-owns.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(const Args&...)>;
  using Id = std::size_t;

  Id subscribe(Handler h) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(++lastId_, std::move(h));
    return lastId_;
  }
  void unsubscribe(Id id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
  }
  std::size_t subscribers() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }
  void raise(const Args&... args) const {
    std::vector<std::pair<Id, Handler>> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (auto& [id, h] : copy) h(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<Id, Handler>> handlers_;
  Id lastId_ = 0;
};

// Every request the game sends is the default one: no targeting, keywords,
// test devices or extras. It exists so the network's calls read as its own.
struct AdRequest {};

struct Reward {
  std::string type;
  double amount = 0.0;
};

enum class BannerSize { Banner, MediumRectangle };
enum class AdPosition { Top, BottomLeft };

// The primary network's rewarded video: one object shared by the whole
// process, loading one video at a time.
class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  // Starts loading a video for the unit. Ignored while a video is loading,
  // loaded or on screen (one at a time).
  virtual void load(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool isLoaded() const = 0;
  // Shows the loaded video; nothing without one.
  virtual void show() = 0;

  Event<> loaded;
  Event<std::string> failedToLoad;  // the network's message
  Event<> opening;
  Event<> started;
  Event<Reward> rewarded;
  Event<> closed;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;

  Event<> loaded;
  Event<> closed;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
};

class PrimaryNetwork {
 public:
  virtual ~PrimaryNetwork() = default;
  // The one shared rewarded-video object.
  virtual RewardedVideoAd& rewardedVideo() = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                                   AdPosition position) = 0;
};

enum class ShowResult { Failed, Skipped, Finished };
// "Failed", "Skipped" or "Finished".
const char* showResultName(ShowResult r);

class SecondaryNetwork {
 public:
  using ResultCallback = std::function<void(ShowResult)>;
  virtual ~SecondaryNetwork() = default;
  virtual void initialize(const std::string& gameId) = 0;
  virtual bool isInitialized() const = 0;
  // Whether a video is ready on the placement (none named: the default one).
  virtual bool isReady(const std::optional<std::string>& placement = std::nullopt) const = 0;
  // Shows a video; the callback (may be empty) gets the result later, on the main thread.
  virtual void show(const std::string& placement, ResultCallback callback) = 0;
};

}  // namespace platform::ads
