#include "app/HeadlessGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/CommandLine.h"
#include "app/script/Script.h"
#include "content/autopilot/Autopilot.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/ConterTime.h"
#include "game/level/LevelTables.h"
#include "game/level/OnCarObjects.h"
#include "game/level/ZuGameManager.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneMap.h"

namespace app {

// Prints the results once each time a level's award is made.
class FinishReporter : public engine::Behaviour<FinishReporter> {
 public:
  std::ostream* out = nullptr;
  int startedLevel = 0;
  bool startedLevelFinished = false;
  int finishes = 0;

  // Results still up from before this reporter came are not its to report.
  void Start() override { seen_ = game::ZuGameManager::lvlcomplete; }

  void LateUpdate() override {
    const bool done = game::ZuGameManager::lvlcomplete;
    if (done && !seen_) {
      *out << finishLine(engine()) << "\n" << std::flush;
      ++finishes;
      if (game::My_MenuScript::lvlnumber == startedLevel) startedLevelFinished = true;
    }
    seen_ = done;
  }

 private:
  bool seen_ = false;
};

bool SessionTools::startedLevelFinished() const { return reporter && reporter->startedLevelFinished; }

namespace {

class ScriptHost : public script::Host {
 public:
  ScriptHost(engine::Engine& e, engine::HeadlessRunner& r, GameServices& s, content::autopilot::Autopilot& a)
      : engine_(e), runner_(r), services_(s), autopilot_(a), toasts_(dynamic_cast<RecordingToaster*>(&s.toaster())),
        toastMark_(toasts_ ? toasts_->shown().size() : 0) {}
  engine::Engine& engine() override { return engine_; }
  engine::HeadlessRunner& runner() override { return runner_; }
  engine::IntStore& record() override { return services_.record(); }
  bool setAutopilot(bool on, std::string& why) override {
    if (!game::ZuGameManager::instance) {
      why = "no gameplay scene is running";
      return false;
    }
    autopilot_.driving = on;
    autopilot_.setEnabled(on);
    return true;
  }
  bool teleport(engine::GameObject& target, std::string& why) override {
    game::ZuGameManager* gm = game::ZuGameManager::instance.get();
    engine::GameObject* jeep = gm ? gm->veh.get() : nullptr;
    if (!jeep) {
      why = "no jeep is being driven";
      return false;
    }
    jeep->transform().setPosition(target.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
    jeep->transform().setRotation(glm::angleAxis(glm::radians(target.transform().eulerAngles().y), glm::vec3(0, 1, 0)));
    if (auto* body = jeep->getComponent<engine::physics::Rigidbody>()) {
      body->teleport(jeep->transform().position(), jeep->transform().rotation());
      body->setLinearVelocity(glm::vec3(0.0f));
      body->setAngularVelocity(glm::vec3(0.0f));
    }
    return true;
  }
  bool toastShown(std::string_view text) override {
    if (!toasts_) return false;
    const auto& shown = toasts_->shown();
    return std::find(shown.begin() + static_cast<std::ptrdiff_t>(toastMark_), shown.end(), text) != shown.end();
  }
  bool scriptAds(const std::string& network, const std::vector<std::string>& words, std::string& why) override {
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

 private:
  engine::Engine& engine_;
  engine::HeadlessRunner& runner_;
  GameServices& services_;
  content::autopilot::Autopilot& autopilot_;
  RecordingToaster* toasts_;
  std::size_t toastMark_;
};

}  // namespace

std::string finishLine(engine::Engine& e) {
  const int level = game::My_MenuScript::lvlnumber;
  const float seconds = game::ConterTime::TimeCount;
  const int stars = game::playerRecord(e).getInt(game::keys::kGiveStars);
  const game::OnCarObjects* car = game::OnCarObjects::instance.get();
  const auto limits = game::starLimits(level);
  char buf[320];
  std::snprintf(buf, sizeof buf,
                "level %d finished: time %s (%.2f s), %d stars, coin value %d, %d coins, %d diamonds "
                "(3 stars within %.0f s, 2 within %.0f s)",
                level, game::minutesSeconds(static_cast<int>(seconds)).c_str(), static_cast<double>(seconds), stars,
                car ? car->coinscounter : 0, car ? car->_noofcoinsint : 0, car ? car->_leveldaimond : 0,
                limits ? static_cast<double>(limits->threeStars) : 0.0, limits ? static_cast<double>(limits->twoStars) : 0.0);
  return buf;
}

SessionTools startLevel(engine::Engine& e, const HeadlessOptions& o, std::ostream& out) {
  engine::GameObject& tools = e.scenes().persistentScene().createObject("SessionTools");
  auto& reporter = tools.addComponent<FinishReporter>();
  reporter.out = &out;
  reporter.startedLevel = o.level;
  auto& autopilot = tools.addComponent<content::autopilot::Autopilot>();
  autopilot.driving = o.autopilot;
  autopilot.setEnabled(o.autopilot);
  game::My_MenuScript::lvlnumber = o.level;
  game::My_MenuScript::CurrentCar = o.jeep;
  e.scenes().loadScene(game::sceneForLevel(o.level));
  return {&reporter, &autopilot};
}

int runHeadless(engine::Engine& e, GameServices& services, const HeadlessOptions& o, std::ostream& out) {
  // No device: each frame mixes what its time covers, so sounds still end and free their voices.
  services.audio().followFrames(true);
  engine::HeadlessRunner runner(e);
  const SessionTools tools = startLevel(e, o, out);
  auto& reporter = *tools.reporter;
  auto& autopilot = static_cast<content::autopilot::Autopilot&>(*tools.autopilot);
  runner.frames(2);  // the load swaps the scene in at the end of one frame; the next one starts it

  if (o.script) {
    const script::Parsed parsed = script::parse(*o.script);
    if (!parsed.error.empty()) {
      out << "script " << parsed.error << "\n";
      return 2;
    }
    ScriptHost host(e, runner, services, autopilot);
    return script::run(parsed.commands, host, out);
  }

  // Without a script: play until the level's results are in (and a moment
  // more, so the complete panel is up), or until the time runs out.
  const double limit = o.seconds.value_or(1800.0);
  if (!(limit > 0 && limit <= kMaxRunSeconds)) {
    out << "a run of " << limit << " s is not from above 0 to " << kMaxRunSeconds << " s\n";
    return 2;
  }
  // Within the limit the frame count is far inside a long long (and the cast is defined).
  const long long frames = std::llround(limit / runner.delta());
  int after = -1;
  for (long long i = 0; i < frames; ++i) {
    runner.frames(1);
    if (reporter.startedLevelFinished && after < 0) after = 60;
    if (after > 0 && --after == 0) break;
  }
  if (!reporter.startedLevelFinished) out << "level " << o.level << " not finished\n";
  return reporter.startedLevelFinished ? 0 : 1;
}

}  // namespace app
