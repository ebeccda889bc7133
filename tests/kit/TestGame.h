#pragma once
// A headless game for tests: the engine with UI routing on a fixed-delta
// runner, and the things a player does (click, press a key) going through the
// same paths as real input.
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Pointer.h"

namespace kit {

class TestGame {
 public:
  explicit TestGame(engine::EngineConfig config = {});

  engine::Engine& engine() { return engine_; }
  // The Player record store the engine was given: in memory, fresh for each game.
  engine::IntStore& record() { return *record_; }
  engine::HeadlessRunner& runner() { return runner_; }

  void frames(int n) { runner_.frames(n); }
  void seconds(double s) { runner_.seconds(s); }

  // An object by its path from the root of the active scene (or of the
  // survivors' scene), inactive ones included; null when there is none.
  engine::GameObject* find(std::string_view path) const;

  // Presses and releases the primary pointer over the centre of the object's
  // rectangle and runs one frame. False when the object is missing or has no
  // rectangle (the click was not even attempted).
  bool click(std::string_view path);
  // The same at a screen point.
  void clickAt(float x, float y);

  // A drag with the primary pointer: down at `from` (one frame), then `steps`
  // moves evenly on to `to` (a frame each), then up there (one frame), as a
  // finger or the mouse would. The one from the centre of the object's
  // rectangle moves it `by` pixels; false when there is no such rectangle.
  void dragAt(glm::vec2 from, glm::vec2 to, int steps = 5);
  bool drag(std::string_view path, glm::vec2 by, int steps = 5);
  // The mouse moves to the screen point and its wheel turns by `notches`
  // (positive: away from the player); one frame runs.
  void wheelAt(glm::vec2 at, float notches);

  // The key goes down in the next frame, which runs, and comes up in the one after.
  void press(engine::Key key);

  bool logged(std::string_view text) const { return engine_.log().contains(text); }
  std::string logText() const;

 private:
  // Declared before the engine: the engine's shutdown may still read the record.
  engine::DebugLog recordLog_;
  std::unique_ptr<engine::IntStore> record_;
  engine::Engine engine_;
  engine::ui::PointerRouter router_;
  engine::HeadlessRunner runner_;
};

}  // namespace kit
