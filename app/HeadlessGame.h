#pragma once
// The game without a window: the real scenes on the fixed-delta loop, for
// tests, level validation, demos and QA scripts.
#include <iosfwd>
#include <optional>
#include <string>

#include "app/GameServices.h"
#include "engine/core/HeadlessRunner.h"

namespace app {

struct HeadlessOptions {
  // Where the game starts: a level straight in its gameplay scene, as if chosen
  // in the menu; without one, scene `scene` (0, the first launch, or 1, the menu).
  std::optional<int> level;
  int scene = 0;
  int jeep = 0;
  bool autopilot = false;
  std::optional<double> seconds;       // stop after this much real time at the fixed delta
  std::optional<std::string> script;   // a QA script's text
};

// Runs the game; prints one line at each finish. With a script: the script's
// own result. Started in a level: 0 when that level was finished, 1 when the
// time ran out first. Started without one: runs for options.seconds, and 0
// when they ran out or the game asked to quit.
int runHeadless(engine::Engine& engine, GameServices& services, const HeadlessOptions& options, std::ostream& out);

// The line printed when a level's results are in.
std::string finishLine(engine::Engine& engine);

// What a session keeps beside the scenes: the finish reporter and the autopilot,
// on an object that survives scene loads.
struct SessionTools {
  class FinishReporter* reporter = nullptr;
  engine::Component* autopilot = nullptr;
  bool startedLevelFinished() const;
};
// Loads the level's gameplay scene with the jeep, as if both were chosen in
// the menu, and sets up the tools; the scene starts in the next frame.
// options.level must be set.
SessionTools startLevel(engine::Engine& engine, const HeadlessOptions& options, std::ostream& out);
// Where the options say the game starts: the level (startLevel), or else
// options.scene with the same tools; the scene starts in the next frame.
SessionTools startGame(engine::Engine& engine, const HeadlessOptions& options, std::ostream& out);

}  // namespace app
