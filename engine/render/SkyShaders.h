#pragma once
// GLSL ES 3.00 sources of the sky: a gradient from zenith to horizon to
// nadir, the sun or moon with its glow, clouds, stars, worked out per pixel.
// Each look gets a program built for what it has: a software driver runs
// both sides of every branch, so a look without stars or clouds would pay
// for them in full if they were only switched off by a uniform.
#include <string>

namespace engine::render::shaders {

// One triangle over the whole screen at the far plane; each pixel gets the
// direction uRayBasis * (x, y, 1) through its place (x, y) in -1..1, already
// in the sky's own frame (its rotation is in the basis).
extern const char* const kSkyVertex;

// The sky's fragment shader, with or without its stars and its clouds.
std::string skyFragment(bool stars, bool clouds);

}  // namespace engine::render::shaders
