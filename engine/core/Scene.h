#pragma once
// A scene: the root objects of one level or menu, plus per-scene engine
// extensions (such as the physics world) created on first use and destroyed
// with the scene, after its objects.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;

// Per-scene state an engine module keeps (for example the physics world).
class SceneExtension {
 public:
  virtual ~SceneExtension() = default;
  // An object of the scene (each object of a subtree in turn) is about to move
  // to another scene: whatever the extension keeps of it must follow it there.
  virtual void objectLeaving(GameObject&) {}
};

// An entry of the moved list: an object whose world placement changed, and
// whether it was also re-parented.
struct MovedObject {
  GameObject* object;
  bool reparented;
};

class Scene {
 public:
  Scene(Engine& engine, int buildIndex, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }
  // A live scene runs lifecycle hooks; a scene still being built does not.
  bool live() const { return live_; }

  // A new object, active, at the end of the parent's children (or the roots).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  std::size_t rootCount() const { return roots_.size(); }
  GameObject* root(std::size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
  // An object by its path from the scene root, "Canvas/Panel/Play"; inactive ones included.
  GameObject* find(std::string_view path) const;

  // Moves are listed only while something reads them (the physics world
  // turns this on); a scene without readers keeps no list.
  void trackMoves() { tracksMoves_ = true; }
  bool tracksMoves() const { return tracksMoves_; }
  // The objects moved since the last call, each once, as out's new contents;
  // their marks are cleared, so the next move lists them again. Destroyed
  // objects and those gone to another scene are left out.
  void takeMoved(std::vector<MovedObject>& out);

  // The extension of type T, created on first use.
  template <class T>
  T& extension() {
    if (T* found = findExtension<T>()) return *found;
    extensions_.emplace_back(extensionKey<T>(), std::make_unique<T>(*this));
    return static_cast<T&>(*extensions_.back().second);
  }
  // The extension of type T if it exists.
  template <class T>
  T* findExtension() const {
    for (auto& [key, ext] : extensions_)
      if (key == extensionKey<T>()) return static_cast<T*>(ext.get());
    return nullptr;
  }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;

  // Makes the scene live: Awake and OnEnable for every active object.
  void goLive();
  static void wake(GameObject& g);
  // Destroys every object (OnDisable, OnDestroy), then the extensions.
  void unload();
  std::vector<std::unique_ptr<GameObject>>& siblingsOf(GameObject* parent) {
    return parent ? parent->children_ : roots_;
  }

  // The moved list (GameObject::markMoved); a destroyed object's slot is cleared.
  void noteMoved(GameObject& g);
  void forgetMoved(GameObject& g);
  void noteLeaving(GameObject& g);

  Engine* engine_;
  int buildIndex_;
  std::string name_;
  bool live_ = false;
  bool tracksMoves_ = false;
  std::vector<GameObject*> moved_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  // An extension type's key: the address of a variable of its own. Looked up
  // many times a frame (each marker and shadow asks for the camera's or the
  // world's), where comparing type_infos compares the names' strings for
  // every extension that is not the one asked for.
  template <class T>
  static const void* extensionKey() {
    static const char key = 0;
    return &key;
  }
  std::vector<std::pair<const void*, std::unique_ptr<SceneExtension>>> extensions_;
};

}  // namespace engine
