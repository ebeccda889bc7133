/*
 * Plays keyed animations on an object and the parts below it. Starting a state records it as its
 * layer's playing entry and poses it at once; the per-frame update then moves that entry's
 * normalized time and poses again only if the time changed. Posing samples the state's keyed
 * tracks and writes each value to the part its path finds. Playing entries and the stored
 * opacities refer to states by index, so the order of states must not change once one has played.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::anim {

namespace {
// State index in the high 32 bits, track index in the low: state 2, track 3 gives 0x200000003.
// Keys stay distinct while both indices fit in 32 bits.
std::uint64_t trackKey(std::size_t state, std::size_t track) {
  return (static_cast<std::uint64_t>(state) << 32) | static_cast<std::uint64_t>(track);
}
}  // namespace

glm::vec3 Track::sample(float t) const {
  if (keys.empty()) return glm::vec3(0.0f);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Here t lies strictly between the first and last times, so there are at least two keys. The
  // search stops at the first key not before t: with keys at 0, 0.5 and 1, t = 0.6 gives i = 2 and
  // u = 0.2. Two keys at one time make a step.
  std::size_t i = 1;
  while (i + 1 < keys.size() && keys[i].time < t) ++i;
  const Keyframe& a = keys[i - 1];
  const Keyframe& b = keys[i];
  float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
  if (ease == Ease::InOut) u = u * u * (3.0f - 2.0f * u);
  return glm::mix(a.value, b.value, u);
}

Track& AnimState::track(std::string path, Property property, std::vector<Keyframe> keys, Ease ease) {
  tracks.push_back(Track{std::move(path), property, ease, std::move(keys)});
  // Points into a vector, so the reference holds only until the next track is added.
  return tracks.back();
}

AnimState& Animator::addState(std::string name, float lengthSeconds, int layer) {
  AnimState s;
  s.name = std::move(name);
  s.length = lengthSeconds;
  s.layer = layer;
  states_.push_back(std::move(s));
  return states_.back();
}

const AnimState* Animator::state(std::string_view name) const {
  for (const AnimState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::setFloat(std::string_view parameter, float value) { floats_[std::string(parameter)] = value; }

float Animator::getFloat(std::string_view parameter) const {
  auto it = floats_.find(std::string(parameter));
  return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::play(std::string_view stateName, int layer, float normalizedTime) {
  const AnimState* s = state(stateName);
  if (!s || (layer != -1 && layer != s->layer)) {
    engine().log().write("animator on '" + gameObject().name() + "': no state '" + std::string(stateName) +
                        "' on layer " + std::to_string(layer));
    return false;
  }
  Playing& p = layers_[s->layer];
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (&states_[i] == s) p.state = i;
  p.time = std::clamp(normalizedTime, 0.0f, 1.0f);
  p.startFrame = engine().clock().frameCount();
  // Posed here because the update skips this frame, and later skips a time that does not change.
  pose(p);
  return true;
}

const AnimState* Animator::current(int layer) const {
  auto it = layers_.find(layer);
  return it == layers_.end() ? nullptr : &states_[it->second.state];
}

float Animator::normalizedTime(int layer) const {
  auto it = layers_.find(layer);
  return it == layers_.end() ? 0.0f : it->second.time;
}

void Animator::Update() {
  const GameClock& clock = engine().clock();
  for (auto& [layer, p] : layers_) {
    // Played this frame: its first step is the next frame's, whichever component played it.
    if (clock.frameCount() <= p.startFrame) continue;
    const AnimState& s = states_[p.state];
    // A named parameter that was never set reads 0, so the state stands still.
    const float speed = s.speedParameter.empty() ? 1.0f : getFloat(s.speedParameter);
    const float step = clock.deltaTime() * speed;
    // At length 0.5 and speed -1, a 0.1 s frame takes 1 to 0.8. A zero length jumps straight to
    // the end the speed's sign points to.
    const float t = s.length > 0.0f ? std::clamp(p.time + step / s.length, 0.0f, 1.0f)
                                    : (speed > 0.0f ? 1.0f : speed < 0.0f ? 0.0f : p.time);
    if (t == p.time) continue;  // held at an end (or standing still): nothing moves
    p.time = t;
    pose(p);
  }
}

void Animator::pose(const Playing& p) {
  const AnimState& s = states_[p.state];
  for (std::size_t i = 0; i < s.tracks.size(); ++i)
    if (!s.tracks[i].keys.empty()) apply(p.state, i, s.tracks[i].sample(p.time));
}

void Animator::apply(std::size_t stateIndex, std::size_t trackIndex, glm::vec3 v) {
  const Track& track = states_[stateIndex].tracks[trackIndex];
  GameObject* part = track.path.empty() ? &gameObject() : gameObject().find(track.path);
  if (!part) return;
  switch (track.property) {
    case Property::LocalPosition:
      part->transform().setLocalPosition(v);
      break;
    case Property::LocalScale:
      part->transform().setLocalScale(v);
      break;
    case Property::AnchoredPosition:
      if (auto* rt = part->getComponent<ui::RectTransform>()) rt->anchoredPosition = {v.x, v.y};
      break;
    case Property::Alpha: {
      // Each graphic keeps its own opacity as the track's 1: a half-clear backdrop stays half clear.
      auto [it, fresh] = faded_.try_emplace(trackKey(stateIndex, trackIndex));
      // Opacities are taken once, before the first fade; scaling the current alpha instead would
      // compound, 0.5 becoming 0.25, then 0.125.
      if (fresh)
        for (ui::Graphic* g : part->getComponentsInChildren<ui::Graphic>(true)) it->second.push_back({g, g->color.a});
      const float a = std::clamp(v.x, 0.0f, 1.0f);
      for (const Faded& f : it->second)
        if (ui::Graphic* g = f.graphic.get()) g->color.a = f.ownAlpha * a;
      break;
    }
  }
}

}  // namespace engine::anim
