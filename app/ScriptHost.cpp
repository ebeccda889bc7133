/*
 * Carries out script commands on the running game and answers questions about what it has shown,
 * opened or shared. The marks taken at construction limit those answers to what came later. A
 * screenshot passes through three calls: requestScreenshot keeps the file name, screenshotTaken
 * records the result, and screenshotSaved hands it over.
 */
#include "app/ScriptHost.h"

#include <algorithm>

#include "content/autopilot/Autopilot.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/ZuGameManager.h"

namespace app {

namespace {

const std::vector<std::string> kNone;

const std::vector<std::string>& toastsOf(GameServices& s) {
  // A toaster of another type yields the empty list, so the mark is 0 and no toast is found.
  const auto* toasts = dynamic_cast<RecordingToaster*>(&s.toaster());
  return toasts ? toasts->shown() : kNone;
}

// Whether the text is among those kept since the mark.
bool since(const std::vector<std::string>& kept, std::size_t mark, std::string_view text) {
  // The whole text must match. Clamping keeps the start inside the list: with mark 5 and 3 entries
  // the search begins at the end and finds nothing.
  return std::find(kept.begin() + static_cast<std::ptrdiff_t>(std::min(mark, kept.size())), kept.end(), text) !=
         kept.end();
}

}  // namespace

GameScriptHost::GameScriptHost(engine::Engine& e, GameServices& s, content::autopilot::Autopilot& a,
                               std::optional<double> fixedDelta)
    : engine_(e),
      services_(s),
      autopilot_(a),
      fixedDelta_(fixedDelta),
      toastMark_(toastsOf(s).size()),
      openedMark_(s.opened().size()),
      sharedMark_(s.shared().size()) {}

bool GameScriptHost::setAutopilot(bool on, std::string& why) {
  if (!game::ZuGameManager::instance) {
    why = "no gameplay scene is running";
    return false;
  }
  autopilot_.driving = on;
  autopilot_.setEnabled(on);
  return true;
}

bool GameScriptHost::teleport(engine::GameObject& target, std::string& why) {
  game::ZuGameManager* gm = game::ZuGameManager::instance.get();
  engine::GameObject* jeep = gm ? gm->veh.get() : nullptr;
  if (!jeep) {
    why = "no jeep is being driven";
    return false;
  }
  jeep->transform().setPosition(target.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
  // Only the turn about the vertical axis is taken, so a tilted target does not tip the jeep.
  jeep->transform().setRotation(glm::angleAxis(glm::radians(target.transform().eulerAngles().y), glm::vec3(0, 1, 0)));
  if (auto* body = jeep->getComponent<engine::physics::Rigidbody>()) {
    // The body gets the same pose as the transform, and its speeds are zeroed so motion from the
    // old place does not carry on.
    body->teleport(jeep->transform().position(), jeep->transform().rotation());
    body->setLinearVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
  return true;
}

bool GameScriptHost::toastShown(std::string_view text) { return since(toastsOf(services_), toastMark_, text); }
bool GameScriptHost::urlOpened(std::string_view url) { return since(services_.opened(), openedMark_, url); }
bool GameScriptHost::textShared(std::string_view text) { return since(services_.shared(), sharedMark_, text); }

bool GameScriptHost::scriptAds(const std::string& network, const std::vector<std::string>& words, std::string& why) {
  // Every word is parsed before a network is chosen, so one bad word leaves both networks' videos
  // as they were.
  std::vector<platform::ads::VideoOutcome> outcomes;
  for (const std::string& w : words) {
    platform::ads::VideoOutcome o;
    if (!platform::ads::parseVideoOutcome(w, o)) {
      why = "'" + w + "'";
      return false;
    }
    outcomes.push_back(o);
  }
  if (network == "primary") {
    services_.primaryAds().scriptVideos(outcomes);
  } else if (network == "secondary") {
    services_.secondaryAds().scriptVideos(outcomes);
  } else {
    why = "network '" + network + "'";
    return false;
  }
  return true;
}

bool GameScriptHost::requestScreenshot(const std::string& file, std::string& why) {
  // A fixed delta marks the headless run.
  if (fixedDelta_) {
    why = "the headless game (screenshot needs the window game)";
    return false;
  }
  wanted_ = file;
  // Drops an earlier result so it cannot pass for this shot's.
  saved_.reset();
  return true;
}

void GameScriptHost::screenshotTaken(bool saved) {
  if (!wanted_) return;
  savedFile_ = *wanted_;
  wanted_.reset();
  saved_ = saved;
}

bool GameScriptHost::screenshotSaved(std::string& why) {
  const std::optional<bool> saved = saved_;
  // Reading uses the result up: a second call without a new shot answers "no frame drawn".
  saved_.reset();
  if (saved && *saved) return true;
  why = saved ? "it could not be written to '" + savedFile_ + "'" : "no frame drawn";
  return false;
}

}  // namespace app
