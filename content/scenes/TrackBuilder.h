#pragma once
// Turns a generated track into scene objects: the deck slabs (drawn and
// collided with), the curbs and pillars (drawn only), the start marker, the
// pickups, checkpoints, save points, failure zones and the finish.
#include "content/track/TrackLayout.h"
#include "engine/core/Scene.h"

namespace content::scenes {

// Builds the track under a new child of `parent`, named "Track<level>"; returns it.
engine::GameObject& buildTrack(engine::Scene& scene, engine::GameObject& parent, const track::TrackLayout& layout,
                               int theme);

}  // namespace content::scenes
