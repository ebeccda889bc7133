#pragma once
// Scene objects: a name, a tag, an active flag, a parent with ordered
// children, a transform and components. Objects are owned by their parent (or
// by their scene when they are roots); structural changes made while the
// engine iterates are safe because destroys wait for the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

namespace detail {

// The component as a T, or null: dynamic_cast's answer, with whether a class
// is a T kept per class. A bare dynamic_cast compares the classes' names as
// strings on its way through each hierarchy, and the frame asks for a
// component by type many times (each control, camera and gauge looking up
// its neighbours), mostly of objects whose other components are no T.
template <class T>
T* componentAs(Component* c) {
  // Keyed by the class's own type_info object: two classes never share one.
  thread_local std::vector<std::pair<const std::type_info*, bool>> known;
  const std::type_info* type = &typeid(*c);
  bool is = false, found = false;
  for (const auto& [t, yes] : known)
    if (t == type) {
      is = yes;
      found = true;
      break;
    }
  if (!found) {
    is = dynamic_cast<T*>(c) != nullptr;
    known.emplace_back(type, is);
  }
  if (!is) return nullptr;
  if constexpr (requires { static_cast<T*>(c); })
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}

}  // namespace detail

class GameObject : public Trackable {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }

  // The object's own flag, and whether it and every ancestor are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object: OnEnable/OnDisable run for the subtree at once;
  // hiding stops the routines of every component in the subtree.
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  // The i-th child, or null past the end.
  GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Position among its siblings (or among its scene's roots).
  std::size_t siblingIndex() const;
  // Moves the object under a new parent (null: a root of its scene), at the end
  // of the children; keepWorld keeps its world position and rotation.
  void setParent(GameObject* newParent, bool keepWorld = true);
  // A descendant by a relative path such as "Panel/Buttons/Play", inactive ones included.
  GameObject* find(std::string_view path) const;
  // Path from the scene root, such as "Canvas/Panel/Play".
  std::string path() const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = detail::componentAs<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  // The first component of type T on this object or a descendant, depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
      if (includeInactive || ch->activeSelf_)
        if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collect<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Runs the handler for the name on every component of this object that has one.
  void sendMessage(std::string_view name);

  Scene& scene() const { return *scene_; }
  Engine& engine() const;
  // Destroy has been asked for; the object goes at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  // Puts the object and its subtree on the scene's list of moved objects
  // (Scene::takeMoved); the transform's setters call it. Each object goes on
  // the list once, and a marked object's subtree is always marked, so marking
  // a marked object costs nothing.
  void markMoved();
  // The same for the children only (the object itself is already where its reader thinks).
  void markChildrenMoved();
  // For the reader of the moved list: whether any component listens for
  // moves, and telling them (Component::transformMoved).
  bool hasMoveListeners() const { return moveListeners_ > 0; }
  void tellMoved(bool reparented);

 private:
  friend class Scene;
  friend class Engine;
  friend class SceneManager;
  friend class Component;

  void attach(std::unique_ptr<Component> c);
  // Recomputes activeInHierarchy for the subtree and runs OnEnable/OnDisable.
  void refreshActive(bool parentActive);
  void moveToScene(Scene& s);
  // Marks the subtree moved and re-parented: its colliders may belong to another body now.
  void markReparented();
  // Adds to the count of components with frame hooks of this object and each ancestor.
  void countHooked(int delta);
  template <class T>
  void collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return;
    for (const auto& c : components_)
      if (auto* t = detail::componentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (const auto& ch : children_) ch->collect<T>(out, includeInactive);
  }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  // On the scene's moved list, at this slot; re-parented since the list was last taken.
  bool moved_ = false;
  bool reparented_ = false;
  std::uint32_t movedSlot_ = 0;
  std::uint32_t moveListeners_ = 0;
  // Components with frame hooks on this object and below it, destroyed ones
  // included until they are removed: the frame's lists skip the subtrees
  // without any (a track's thousands of pieces, meshes and colliders).
  int hooked_ = 0;
};

}  // namespace engine
