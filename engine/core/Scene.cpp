/*
 * Owns a scene's object tree, takes it from building to live to unloaded, and keeps the list of
 * moved objects for whoever reads it. Each listed object remembers its slot in moved_, so an entry
 * can be dropped without a search.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(&engine), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() { unload(); }

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *obj;
  if (parent && &parent->scene() != this) {
    engine_->log().write("createObject: parent \"" + parent->name() + "\" is in another scene; created as a root");
    parent = nullptr;
  }
  ref.parent_ = parent;
  ref.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  siblingsOf(parent).push_back(std::move(obj));
  engine_->markStructureChanged();
  return ref;
}

void Scene::noteMoved(GameObject& g) {
  g.moved_ = true;
  g.movedSlot_ = static_cast<std::uint32_t>(moved_.size());
  moved_.push_back(&g);
}

void Scene::forgetMoved(GameObject& g) {
  // The slot is nulled, not erased, because erasing would shift later entries away from their
  // movedSlot_. With A, B, C listed, forgetting B leaves A, null, C, and C is still at slot 2.
  if (g.moved_) moved_[g.movedSlot_] = nullptr;
  g.moved_ = false;
  g.reparented_ = false;
}

void Scene::noteLeaving(GameObject& g) {
  for (auto& [type, ext] : extensions_) ext->objectLeaving(g);
}

void Scene::takeMoved(std::vector<MovedObject>& out) {
  out.clear();
  out.reserve(moved_.size());
  for (GameObject* g : moved_) {
    if (!g) continue;
    out.push_back({g, g->reparented_});
    g->moved_ = false;
    g->reparented_ = false;
  }
  moved_.clear();
}

GameObject* Scene::find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != first) continue;
    if (slash == std::string_view::npos) return r.get();
    // Roots may share a name, so a miss below one goes on to the next.
    if (GameObject* g = r->find(path.substr(slash + 1))) return g;
  }
  return nullptr;
}

void Scene::wake(GameObject& g) {
  if (!g.activeInHierarchy()) return;
  // The counts are read again each turn, as a hook may add or remove components or children.
  for (std::size_t i = 0; i < g.components().size(); ++i) g.components()[i]->runAwakeAndEnable();
  for (std::size_t i = 0; i < g.childCount(); ++i) wake(*g.child(i));
}

void Scene::goLive() {
  live_ = true;
  // A woken object may move a root to the survivors' scene or add one: walk
  // the roots as they were, skipping any that went away meanwhile.
  std::vector<Ref<GameObject>> roots;
  roots.reserve(roots_.size());
  for (const auto& r : roots_) roots.emplace_back(r.get());
  for (const auto& r : roots)
    if (GameObject* g = r.get()) wake(*g);
  engine_->markStructureChanged();
}

void Scene::unload() {
  // Hooks may destroy or create objects while the scene goes; loop until it is empty.
  while (!roots_.empty()) {
    // Taken off the list before teardown, so hooks no longer find it among the roots and the loop
    // cannot meet it twice.
    std::unique_ptr<GameObject> r = std::move(roots_.back());
    roots_.pop_back();
    engine_->teardown(*r);
  }
  live_ = false;
  extensions_.clear();
  engine_->markStructureChanged();
}

}  // namespace engine
