#pragma once
// Turns a generated track into scene objects: the deck slabs (drawn and
// collided with), the curbs and pillars (drawn only), the start marker, the
// pickups, checkpoints, save points, failure zones and the finish.
#include "content/track/TrackLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace content::scenes {

// Adds an inactive "Track<level>" under `parent` that generates and builds its
// track the first time it is shown. A gameplay scene holds ten tracks and
// plays one: the other nine cost an object each, not their meshes, colliders
// and the time to make them.
engine::GameObject& addTrack(engine::Scene& scene, engine::GameObject& parent, int level, int theme);

// Builds the whole track under `root` at once.
void buildTrack(engine::Scene& scene, engine::GameObject& root, const track::TrackLayout& layout, int theme);

// The track's content, made when its object is first woken.
class TrackContent : public engine::Behaviour<TrackContent> {
 public:
  int level = 0;
  int theme = 0;
  void Awake() override;
};

}  // namespace content::scenes
