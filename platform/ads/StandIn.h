#pragma once
// Settings shared by our stand-ins for the ad networks: how they behave when
// nobody scripts them, and the outcomes a test or QA script can line up.
#include <functional>
#include <string_view>

namespace platform::ads {

struct StandInBehaviour {
  bool fill = true;            // a load finds a video (false: every load answers "No fill")
  double latencySeconds = 0.5; // real time from a load to its answer, and between a video's events
};

// What happens to the next video a network loads.
enum class VideoOutcome {
  Watched,      // loads, plays to its end: rewarded
  ClosedEarly,  // loads, closed by the player before the end (secondary: "Skipped")
  Failed,       // the load fails with an error (secondary: the show fails)
  NoFill,       // the load finds no video (secondary: not ready)
};

// Shows a video to the player (on the desktop, a full-screen overlay) and
// calls done(true) once it was watched to its end, done(false) when the
// player closed it early. Runs and answers on the main thread. Without one,
// a video that would be watched plays unseen for the behaviour's latency.
using VideoPresenter = std::function<void(std::function<void(bool watched)> done)>;

// Shows an interstitial to the player and calls done() once they close it;
// on the main thread. Without one, an interstitial closes by itself after the latency.
using InterstitialPresenter = std::function<void(std::function<void()> done)>;

// Reads "watched", "closed", "failed" or "nofill"; false for anything else.
bool parseVideoOutcome(std::string_view word, VideoOutcome& out);

}  // namespace platform::ads
