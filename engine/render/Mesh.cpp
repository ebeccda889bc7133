/*
 * Builds triangle meshes on the CPU. Box, cylinder, sphere, prism, triangle and quad go through
 * face(), which places the corners, works out one normal and adds a fan of triangles; append()
 * copies another mesh's arrays instead. build() then hands the collected arrays over as a shared
 * mesh, with bounds, and empties the builder. keepTriangles() and makeSoftDisc() fill a Mesh
 * directly and set its bounds themselves. Positions, normals and colours grow in step, one entry
 * each per vertex, and indices count from the start of the whole mesh.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine::render {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Newell's normal of a polygon: robust for any planar corner order.
glm::vec3 polygonNormal(std::span<const glm::vec3> c) {
  glm::vec3 n(0.0f);
  for (std::size_t i = 0; i < c.size(); ++i) {
    const glm::vec3& a = c[i];
    const glm::vec3& b = c[(i + 1) % c.size()];
    // Each edge adds its part, so the sum's length is twice the polygon's area. For (0,0,0),
    // (1,0,0), (0,1,0) only the second edge counts: z gets (1-0)*(0+1) = 1, a normal of +Z.
    n += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  const float len = glm::length(n);
  // Corners on one line enclose no area; straight up stands in, as dividing by zero would give
  // NaN.
  return len > 0.0f ? n / len : glm::vec3(0, 1, 0);
}
}  // namespace

// The scale acts on a point first, then the turn, then the move: with scale 2 and position
// (5,0,0), the point (1,0,0) lands at x = 2*1 + 5 = 7.
glm::mat4 placement(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m *= glm::mat4_cast(quatFromEuler(eulerDegrees));
  return glm::scale(m, scale);
}

// Uses at most the first 64 corners and adds nothing for fewer than three. The corners are moved
// before the normal is worked out, so an uneven scale needs no separate normal matrix here.
void MeshBuilder::face(std::span<const glm::vec3> corners, glm::vec4 color, const glm::mat4& at) {
  std::array<glm::vec3, 64> moved;
  const std::size_t n = std::min(corners.size(), moved.size());
  if (n < 3) return;
  // Negative when an odd number of axes is flipped: scale (-1,1,1) gives -1, while (-1,-1,1) gives
  // +1, a plain half turn that keeps the winding.
  const bool mirrored = glm::determinant(glm::mat3(at)) < 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    // A mirroring placement turns the winding inside out; reversing keeps the face outward.
    const glm::vec3& p = corners[mirrored ? n - 1 - i : i];
    moved[i] = glm::vec3(at * glm::vec4(p, 1.0f));
  }
  const std::span<const glm::vec3> poly(moved.data(), n);
  const glm::vec3 normal = polygonNormal(poly);
  // Must be read before the vertices go in: it is the index the first of them will get.
  const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
  const glm::u8vec4 packed = Mesh::packColor(color);
  const glm::i8vec4 facing = Mesh::packNormal(normal);
  for (const glm::vec3& p : poly) {
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(facing);
    mesh_.colors.push_back(packed);
  }
  // A fan around the first corner, which suits convex outlines only. Four corners give (0,1,2) and
  // (0,2,3), n corners give n - 2 triangles.
  for (std::uint32_t i = 1; i + 1 < n; ++i) {
    mesh_.indices.push_back(base);
    mesh_.indices.push_back(base + i);
    mesh_.indices.push_back(base + i + 1);
  }
}

MeshBuilder& MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
  const std::array<glm::vec3, 3> f{a, b, c};
  face(f, color, glm::mat4(1.0f));
  return *this;
}

MeshBuilder& MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color) {
  const std::array<glm::vec3, 4> f{a, b, c, d};
  face(f, color, glm::mat4(1.0f));
  return *this;
}

MeshBuilder& MeshBuilder::box(glm::vec3 size, glm::vec4 color, const glm::mat4& at) {
  // Half sizes, so the box is centred on its origin. Corner 5 is binary 101: (+h.x, -h.y, +h.z).
  const glm::vec3 h = size * 0.5f;
  // Corner i has x = bit 0, y = bit 1, z = bit 2 (0: negative side).
  auto c = [&](int i) { return glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
  // Each face's corners run so that the edges' cross product points outward.
  static constexpr int kFaces[6][4] = {
      {1, 3, 7, 5},  // +X
      {0, 4, 6, 2},  // -X
      {2, 6, 7, 3},  // +Y
      {0, 1, 5, 4},  // -Y
      {4, 5, 7, 6},  // +Z
      {0, 2, 3, 1},  // -Z
  };
  // Four vertices for each face, none shared across an edge, so a box comes to 24 vertices and 12
  // triangles.
  for (const auto& f : kFaces) {
    const std::array<glm::vec3, 4> q{c(f[0]), c(f[1]), c(f[2]), c(f[3])};
    face(q, color, at);
  }
  return *this;
}

// One quad per segment and a many-sided cap at each end. Eight segments give 16 side triangles and
// 6 per cap, 28 in all.
MeshBuilder& MeshBuilder::cylinder(float radius, float length, int segments, glm::vec4 color, const glm::mat4& at) {
  segments = std::max(segments, 3);
  const float hx = length * 0.5f;
  std::vector<glm::vec2> ring(static_cast<std::size_t>(segments));  // (y, z) around the axis
  for (int i = 0; i < segments; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    ring[static_cast<std::size_t>(i)] = {radius * std::cos(a), radius * std::sin(a)};
  }
  // Going around from +Y toward +Z is counter-clockwise seen from +X.
  for (int i = 0; i < segments; ++i) {
    const glm::vec2 a = ring[static_cast<std::size_t>(i)];
    // The modulo joins the last side to the first ring point, closing the tube without a gap.
    const glm::vec2 b = ring[static_cast<std::size_t>((i + 1) % segments)];
    const std::array<glm::vec3, 4> side{glm::vec3(-hx, a.x, a.y), glm::vec3(-hx, b.x, b.y), glm::vec3(hx, b.x, b.y),
                                        glm::vec3(hx, a.x, a.y)};
    face(side, color, at);
  }
  std::vector<glm::vec3> cap;
  for (int i = 0; i < segments; ++i) cap.emplace_back(hx, ring[static_cast<std::size_t>(i)].x, ring[static_cast<std::size_t>(i)].y);
  face(cap, color, at);
  cap.clear();
  // The far cap walks the ring backward, so that its normal comes out as -X instead of +X.
  for (int i = segments; i-- > 0;) cap.emplace_back(-hx, ring[static_cast<std::size_t>(i)].x, ring[static_cast<std::size_t>(i)].y);
  face(cap, color, at);
  return *this;
}

// Rows of quads between two rows of triangles at the poles. Eight segments and four rings give 2*8
// triangles at the poles and 2*8 quads between, 48 triangles in all. With the least, two rings,
// there are no quads.
MeshBuilder& MeshBuilder::sphere(float radius, int segments, int rings, glm::vec4 color, const glm::mat4& at) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  auto point = [&](int ring, int seg) {
    const float theta = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);  // from +Y
    const float phi = kTau * static_cast<float>(seg) / static_cast<float>(segments);
    return radius * glm::vec3(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // Seen from outside, a and b are the upper corners and d and c the lower. In the last column
      // s + 1 equals segments, a full turn that leads back to the first column.
      const glm::vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
      // Around the sphere from +Z toward +X (phi grows) and down from the pole
      // (theta grows): a, d, c, b runs outward.
      if (r == 0) {
        // On the first ring a and b are the same pole point, so a quad would carry a triangle
        // without area.
        const std::array<glm::vec3, 3> t{a, d, c};
        face(t, color, at);
      } else if (r == rings - 1) {
        // On the last ring c and d meet at the bottom pole instead, so c is left out.
        const std::array<glm::vec3, 3> t{a, d, b};
        face(t, color, at);
      } else {
        const std::array<glm::vec3, 4> q{a, d, c, b};
        face(q, color, at);
      }
    }
  }
  return *this;
}

// Both caps and the sides rely on a counter-clockwise outline, so the winding is settled first. An
// outline of fewer than three points adds nothing.
MeshBuilder& MeshBuilder::prism(std::span<const glm::vec2> outline, float length, glm::vec4 color, const glm::mat4& at) {
  if (outline.size() < 3) return *this;
  std::vector<glm::vec2> o(outline.begin(), outline.end());
  float area = 0.0f;
  for (std::size_t i = 0; i < o.size(); ++i) {
    const glm::vec2 a = o[i], b = o[(i + 1) % o.size()];
    // Sums to twice the signed area. The unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 +
    // 0 = 2; the same points in reverse give -2 and are turned round below.
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0.0f) std::reverse(o.begin(), o.end());  // counter-clockwise seen from +Z from here on
  const float hz = length * 0.5f;
  const std::size_t n = o.size();
  std::vector<glm::vec3> cap;
  for (std::size_t i = 0; i < n; ++i) cap.emplace_back(o[i], hz);
  face(cap, color, at);
  cap.clear();
  // Taken in reverse so that this cap faces -Z.
  for (std::size_t i = n; i-- > 0;) cap.emplace_back(o[i], -hz);
  face(cap, color, at);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 a = o[i], b = o[(i + 1) % n];
    const std::array<glm::vec3, 4> side{glm::vec3(a, -hz), glm::vec3(b, -hz), glm::vec3(b, hz), glm::vec3(a, hz)};
    face(side, color, at);
  }
  return *this;
}

MeshBuilder& MeshBuilder::append(const Mesh& other, const glm::mat4& at) { return append(other, at, glm::vec4(1.0f)); }

// Reads the other mesh's arrays, so one whose arrays were dropped adds nothing. The tint
// multiplies colours as fractions, and packColor() clamps the result.
MeshBuilder& MeshBuilder::append(const Mesh& other, const glm::mat4& at, glm::vec4 tint) {
  // The inverse transpose keeps normals at right angles to a surface under uneven scale: with
  // scale (2,1,1), the direction (1,1,0) becomes (0.5,1,0). It also turns the normals rightly
  // under a mirroring, so only the index order needs a swap below.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(at)));
  const bool mirrored = glm::determinant(glm::mat3(at)) < 0.0f;
  const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
  for (std::size_t i = 0; i < other.positions.size(); ++i) {
    mesh_.positions.push_back(glm::vec3(at * glm::vec4(other.positions[i], 1.0f)));
    mesh_.normals.push_back(Mesh::packNormal(normalMatrix * other.normal(i)));
    mesh_.colors.push_back(Mesh::packColor(other.color(i) * tint));
  }
  for (std::size_t t = 0; t + 2 < other.indices.size(); t += 3) {
    mesh_.indices.push_back(base + other.indices[t]);
    // Swapping the second and third index turns (0,1,2) into (0,2,1), which undoes the inside-out
    // winding of a mirroring.
    mesh_.indices.push_back(base + other.indices[t + (mirrored ? 2 : 1)]);
    mesh_.indices.push_back(base + other.indices[t + (mirrored ? 1 : 2)]);
  }
  return *this;
}

void Mesh::dropCpuData() {
  // A second call would otherwise overwrite the remembered counts with the sizes of the emptied
  // arrays.
  if (!hasCpuData()) return;
  droppedVertices_ = positions.size();
  droppedIndices_ = indices.size();
  // swap, not clear: clear keeps the capacity.
  std::vector<glm::vec3>().swap(positions);
  std::vector<glm::i8vec4>().swap(normals);
  std::vector<glm::u8vec4>().swap(colors);
  std::vector<std::uint32_t>().swap(indices);
}

std::shared_ptr<const Mesh> MeshBuilder::build(CpuCopy cpuCopy) {
  auto out = std::make_shared<Mesh>(std::move(mesh_));
  // Resets the members a move merely copies too, so the next mesh starts from the defaults.
  mesh_ = Mesh{};
  out->cpuCopy = cpuCopy;
  // The builder grew its arrays by doubling; a mesh lives for the scene, so it keeps only what it holds.
  out->positions.shrink_to_fit();
  out->normals.shrink_to_fit();
  out->colors.shrink_to_fit();
  out->indices.shrink_to_fit();
  if (!out->positions.empty()) {
    // Starting from a real vertex matters: from zero, a mesh lying between x = 5 and 7 would get
    // bounds reaching back to the origin.
    out->boundsMin = out->boundsMax = out->positions.front();
    for (const glm::vec3& p : out->positions) {
      out->boundsMin = glm::min(out->boundsMin, p);
      out->boundsMax = glm::max(out->boundsMax, p);
    }
  }
  return out;
}

// Copies a vertex when a kept triangle first uses it and drops the unused ones; kept triangles
// stay in their order. Every index in the source must be below its vertex count, as remap is read
// unchecked.
std::shared_ptr<const Mesh> keepTriangles(const Mesh& mesh, const std::function<bool(std::size_t)>& keep,
                                          CpuCopy cpuCopy) {
  Mesh out;
  std::vector<std::uint32_t> remap(mesh.positions.size(), UINT32_MAX);
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    if (!keep(t / 3)) continue;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t v = mesh.indices[t + k];
      // Of the triangles (0,1,2) and (0,2,3), keeping only the second maps vertices 0, 2 and 3 to
      // 0, 1 and 2.
      if (remap[v] == UINT32_MAX) {
        remap[v] = static_cast<std::uint32_t>(out.positions.size());
        out.positions.push_back(mesh.positions[v]);
        out.normals.push_back(v < mesh.normals.size() ? mesh.normals[v] : Mesh::packNormal({0, 1, 0}));
        out.colors.push_back(v < mesh.colors.size() ? mesh.colors[v] : glm::u8vec4(255));
      }
      out.indices.push_back(remap[v]);
    }
  }
  out.cpuCopy = cpuCopy;
  // Worked out afresh from what was kept, so the bounds can be tighter than the source's.
  if (!out.positions.empty()) {
    out.boundsMin = out.boundsMax = out.positions.front();
    for (const glm::vec3& p : out.positions) {
      out.boundsMin = glm::min(out.boundsMin, p);
      out.boundsMax = glm::max(out.boundsMax, p);
    }
  }
  return std::make_shared<Mesh>(std::move(out));
}

std::shared_ptr<const Mesh> makeBox(glm::vec3 size, glm::vec4 color) { return MeshBuilder().box(size, color).build(); }

std::shared_ptr<const Mesh> makeCylinder(float radius, float length, int segments, glm::vec4 color) {
  return MeshBuilder().cylinder(radius, length, segments, color).build();
}

std::shared_ptr<const Mesh> makeSphere(float radius, int segments, int rings, glm::vec4 color) {
  return MeshBuilder().sphere(radius, segments, rings, color).build();
}

// One centre vertex and two per segment, with three triangles per segment. The vertices are
// shared, unlike those of face(), because all normals point up.
std::shared_ptr<const Mesh> makeSoftDisc(float radius, int segments, glm::vec4 color) {
  // A solid core and a ring that fades out: the shadow's edge is soft
  // without a texture. Both rings wind upward.
  segments = std::max(segments, 3);
  auto m = std::make_shared<Mesh>();
  // The colour is even out to 55 percent of the radius; from there the alpha is interpolated down
  // to zero at the rim.
  const float inner = radius * 0.55f;
  m->positions.emplace_back(0.0f);
  m->normals.push_back(Mesh::packNormal({0, 1, 0}));
  m->colors.push_back(Mesh::packColor(color));
  for (int i = 0; i < segments; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
    m->positions.push_back(dir * inner);
    m->positions.push_back(dir * radius);
    m->normals.insert(m->normals.end(), 2, Mesh::packNormal({0, 1, 0}));
    m->colors.push_back(Mesh::packColor(color));
    m->colors.push_back(Mesh::packColor(glm::vec4(glm::vec3(color), 0.0f)));
  }
  // Index of inner vertex i, its outer partner one further on: in(0) = 1 with outer 2, in(1) = 3
  // with outer 4. Vertex 0 is the centre.
  auto in = [](int i) { return static_cast<std::uint32_t>(1 + 2 * i); };
  for (int i = 0; i < segments; ++i) {
    const int j = (i + 1) % segments;
    // Angles grow from +Z toward +X, a positive turn about +Y: centre, this,
    // next winds upward, and so does inner, outer, outer-next, inner-next.
    m->indices.insert(m->indices.end(), {0u, in(i), in(j)});
    m->indices.insert(m->indices.end(), {in(i), in(i) + 1, in(j) + 1});
    m->indices.insert(m->indices.end(), {in(i), in(j) + 1, in(j)});
  }
  m->boundsMin = glm::vec3(-radius, 0.0f, -radius);
  m->boundsMax = glm::vec3(radius, 0.0f, radius);
  return m;
}

}  // namespace engine::render
