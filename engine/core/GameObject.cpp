/*
 * Keeps the object tree consistent while objects gain components, switch on and off, change parent
 * or scene, and are destroyed. Active state and move marks travel down from a parent to its
 * children, while the count of components with frame hooks travels up to the ancestors. Changes to
 * the structure also tell the engine, through markStructureChanged, that its per-frame lists are
 * out of date.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
  scene_->forgetMoved(*this);
  // Runs before the members are destroyed, so a Ref to this object already reads null in the
  // destructors of its components and children.
  expire();
}

void GameObject::markMoved() {
  if (moved_ || !scene_->tracksMoves()) return;
  scene_->noteMoved(*this);
  markChildrenMoved();
}

void GameObject::markChildrenMoved() {
  for (auto& ch : children_) ch->markMoved();
}

void GameObject::tellMoved(bool reparented) {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->listening_) components_[i]->transformMoved(reparented);
}

void GameObject::markReparented() {
  if (!scene_->tracksMoves()) return;
  reparented_ = true;
  // An object already on the list still needs its reparented_ flag, so unlike markMoved this
  // neither stops at a moved object nor skips its children.
  if (!moved_) scene_->noteMoved(*this);
  for (auto& ch : children_) ch->markReparented();
}

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::countHooked(int delta) {
  for (GameObject* g = this; g; g = g->parent_) g->hooked_ += delta;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  c->hooks_ = c->frameHooks();
  components_.push_back(std::move(c));
  // Refers to the component itself, not to its slot in the vector, so it stays valid if an awake
  // hook attaches more components.
  Component& added = *components_.back();
  if (added.hooks_) countHooked(1);
  engine().markStructureChanged();
  if (scene_->live() && activeInHierarchy_) added.runAwakeAndEnable();
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  const bool was = activeInHierarchy_;
  activeInHierarchy_ = now;
  // The engine's per-frame lists hold active objects only.
  if (now != was) engine().markStructureChanged();
  if (now != was && scene_->live()) {
    // Index loops: a hook may add components or children while we walk them.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (now) {
        c.runAwakeAndEnable();
      } else {
        c.runDisable();
        engine().scheduler().stopAll(c);
      }
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

std::size_t GameObject::siblingIndex() const {
  const auto& sibs = scene_->siblingsOf(parent_);
  for (std::size_t i = 0; i < sibs.size(); ++i)
    if (sibs[i].get() == this) return i;
  return 0;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // The walk starts at newParent itself, so putting an object under itself is refused too.
  for (GameObject* p = newParent; p; p = p->parent_) {
    if (p == this) {
      engine().log().write("setParent refused: \"" + name_ + "\" cannot go under its own descendant");
      return;
    }
  }
  // Read while the old parent is still linked; after parentChanged the world pose would come from
  // the new one.
  const glm::vec3 worldPos = transform_.position();
  const glm::quat worldRot = transform_.rotation();

  auto& from = scene_->siblingsOf(parent_);
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  // Ownership moves to a local first, because erasing a slot that still owned the object would
  // destroy it.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  // The whole subtree's count leaves the old ancestors here and joins the new ones below: with
  // hooked_ at 3, each old ancestor loses 3, each new one gains 3, and this object keeps its 3.
  if (parent_) parent_->countHooked(-hooked_);

  Scene& target = newParent ? newParent->scene() : *scene_;
  if (&target != scene_) moveToScene(target);
  parent_ = newParent;
  target.siblingsOf(newParent).push_back(std::move(self));
  if (parent_) parent_->countHooked(hooked_);
  transform_.parentChanged();

  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
  }
  engine().markStructureChanged();
  markReparented();
  // Comes last, so enable and disable hooks see the final parent, scene and pose.
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::moveToScene(Scene& s) {
  // The old scene's readers hear of it first: what they keep of it goes along.
  scene_->forgetMoved(*this);
  scene_->noteLeaving(*this);
  scene_ = &s;
  for (auto& ch : children_) ch->moveToScene(s);
}

GameObject* GameObject::find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    // For "Panel/Play" the first pass takes "Panel" and leaves "Play"; the second finds no slash,
    // takes the rest and ends the loop. An empty path gives this object itself. Among children of
    // the same name only the first is searched.
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& ch : at->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::sendMessage(std::string_view name) {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyed_) components_[i]->receiveMessage(name);
}

}  // namespace engine
