#pragma once
// The look of each gameplay scene: five palettes, one per block of ten
// levels, so the campaign's stages feel like different places.
#include <glm/glm.hpp>

namespace content::scenes {

struct Theme {
  const char* name;
  glm::vec4 deck;     // the driving surface
  glm::vec4 deckSide;
  glm::vec4 curbA, curbB;  // edge stripes, alternating
  glm::vec4 pillar;
  glm::vec4 kicker;
  glm::vec4 plank;
  glm::vec3 ground;   // the plane far below
  float groundHeight;
  float fogDensity;
};

// Theme 0 to 4 (clamped).
const Theme& theme(int index);

}  // namespace content::scenes
