#pragma once
// Named animations of an object and its parts, played forward or backward
// from any point. A state is a set of property tracks over normalized time
// (0 its start, 1 its end): the local position, the interface position or the
// local scale of the object or of a part under it, or the alpha of every
// picture and text under a part. A state plays at speed 1 over its length in
// seconds, times a float parameter the state names (a negative parameter
// plays it backward); it stops at either end and holds the value there. Each
// layer plays one state at a time.
//
// The free-gifts panel's two parts open by playing "gifts" from 0 with its
// speed parameter at 1, and close by playing it from 1 with the parameter at -1.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Graphic;
}

namespace engine::anim {

enum class Property {
  LocalPosition,     // the transform's local position (3D objects)
  AnchoredPosition,  // an interface element's position in its parent (x, y; canvas units, y down)
  LocalScale,        // the transform's local scale (3D objects: interface layout does not read it)
  Alpha,             // x: the opacity of the graphics under the part, times their own
};

enum class Ease {
  Linear,
  InOut,  // smoothstep between each pair of keys: starts and stops gently
};

struct Keyframe {
  float time = 0.0f;  // normalized, 0 to 1
  glm::vec3 value{0.0f};
};

struct Track {
  std::string path;  // the part, relative to the animator's object; empty: the object itself
  Property property = Property::LocalPosition;
  Ease ease = Ease::Linear;
  std::vector<Keyframe> keys;  // in time order

  // The value at normalized time t: the first key's before it, the last one's after.
  glm::vec3 sample(float t) const;
};

struct AnimState {
  std::string name;
  int layer = 0;
  float length = 1.0f;          // seconds from 0 to 1 at speed 1
  std::string speedParameter;   // a float parameter multiplying the speed; empty: 1
  std::vector<Track> tracks;

  // Adds a track and returns it, for chained building.
  Track& track(std::string path, Property property, std::vector<Keyframe> keys, Ease ease = Ease::Linear);
};

class Animator : public Behaviour<Animator> {
 public:
  Animator() = default;
  // A copy (of a template) has the states and parameters, and plays nothing yet.
  Animator(const Animator& o) : Behaviour(o), states_(o.states_), floats_(o.floats_) {}
  Animator& operator=(const Animator&) = delete;

  // Adds a state (its name unique within the animator) and returns it.
  AnimState& addState(std::string name, float lengthSeconds, int layer = 0);
  const AnimState* state(std::string_view name) const;

  void setFloat(std::string_view parameter, float value);
  // The parameter's value; 0 when it was never set.
  float getFloat(std::string_view parameter) const;

  // Plays the state on its layer from the normalized time (clamped to 0..1)
  // and shows that point at once; it advances from the next frame on. `layer`
  // -1 takes the layer that holds the state; another layer than the state's
  // is a mistake and plays nothing. False when nothing was played.
  bool play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);

  // The state playing on the layer (null: none) and its normalized time.
  const AnimState* current(int layer = 0) const;
  float normalizedTime(int layer = 0) const;

  // Advances in the frame's Update phase, on the game clock's scaled time, so
  // what a click or a routine started is posed before LateUpdate's cameras look.
  void Update() override;

 private:
  struct Playing {
    std::size_t state = 0;  // index into states_
    float time = 0.0f;
    std::uint64_t startFrame = 0;
  };
  // Graphics whose alpha a track scales, with the alpha each had of its own.
  struct Faded {
    Ref<ui::Graphic> graphic;
    float ownAlpha = 1.0f;
  };
  void pose(const Playing& p);
  void apply(std::size_t stateIndex, std::size_t trackIndex, glm::vec3 v);

  std::deque<AnimState> states_;  // a deque: states handed out stay where they are
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<int, Playing> layers_;
  // By state and track index.
  std::unordered_map<std::uint64_t, std::vector<Faded>> faded_;
};

}  // namespace engine::anim
