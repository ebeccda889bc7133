#pragma once
// Scenes by build index and name. A scene is built by code (its builder) into
// a scene that is not yet live; loading swaps it in at the end of a frame.
// An asynchronous load builds one step per frame and, while its activation is
// held, reports 0.9 at most; once activation is allowed the new scene replaces
// the active one at the end of that frame and the load reports done.
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Engine;

// A builder's steps: a generator that yields its progress (0 to 1) after each part.
class BuildSteps {
 public:
  struct promise_type {
    float progress = 0.0f;
    std::exception_ptr error;
    BuildSteps get_return_object() { return BuildSteps(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(float p) noexcept {
      progress = p;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  BuildSteps() = default;
  explicit BuildSteps(Handle h) : h_(h) {}
  BuildSteps(BuildSteps&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  BuildSteps& operator=(BuildSteps&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~BuildSteps() {
    if (h_) h_.destroy();
  }
  // Runs the next part; false once the builder has finished.
  bool step();
  float progress() const { return h_ ? h_.promise().progress : 1.0f; }

 private:
  Handle h_;
};

using SceneBuilder = std::function<BuildSteps(Scene&)>;
using SimpleSceneBuilder = std::function<void(Scene&)>;

class AsyncOperation {
 public:
  // 0 to 0.9 while building (and while activation is held), 1 once done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allow_; }
  void setAllowSceneActivation(bool on) { allow_ = on; }

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  bool allow_ = true;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Registers a scene under a build index and a name.
  void registerScene(int buildIndex, std::string name, SceneBuilder builder);
  void registerScene(int buildIndex, std::string name, SimpleSceneBuilder builder);
  bool hasScene(int buildIndex) const;
  int sceneCount() const { return static_cast<int>(registry_.size()); }

  // Replaces the active scene at the end of this frame. Unknown scenes are logged and ignored.
  void loadScene(int buildIndex);
  void loadScene(std::string_view name);
  // Starts building the scene over the coming frames; null for an unknown scene.
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);

  // The active scene (null before the first load).
  Scene* activeScene() const { return active_.get(); }
  int activeSceneIndex() const { return active_ ? active_->buildIndex() : -1; }
  std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }
  // Keeps a root object alive across scene loads.
  void dontDestroyOnLoad(GameObject& root);
  Scene& persistentScene() { return *persistent_; }
  // The live scenes, active first.
  std::vector<Scene*> liveScenes() const;
  // A load is being built or waits for activation.
  bool loadPending() const { return static_cast<bool>(pending_); }

  // End of frame: builds the pending scene one step further and swaps it in when allowed.
  void endOfFrame();
  // Unloads everything (engine shutdown).
  void shutdown();

 private:
  struct Entry {
    int buildIndex;
    std::string name;
    SceneBuilder builder;
  };
  struct Pending {
    Entry entry;  // a copy: registering more scenes must not pull it away
    std::shared_ptr<AsyncOperation> op;  // null for an immediate load
    std::unique_ptr<Scene> scene;
    BuildSteps steps;
    bool started = false;
    bool built = false;
  };

  const Entry* byIndex(int i) const;
  const Entry* byName(std::string_view n) const;
  void begin(const Entry& e, std::shared_ptr<AsyncOperation> op);
  bool buildStep(Pending& p, bool all);
  void activate();

  Engine& engine_;
  std::vector<Entry> registry_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Pending> pending_;
};

}  // namespace engine
