/*
 * Answers shows from a script or the behaviour settings and queues each result until pump()
 * delivers it. There is no thread and no lock, so all calls, the presenter's answer included,
 * belong on one thread. isReady() and show() both decide through peek(), so they agree on the next
 * video.
 */
#include "platform/ads/SecondaryAds.h"

namespace platform::ads {

const char* showResultName(ShowResult r) {
  switch (r) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  return "Failed";
}

// The match is exact, so "Watched" is refused, and out is left untouched on false.
bool parseVideoOutcome(std::string_view word, VideoOutcome& out) {
  struct Row {
    std::string_view word;
    VideoOutcome outcome;
  };
  static constexpr Row rows[] = {{"watched", VideoOutcome::Watched},
                                 {"closed", VideoOutcome::ClosedEarly},
                                 {"failed", VideoOutcome::Failed},
                                 {"nofill", VideoOutcome::NoFill}};
  for (const Row& r : rows)
    if (r.word == word) {
      out = r.outcome;
      return true;
    }
  return false;
}

void SecondaryAds::initialize(const std::string& gameId) {
  ++initializeCalls_;
  initialized_ = true;
  gameId_ = gameId;
}

VideoOutcome SecondaryAds::peek() const {
  if (!script_.empty()) return script_.front();
  return behaviour_.fill ? VideoOutcome::Watched : VideoOutcome::NoFill;
}

bool SecondaryAds::isReady(const std::optional<std::string>&) const {
  return initialized_ && peek() != VideoOutcome::NoFill;
}

void SecondaryAds::show(const std::string& placement, ResultCallback callback) {
  ShowResult result = ShowResult::Failed;
  // A show that is not ready still queues Failed, but leaves the script and shown_ alone.
  if (isReady()) {
    const VideoOutcome o = peek();
    const bool scripted = !script_.empty();
    if (scripted) script_.pop_front();
    // The callback is moved into the queue on the first answer, so the presenter must answer only
    // once.
    if (o == VideoOutcome::Watched && !scripted && presenter_) {
      shown_.push_back(placement);
      // The result waits for the player; the next pump after that delivers it.
      presenter_([this, callback = std::move(callback)](bool watched) mutable {
        pending_.push_back({std::move(callback), watched ? ShowResult::Finished : ShowResult::Skipped});
      });
      return;
    }
    result = o == VideoOutcome::Watched ? ShowResult::Finished
             : o == VideoOutcome::ClosedEarly ? ShowResult::Skipped
                                             : ShowResult::Failed;
    shown_.push_back(placement);
  }
  pending_.push_back({std::move(callback), result});
}

void SecondaryAds::pump() {
  std::vector<Pending> due;
  // Swapped out first: a callback that shows again adds to pending_, not to the list being walked,
  // and is answered by a later pump.
  due.swap(pending_);
  for (Pending& p : due)
    if (p.callback) p.callback(p.result);
}

void SecondaryAds::scriptVideos(std::vector<VideoOutcome> outcomes) {
  script_.assign(outcomes.begin(), outcomes.end());
}

}  // namespace platform::ads
