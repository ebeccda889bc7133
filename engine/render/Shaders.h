#pragma once
// GLSL ES 3.00 sources of the renderer's mesh and interface programs (the
// sky's are in SkyShaders.h).
namespace engine::render::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::render::shaders
