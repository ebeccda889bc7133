#pragma once
// How far along the track the jeep is, as a thin bar on the HUD: the share of
// the way from the start to the finish line, with the save points marked
// where a revival would put the jeep back.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/scenes/LineChoice.h"
#include "content/track/TrackLayout.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

namespace game {
class ZuGameManager;
}

namespace content::scenes {

// Metres along the centreline of the point's foot on it. The search starts at
// the sample `hint` (and leaves the nearest one there), so a stretch of track
// that passes nearby (under a jump, beside a hairpin) is not taken for the one
// being driven.
float distanceAlong(const std::vector<track::Sample>& samples, glm::vec3 point, int& hint);

// The jeep's place along a centreline, as a share of the way from the start
// marker to the finish line.
class TrackProgress {
 public:
  TrackProgress() = default;
  // Branches, where the deck parts in two, read as the way along the track too.
  TrackProgress(std::vector<track::Sample> samples, glm::vec3 start, glm::vec3 finish,
                std::vector<track::Branch> branches = {});

  bool valid() const { return samples_.size() >= 2 && finish_ > start_; }
  // 0 at the start marker (and behind it), 1 at the finish line (and past it).
  float fractionOf(glm::vec3 point);
  // The share of a fixed point (a save point), found on the whole track.
  float fractionAnywhere(glm::vec3 point) const;

 private:
  float share(float distance) const;
  std::vector<track::Sample> samples_;
  float start_ = 0.0f, finish_ = 0.0f;
  int hint_ = 0;
  LineChoice lines_;
};

// The bar: it finds the level's track and the jeep once they are in place,
// then each frame fills up to the jeep's share and moves the jeep's marker.
// Save points light up once touched.
class TrackProgressView : public engine::Behaviour<TrackProgressView> {
 public:
  engine::Ref<game::ZuGameManager> manager;
  engine::Ref<engine::GameObject> bar;        // the bar's track, the length the fill and markers run along
  engine::Ref<engine::ui::Image> fill;        // filled from the left to the jeep's share
  engine::Ref<engine::GameObject> jeep;       // the jeep's marker, moved along the bar
  std::vector<engine::Ref<engine::GameObject>> marks;  // save point markers, as many as a track may need
  glm::vec4 waitingColor{1.0f}, touchedColor{1.0f};  // a save point's mark before and after the jeep touched it

  // The jeep's share shown now, and the save points' shares (the marks shown).
  float progress() const { return shown_; }
  const std::vector<float>& savePoints() const { return savePointShares_; }

  void Update() override;

 private:
  bool find();
  void place(engine::GameObject& mark, float share) const;

  TrackProgress progress_;
  std::vector<float> savePointShares_;
  std::vector<engine::Ref<engine::GameObject>> savePointObjects_;
  engine::Ref<engine::GameObject> track_;
  float shown_ = 0.0f;
};

// Builds the bar under `parent` ("Progress": its track, fill, save point
// marks, finish flag and the jeep's marker) with its view; the caller places it.
engine::GameObject& buildTrackProgress(engine::Scene& scene, engine::GameObject& parent, game::ZuGameManager& gm);

}  // namespace content::scenes
