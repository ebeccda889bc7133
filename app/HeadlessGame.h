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
  int level = 1;    // started straight in its gameplay scene, as if chosen in the menu
  int jeep = 0;
  bool autopilot = false;
  std::optional<double> seconds;       // stop after this much real time at the fixed delta
  std::optional<std::string> script;   // a QA script's text
};

// Runs the game; prints one line at each finish. Returns 0 when the started
// level was finished (with a script: the script's own result).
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
SessionTools startLevel(engine::Engine& engine, const HeadlessOptions& options, std::ostream& out);

}  // namespace app
