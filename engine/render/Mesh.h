#pragma once
// Meshes: the shapes the 3D scene is made of. A mesh is built once by a
// builder (a track piece, a jeep body) and then shared, immutable, by every
// renderer that shows it: std::shared_ptr<const Mesh>.
//
// The game's look is flat-shaded low poly, so every face has vertices of its
// own and its normal is the face's. Triangles wind so that the cross product
// of their edges (b - a) x (c - a) points out of the shape, along the normal.
//
// Once the renderer has a mesh in GPU buffers it frees the vertex arrays: a
// level's track and scenery are drawn only, and two copies of them were most
// of the window's memory. A mesh that outlives the renderer (kept in a
// process-wide cache and shown again by the next window) or whose vertices
// someone reads later is built with CpuCopy::Keep. Counts and bounds stay.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine::render {

// Whether a mesh keeps its vertex arrays after its upload.
enum class CpuCopy { DropAfterUpload, Keep };

struct Mesh {
  std::vector<glm::vec3> positions;
  // Unit normals as signed bytes (x, y, z, 0; 127 is 1): the screen's own precision.
  std::vector<glm::i8vec4> normals;
  // RGBA, 0 to 255: what the screen gets, a quarter of the memory of floats.
  std::vector<glm::u8vec4> colors;
  std::vector<std::uint32_t> indices;  // three per triangle

  // Axis-aligned bounds of the positions (both zero for an empty mesh).
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};

  CpuCopy cpuCopy = CpuCopy::DropAfterUpload;

  // The counts it had, whether or not the arrays are still here.
  std::size_t vertexCount() const { return positions.empty() ? droppedVertices_ : positions.size(); }
  std::size_t triangleCount() const { return (indices.empty() ? droppedIndices_ : indices.size()) / 3; }
  // False once the arrays went to the GPU and were freed.
  bool hasCpuData() const { return droppedVertices_ == 0 && droppedIndices_ == 0; }
  // Frees the arrays, keeping counts and bounds (the mesh cache calls it after an upload).
  void dropCpuData();

  // A vertex's normal, of unit length (straight up where the mesh has none).
  glm::vec3 normal(std::size_t i) const {
    if (i >= normals.size()) return glm::vec3(0, 1, 0);
    const glm::vec3 n(normals[i].x, normals[i].y, normals[i].z);
    const float len = glm::length(n);
    return len > 0.0f ? n / len : glm::vec3(0, 1, 0);
  }
  // A direction, as a vertex holds it.
  static glm::i8vec4 packNormal(glm::vec3 n) {
    const float len = glm::length(n);
    const glm::vec3 u = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
    return glm::i8vec4(glm::i8vec3(glm::round(glm::clamp(u, glm::vec3(-1.0f), glm::vec3(1.0f)) * 127.0f)), 0);
  }
  // A vertex's colour, 0 to 1 (white where the mesh has none).
  glm::vec4 color(std::size_t i) const { return i < colors.size() ? glm::vec4(colors[i]) / 255.0f : glm::vec4(1.0f); }
  // A colour, 0 to 1, as a vertex holds it.
  static glm::u8vec4 packColor(glm::vec4 c) {
    return glm::u8vec4(glm::round(glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f)) * 255.0f));
  }
  glm::vec3 boundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
  float boundsRadius() const { return glm::length(boundsMax - boundsMin) * 0.5f; }

 private:
  std::size_t droppedVertices_ = 0;
  std::size_t droppedIndices_ = 0;
};

// A placement for a part inside a mesh: position, Euler angles in degrees
// (the engine's yaw, pitch, roll order) and scale.
glm::mat4 placement(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));

// Collects parts into one mesh, so a jeep or a track piece is one draw call.
// Every shape is centred on its placement's origin.
class MeshBuilder {
 public:
  // A box of the given full size.
  MeshBuilder& box(glm::vec3 size, glm::vec4 color, const glm::mat4& at = glm::mat4(1.0f));
  // A cylinder along the X axis (a wheel rolls about it): `segments` flat sides, two caps.
  MeshBuilder& cylinder(float radius, float length, int segments, glm::vec4 color,
                        const glm::mat4& at = glm::mat4(1.0f));
  // A faceted sphere of `segments` around and `rings` from pole to pole.
  MeshBuilder& sphere(float radius, int segments, int rings, glm::vec4 color, const glm::mat4& at = glm::mat4(1.0f));
  // A convex outline in the XY plane (x right, y up; either winding) pushed
  // along Z to the given length: wedges, ramps, arrows, roofs.
  MeshBuilder& prism(std::span<const glm::vec2> outline, float length, glm::vec4 color,
                     const glm::mat4& at = glm::mat4(1.0f));
  // One flat triangle or quad (a, b, c, d in order around it), facing the side
  // the cross product (b - a) x (c - a) points to.
  MeshBuilder& triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);
  MeshBuilder& quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color);
  // Another mesh, moved by the transform (a mirroring transform keeps faces outward).
  MeshBuilder& append(const Mesh& other, const glm::mat4& at = glm::mat4(1.0f));
  // The same, with every colour multiplied by the tint (one model in several paints).
  MeshBuilder& append(const Mesh& other, const glm::mat4& at, glm::vec4 tint);

  bool empty() const { return mesh_.positions.empty(); }
  // Triangles added so far.
  std::size_t triangleCount() const { return mesh_.indices.size() / 3; }
  // The finished mesh; the builder is left empty for the next one.
  std::shared_ptr<const Mesh> build(CpuCopy cpuCopy = CpuCopy::DropAfterUpload);

 private:
  void face(std::span<const glm::vec3> corners, glm::vec4 color, const glm::mat4& at);

  Mesh mesh_;
};

// The triangles of a mesh (with its arrays) that `keep(triangle index)`
// accepts, as a mesh of their own.
std::shared_ptr<const Mesh> keepTriangles(const Mesh& mesh, const std::function<bool(std::size_t)>& keep,
                                          CpuCopy cpuCopy = CpuCopy::DropAfterUpload);

// Single shapes, for builders that need just one.
std::shared_ptr<const Mesh> makeBox(glm::vec3 size, glm::vec4 color);
std::shared_ptr<const Mesh> makeCylinder(float radius, float length, int segments, glm::vec4 color);
std::shared_ptr<const Mesh> makeSphere(float radius, int segments, int rings, glm::vec4 color);
// A flat disc in the XZ plane facing up, its colour fading to transparent at the rim (blob shadows).
std::shared_ptr<const Mesh> makeSoftDisc(float radius, int segments, glm::vec4 color);

}  // namespace engine::render
