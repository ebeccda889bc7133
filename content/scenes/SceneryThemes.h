#pragma once
// What each theme puts around its tracks; the placer keeps it off the road.
#include "content/scenes/Scenery.h"
#include "content/scenes/SceneryPlacer.h"
#include "engine/render/Mesh.h"

namespace content::scenes::scenery {

// The nearest ring starts just outside the clearance.
inline constexpr float kMinOffset = kSceneryClearance + 2.0f;

struct Dressing {
  engine::render::MeshBuilder body;
  engine::render::MeshBuilder lights;
  float night = 0.0f;        // 0 by day to 1 at night: how many windows are lit
  glm::vec3 horizon{0.7f};   // the sky's horizon, which unlit glass reflects by day
};

void dressCoast(Placer& p, Dressing& d);    // islands, cliffs, islets, sailing boats
void dressCanyon(Placer& p, Dressing& d);   // layered mesas, buttes, hoodoos
void dressAlpine(Placer& p, Dressing& d);   // snowy peaks and pine groves
void dressJungle(Placer& p, Dressing& d);   // green mountains, karst towers, canopy
void dressHarbour(Placer& p, Dressing& d);  // a city skyline, cranes, ships, tugs

}  // namespace content::scenes::scenery
