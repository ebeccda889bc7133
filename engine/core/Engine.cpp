#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Engine::Engine(EngineConfig config)
    : config_(config),
      clock_(config.clock),
      scheduler_(clock_, log_),
      scenes_(*this),
      screenW_(config.screenWidth),
      screenH_(config.screenHeight) {}

Engine::~Engine() { scenes_.shutdown(); }

// Skips what is switched off or on its way out this frame: isActiveAndEnabled,
// and no destroy asked for, read here at once for the many components each
// phase visits.
bool Engine::runnable(const Component* c) {
  const GameObject* g = c->owner_;
  return c->enabled_ && !c->destroyed_ && g && g->activeInHierarchy_ && g->scene_->live_ && !g->destroyPending_;
}

// Hidden subtrees are left out: a gameplay scene keeps nine tracks and eleven
// jeeps hidden, thousands of components no phase of the frame needs to visit.
// So are subtrees without a component that has one of the frame's hooks.
void Engine::collect(GameObject& g, FrameLists& out) {
  if (!g.activeInHierarchy() || g.hooked_ == 0) return;
  for (const auto& c : g.components()) {
    const unsigned hooks = c->hooks_;
    if (!hooks) continue;
    if (hooks & Component::kFixedUpdate) out.fixedUpdate.push_back(c.get());
    if (hooks & Component::kUpdate) out.update.push_back(c.get());
    if (hooks & Component::kLateUpdate) out.lateUpdate.push_back(c.get());
    if (!c->started_) out.unstarted.push_back(c.get());
  }
  for (std::size_t i = 0; i < g.childCount(); ++i) collect(*g.child(i), out);
}

// Runs the hook of each started, runnable component of the list.
template <void (Component::*Hook)()>
void Engine::runAll(const std::vector<Component*>& list) {
  for (Component* c : list)
    if (c->started_ && runnable(c)) (c->*Hook)();
}

void Engine::rebuildUpdateList() {
  if (!structureDirty_) return;
  structureDirty_ = false;
  lists_.fixedUpdate.clear();
  lists_.update.clear();
  lists_.lateUpdate.clear();
  lists_.unstarted.clear();
  for (Scene* s : scenes_.liveScenes())
    for (std::size_t i = 0; i < s->rootCount(); ++i) collect(*s->root(i), lists_);
}

void Engine::runStarts() {
  rebuildUpdateList();
  // A component stays on the list while it cannot run (disabled, or its
  // object on its way out); enabling it later is no change of structure.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < lists_.unstarted.size(); ++i) {
    Component* c = lists_.unstarted[i];
    if (!c->started_ && !runnable(c)) {
      lists_.unstarted[kept++] = c;
      continue;
    }
    if (c->started_) continue;
    c->started_ = true;
    if (c->hooks_ & Component::kStart) c->Start();
  }
  lists_.unstarted.resize(kept);
}

void Engine::frame(double realDelta) {
  clock_.beginFrame(realDelta);
  for (EngineModule* m : modules_) m->pollEvents(*this);
  input_.beginFrame();
  for (EngineModule* m : modules_) m->routePointers(*this);

  const int steps = clock_.fixedStepsDue();
  if (steps > 0) runStarts();
  for (int i = 0; i < steps; ++i) {
    clock_.setInFixedStep(true);
    rebuildUpdateList();
    runAll<&Component::FixedUpdate>(lists_.fixedUpdate);
    for (EngineModule* m : modules_) m->fixedStep(*this, clock_.fixedDeltaTime());
    clock_.setInFixedStep(false);
  }

  runStarts();
  rebuildUpdateList();
  runAll<&Component::Update>(lists_.update);

  scheduler_.runRoutines();
  scheduler_.runCalls();

  rebuildUpdateList();
  runAll<&Component::LateUpdate>(lists_.lateUpdate);

  for (EngineModule* m : modules_) m->render(*this);

  for (EngineModule* m : modules_) m->endFrame(*this);
  applyDestroys();
  scenes_.endOfFrame();
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
  Scene* target = parent ? &parent->scene() : scenes_.activeScene();
  if (!target) target = &scenes_.persistentScene();
  GameObject& copy = target->createObject(original.name(), parent);
  // Built hidden, then shown, so every copied component starts its lifecycle
  // only once the whole subtree is in place.
  copy.setActive(false);
  copyInto(copy, original);
  copy.setActive(original.activeSelf());
  return copy;
}

