/*
 * Keeps a registry of scene builders and switches between scenes, one load at a time. A load
 * request only fills pending_; endOfFrame() later builds the scene and swaps it in. Builders are
 * coroutines: a plain load runs all the steps in one call, an asynchronous one runs a step per
 * call and reports through its AsyncOperation. Objects meant to outlive a switch move to the
 * persistent scene, which is live from construction.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

bool BuildSteps::step() {
  if (!h_ || h_.done()) return false;
  h_.resume();
  // Rethrown so that a builder's failure reaches the caller of endOfFrame() instead of passing for
  // a finished build.
  if (h_.promise().error) std::rethrow_exception(h_.promise().error);
  return !h_.done();
}

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, -1, "DontDestroyOnLoad")) {
  persistent_->goLive();
}

SceneManager::~SceneManager() { shutdown(); }

void SceneManager::shutdown() {
  // The persistent scene goes last, so its objects still exist while the other scenes are torn
  // down. A repeated call finds only null pointers.
  pending_.reset();
  active_.reset();
  persistent_.reset();
}

void SceneManager::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
  // A build index has one entry, the latest registered. Names are not checked: of two entries
  // sharing one, byName() returns the earlier.
  std::erase_if(registry_, [&](const Entry& e) { return e.buildIndex == buildIndex; });
  registry_.push_back({buildIndex, std::move(name), std::move(builder)});
}

namespace {
// The builder is a parameter, so the coroutine frame owns its own copy.
BuildSteps runInOneStep(SimpleSceneBuilder builder, Scene& scene) {
  builder(scene);
  co_return;
}
}  // namespace

void SceneManager::registerScene(int buildIndex, std::string name, SimpleSceneBuilder builder) {
  registerScene(buildIndex, std::move(name),
                SceneBuilder([b = std::move(builder)](Scene& s) { return runInOneStep(b, s); }));
}

bool SceneManager::hasScene(int buildIndex) const { return byIndex(buildIndex) != nullptr; }

const SceneManager::Entry* SceneManager::byIndex(int i) const {
  for (const Entry& e : registry_)
    if (e.buildIndex == i) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::byName(std::string_view n) const {
  for (const Entry& e : registry_)
    if (e.name == n) return &e;
  return nullptr;
}

void SceneManager::begin(const Entry& e, std::shared_ptr<AsyncOperation> op) {
  // A newer request replaces one still in progress; the older operation never completes.
  pending_ = std::make_unique<Pending>();
  // A copy, so registering scenes during the load cannot leave it pointing into a changed
  // registry_.
  pending_->entry = e;
  pending_->op = std::move(op);
  pending_->scene = std::make_unique<Scene>(engine_, e.buildIndex, e.name);
}

void SceneManager::loadScene(int buildIndex) {
  if (const Entry* e = byIndex(buildIndex))
    begin(*e, nullptr);
  else
    engine_.log().write("loadScene: no scene with build index " + std::to_string(buildIndex));
}

void SceneManager::loadScene(std::string_view name) {
  if (const Entry* e = byName(name))
    begin(*e, nullptr);
  else
    engine_.log().write("loadScene: no scene named \"" + std::string(name) + "\"");
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
  const Entry* e = byIndex(buildIndex);
  if (!e) {
    engine_.log().write("loadSceneAsync: no scene with build index " + std::to_string(buildIndex));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  begin(*e, op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
  const Entry* e = byName(name);
  if (!e) {
    engine_.log().write("loadSceneAsync: no scene named \"" + std::string(name) + "\"");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  begin(*e, op);
  return op;
}

void SceneManager::dontDestroyOnLoad(GameObject& root) {
  if (root.parent()) {
    engine_.log().write("dontDestroyOnLoad: \"" + root.name() + "\" is not a root object; ignored");
    return;
  }
  Scene& from = root.scene();
  if (&from == persistent_.get()) return;
  auto& roots = from.roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &root; });
  if (it == roots.end()) return;
  // Moved out first, since erasing the owning pointer in place would destroy the object.
  std::unique_ptr<GameObject> moved = std::move(*it);
  roots.erase(it);
  moved->moveToScene(*persistent_);
  persistent_->roots_.push_back(std::move(moved));
  engine_.markStructureChanged();
}

std::vector<Scene*> SceneManager::liveScenes() const {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_.get());
  if (persistent_) out.push_back(persistent_.get());  // gone only after shutdown
  return out;
}

bool SceneManager::buildStep(Pending& p, bool all) {
  if (!p.started) {
    p.steps = p.entry.builder(*p.scene);
    p.started = true;
  }
  do {
    if (!p.steps.step()) return true;
    // Building fills the first 0.9 of the progress, so a builder at 0.5 shows 0.45; activate()
    // sets the final 1.0.
    if (p.op) p.op->progress_ = 0.9f * std::clamp(p.steps.progress(), 0.0f, 1.0f);
  } while (all);
  return false;
}

void SceneManager::endOfFrame() {
  if (!pending_) return;
  Pending& p = *pending_;
  if (!p.built) {
    // An immediate load builds at once; an asynchronous one a step per frame.
    p.built = buildStep(p, !p.op);
    if (p.built && p.op) p.op->progress_ = 0.9f;
  }
  // A built asynchronous scene waits here, not yet live, until allow_ is set; the current scene
  // stays active meanwhile.
  if (p.built && (!p.op || p.op->allow_)) activate();
}

void SceneManager::activate() {
  // Emptied before any hook runs, so a load requested from one becomes a new pending load rather
  // than replacing the scene being activated.
  std::unique_ptr<Pending> p = std::move(pending_);
  if (active_) {
    // active_ is null while the old scene unloads, so liveScenes() does not list a scene that is
    // going away.
    std::unique_ptr<Scene> old = std::move(active_);
    old->unload();
  }
  active_ = std::move(p->scene);
  active_->goLive();
  if (p->op) {
    // Reported after goLive(), so whoever sees the operation done finds the scene already awake.
    p->op->progress_ = 1.0f;
    p->op->done_ = true;
  }
}

}  // namespace engine
