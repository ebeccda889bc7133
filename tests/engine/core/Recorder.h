#pragma once
// A component that writes each lifecycle hook it receives into a shared
// journal, as "name.Hook", so tests can assert the exact order.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour<Recorder> {
 public:
  Recorder(Journal& journal, std::string name, bool recordFrames = true)
      : journal_(&journal), name_(std::move(name)), frames_(recordFrames) {}

  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void FixedUpdate() override {
    if (frames_) note("FixedUpdate");
  }
  void Update() override {
    if (frames_) note("Update");
  }
  void LateUpdate() override {
    if (frames_) note("LateUpdate");
  }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }

  void note(const std::string& what) { journal_->push_back(name_ + "." + what); }

 private:
  Journal* journal_;
  std::string name_;
  bool frames_;
};

// The entries of the journal that start with the prefix, in order.
inline Journal only(const Journal& j, const std::string& prefix) {
  Journal out;
  for (const auto& e : j)
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

}  // namespace testing_support
