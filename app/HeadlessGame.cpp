#include "app/HeadlessGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/CommandLine.h"
#include "app/ScriptHost.h"
#include "app/script/Script.h"
#include "content/autopilot/Autopilot.h"
#include "engine/core/Scene.h"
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

namespace {

// The finish reporter and the autopilot, on an object that survives the scene loads.
SessionTools makeTools(engine::Engine& e, const HeadlessOptions& o, std::ostream& out) {
  engine::GameObject& tools = e.scenes().persistentScene().createObject("SessionTools");
  auto& reporter = tools.addComponent<FinishReporter>();
  reporter.out = &out;
  reporter.startedLevel = o.level.value_or(0);
  auto& autopilot = tools.addComponent<content::autopilot::Autopilot>();
  autopilot.driving = o.autopilot;
  autopilot.setEnabled(o.autopilot);
  return {&reporter, &autopilot};
}

}  // namespace

SessionTools startLevel(engine::Engine& e, const HeadlessOptions& o, std::ostream& out) {
  const SessionTools tools = makeTools(e, o, out);
  const int level = o.level.value_or(1);
  game::My_MenuScript::lvlnumber = level;
  game::My_MenuScript::CurrentCar = o.jeep;
  e.scenes().loadScene(game::sceneForLevel(level));
  return tools;
}

SessionTools startGame(engine::Engine& e, const HeadlessOptions& o, std::ostream& out) {
  if (o.level) return startLevel(e, o, out);
  const SessionTools tools = makeTools(e, o, out);
  // The jeep is the player's choice as the garage will show it first.
  game::My_MenuScript::CurrentCar = o.jeep;
  e.scenes().loadScene(o.scene);
  return tools;
}

namespace {

// A run without a level: the seconds at the fixed delta, or until the game asks to quit.
int runFor(engine::HeadlessRunner& runner, GameServices& services, long long frames, double seconds,
           std::ostream& out) {
  for (long long i = 0; i < frames; ++i) {
    runner.frames(1);
    if (services.quit().requested()) {
      out << "the game asked to quit\n";
      return 0;
    }
  }
  out << "ran " << seconds << " s; in scene " << runner.engine().scenes().activeSceneIndex() << "\n";
  return 0;
}

}  // namespace

int runHeadless(engine::Engine& e, GameServices& services, const HeadlessOptions& o, std::ostream& out) {
  // Without a level or a script nothing would end the run but its length.
  if (!o.level && !o.script && !o.seconds) {
    out << "a run in scene " << o.scene << " needs a length (--seconds)\n";
    return 2;
  }
  // No device: each frame mixes what its time covers, so sounds still end and free their voices.
  services.audio().followFrames(true);
  engine::HeadlessRunner runner(e);
  const SessionTools tools = startGame(e, o, out);
  auto& reporter = *tools.reporter;
  auto& autopilot = static_cast<content::autopilot::Autopilot&>(*tools.autopilot);
  runner.frames(2);  // the load swaps the scene in at the end of one frame; the next one starts it

  if (o.script) {
    const script::Parsed parsed = script::parse(*o.script);
    if (!parsed.error.empty()) {
      out << "script " << parsed.error << "\n";
      return 2;
    }
    // Refused before anything runs: the headless game draws nothing to save.
    if (const script::Command* c = script::needsWindow(parsed.commands)) {
      out << "script line " << c->line << ": screenshot needs the window game\n";
      return 2;
    }
    GameScriptHost host(e, services, autopilot, runner.delta());
    return script::run(parsed.commands, host, runner, out);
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
  // Without a level there is nothing to finish: the game runs for the time it was given.
  if (!o.level) return runFor(runner, services, frames, limit, out);
  int after = -1;
  for (long long i = 0; i < frames; ++i) {
    runner.frames(1);
    if (services.quit().requested()) {
      out << "the game asked to quit\n";
      break;
    }
    if (reporter.startedLevelFinished && after < 0) after = 60;
    if (after > 0 && --after == 0) break;
  }
  if (!reporter.startedLevelFinished) out << "level " << *o.level << " not finished\n";
  return reporter.startedLevelFinished ? 0 : 1;
}

}  // namespace app