void Engine::copyInto(GameObject& dst, const GameObject& src) {
  dst.setTag(src.tag());
  dst.transform().copyLocal(src.transform());
  for (const auto& c : src.components())
    if (!c->destroyed_) dst.attach(c->clone());
  for (std::size_t i = 0; i < src.childCount(); ++i) {
    const GameObject& sc = *src.child(i);
    GameObject& dc = dst.scene().createObject(sc.name(), &dst);
    dc.activeSelf_ = sc.activeSelf();
    dc.activeInHierarchy_ = false;
    copyInto(dc, sc);
  }
}

void Engine::destroy(GameObject& object, float delay) {
  if (delay > 0.0f) {
    timedDestroy_.push_back({Ref<GameObject>(object), clock_.time() + delay});
    return;
  }
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroy_.emplace_back(object);
}

void Engine::destroy(Component& component) { pendingComponentDestroy_.emplace_back(component); }

void Engine::teardown(GameObject& g) {
  g.destroyPending_ = true;
  for (std::size_t i = 0; i < g.components_.size(); ++i) g.components_[i]->runDestroy();
  for (std::size_t i = 0; i < g.children_.size(); ++i) teardown(*g.children_[i]);
  g.expire();
  markStructureChanged();
}

void Engine::applyDestroys() {
  const double now = clock_.time();
  for (auto& t : timedDestroy_)
    if (t.due <= now)
      if (GameObject* g = t.object.get()) destroy(*g);
  std::erase_if(timedDestroy_, [&](const TimedDestroy& t) { return t.due <= now || !t.object; });

  // A hook run here may ask for more destroys; keep going until none are left.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(pendingComponentDestroy_);
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c) continue;
      GameObject& owner = c->gameObject();
      c->runDestroy();
      if (c->hooks_) owner.countHooked(-1);
      std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
      markStructureChanged();
    }
    std::vector<Ref<GameObject>> objs;
    objs.swap(pendingDestroy_);
    for (auto& r : objs) {
      GameObject* g = r.get();
      if (!g) continue;  // already gone with a destroyed ancestor
      teardown(*g);
      auto& sibs = g->scene().siblingsOf(g->parent_);
      auto it = std::find_if(sibs.begin(), sibs.end(), [g](const auto& p) { return p.get() == g; });
      if (it != sibs.end()) {
        std::unique_ptr<GameObject> gone = std::move(*it);
        sibs.erase(it);
        if (gone->parent_) gone->parent_->countHooked(-gone->hooked_);
      }
    }
  }
}

namespace {
GameObject* firstActive(GameObject& g, const std::function<bool(const GameObject&)>& match) {
  if (!g.activeInHierarchy()) return nullptr;
  if (match(g)) return &g;
  for (std::size_t i = 0; i < g.childCount(); ++i)
    if (GameObject* r = firstActive(*g.child(i), match)) return r;
  return nullptr;
}
void allActive(GameObject& g, std::string_view tag, std::vector<GameObject*>& out) {
  if (!g.activeInHierarchy()) return;
  if (g.compareTag(tag)) out.push_back(&g);
  for (std::size_t i = 0; i < g.childCount(); ++i) allActive(*g.child(i), tag, out);
}
}  // namespace

GameObject* Engine::findWithTag(std::string_view tag) const {
  auto match = [tag](const GameObject& g) { return g.compareTag(tag) && !g.destroyPending(); };
  for (Scene* s : scenes_.liveScenes())
    for (std::size_t i = 0; i < s->rootCount(); ++i)
      if (GameObject* r = firstActive(*s->root(i), match)) return r;
  return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (Scene* s : scenes_.liveScenes())
    for (std::size_t i = 0; i < s->rootCount(); ++i) allActive(*s->root(i), tag, out);
  return out;
}

GameObject* Engine::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    for (Scene* s : scenes_.liveScenes())
      if (GameObject* g = s->find(nameOrPath); g && g->activeInHierarchy()) return g;
    return nullptr;
  }
  auto match = [nameOrPath](const GameObject& g) { return g.name() == nameOrPath && !g.destroyPending(); };
  for (Scene* s : scenes_.liveScenes())
    for (std::size_t i = 0; i < s->rootCount(); ++i)
      if (GameObject* r = firstActive(*s->root(i), match)) return r;
  return nullptr;
}

}  // namespace engine
