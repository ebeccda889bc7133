#include "tests/kit/TestGame.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace kit {

TestGame::TestGame(engine::EngineConfig config)
    : record_(engine::IntStore::openInMemory(recordLog_)), engine_(config), runner_(engine_) {
  engine_.addModule(router_);
  engine_.provide<engine::IntStore>(record_.get());
}

engine::GameObject* TestGame::find(std::string_view path) const {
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

void TestGame::press(engine::Key key) {
  engine_.input().queueKey(key, true);
  frames(1);
  engine_.input().queueKey(key, false);
}

std::string TestGame::logText() const {
  std::string all;
  for (const auto& l : engine_.log().lines()) all += l + "\n";
  return all;
}

}  // namespace kit
