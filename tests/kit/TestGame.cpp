/*
 * Drives a headless engine the way a player would: the input helpers queue pointer, wheel or key
 * events on the engine's input and then run frames so that the game consumes them. Helpers that
 * take a path look the object up in the live scenes, aim at the centre of its screen rectangle and
 * pass that point to their screen-point counterparts. The record store is opened before the engine
 * is built and is then handed to it.
 */
#include "tests/kit/TestGame.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace kit {

TestGame::TestGame(engine::EngineConfig config)
    : record_(engine::IntStore::openInMemory(recordLog_)), engine_(config), runner_(engine_) {
  engine_.addModule(router_);
  engine_.provide<engine::IntStore>(record_.get());
}

engine::GameObject* TestGame::find(std::string_view path) const {
  // The first live scene that has the path wins, so a path present in two scenes gives the earlier
  // one.
  for (engine::Scene* s : engine_.scenes().liveScenes())
    if (engine::GameObject* g = s->find(path)) return g;
  return nullptr;
}

bool TestGame::click(std::string_view path) {
  engine::GameObject* g = find(path);
  if (!g) return false;
  auto* rt = g->getComponent<engine::ui::RectTransform>();
  if (!rt) return false;
  const glm::vec2 c = rt->screenRect().center();
  clickAt(c.x, c.y);
  return true;
}

void TestGame::clickAt(float x, float y) {
  using engine::PointerEvent;
  engine_.input().queuePointer({PointerEvent::Type::Down, 0, {x, y}, true});
  engine_.input().queuePointer({PointerEvent::Type::Up, 0, {x, y}, true});
  frames(1);
}

void TestGame::dragAt(glm::vec2 from, glm::vec2 to, int steps) {
  using engine::PointerEvent;
  // At least one step, so the division below cannot meet zero and the pointer reaches `to` before
  // it lifts.
  steps = std::max(1, steps);
  engine_.input().queuePointer({PointerEvent::Type::Down, 0, from, true});
  frames(1);
  for (int i = 1; i <= steps; ++i) {
    // With 5 steps t runs 0.2, 0.4 and so on to 1.0, so the last move lands on `to` itself.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    engine_.input().queuePointer({PointerEvent::Type::Move, 0, from + (to - from) * t, true});
    frames(1);
  }
  engine_.input().queuePointer({PointerEvent::Type::Up, 0, to, true});
  frames(1);
}

bool TestGame::drag(std::string_view path, glm::vec2 by, int steps) {
  engine::GameObject* g = find(path);
  auto* rt = g ? g->getComponent<engine::ui::RectTransform>() : nullptr;
  if (!rt) return false;
  const glm::vec2 c = rt->screenRect().center();
  dragAt(c, c + by, steps);
  return true;
}

void TestGame::wheelAt(glm::vec2 at, float notches) {
  engine_.input().queuePointer({engine::PointerEvent::Type::Move, 0, at, true});
  engine_.input().queueWheel(notches);
  frames(1);
}

void TestGame::press(engine::Key key) {
  engine_.input().queueKey(key, true);
  frames(1);
  // Left in the queue: the release is seen only once the caller runs another frame.
  engine_.input().queueKey(key, false);
}

std::string TestGame::logText() const {
  std::string all;
  for (const auto& l : engine_.log().lines()) all += l + "\n";
  return all;
}

}  // namespace kit
