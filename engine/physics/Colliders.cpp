#include "engine/physics/Colliders.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldState.h"

namespace engine::physics {

namespace {

// Below this a side is a modelling slip; Bullet would divide by it.
constexpr float kMinHalfExtent = 1e-4f;

// The triangles a mesh shape reads, kept alive as long as the shape: the
// collider's own at a scale of one, a scaled copy of its vertices otherwise.
struct MeshStorage {
  MeshStorage(std::shared_ptr<const MeshCollider::Triangles> t, glm::vec3 scale) : source(std::move(t)) {
    const glm::vec3* v = source->vertices.data();
    if (scale != glm::vec3(1.0f)) {
      scaled.reserve(source->vertices.size());
      for (const glm::vec3& p : source->vertices) scaled.push_back(p * scale);
      v = scaled.data();
    }
    btIndexedMesh m;
    m.m_numTriangles = static_cast<int>(source->indices.size() / 3);
    // Bullet only reads through these (nothing here refits the tree).
    m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(source->indices.data());
    m.m_triangleIndexStride = 3 * static_cast<int>(sizeof(std::uint32_t));
    m.m_numVertices = static_cast<int>(source->vertices.size());
    m.m_vertexBase = reinterpret_cast<const unsigned char*>(v);
    m.m_vertexStride = static_cast<int>(sizeof(glm::vec3));
    m.m_indexType = PHY_INTEGER;
    m.m_vertexType = PHY_FLOAT;
    array.addIndexedMesh(m, PHY_INTEGER);
  }
  std::shared_ptr<const MeshCollider::Triangles> source;
  std::vector<glm::vec3> scaled;
  btTriangleIndexVertexArray array;
};
static_assert(sizeof(glm::vec3) == 3 * sizeof(float) && sizeof(std::uint32_t) == sizeof(int));

// A triangle mesh shape that owns its triangles (the storage is built first, and goes last).
class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
 public:
  OwnedMeshShape(std::shared_ptr<const MeshCollider::Triangles> t, glm::vec3 scale)
      : MeshStorage(std::move(t), scale), btBvhTriangleMeshShape(&array, true) {}
};

glm::vec3 worldScaleOf(const Component& c) { return detail::worldScale(c.transform()); }

}  // namespace

// Out of line, where the state type is complete.
Collider::Collider() = default;

Collider::Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger), center(o.center) {}

Collider::~Collider() {
  if (state_ && state_->world) state_->world->leave(*this);
}

void Collider::OnEnable() { detail::WorldState::of(gameObject().scene()).join(*this); }

void Collider::OnDisable() {
  if (state_ && state_->world) state_->world->leave(*this);
}

void Collider::transformMoved(bool reparented) {
  if (state_ && state_->world) state_->world->moved(*this, reparented);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (GameObject* g = &gameObject(); g; g = g->parent())
    if (auto* rb = g->getComponent<Rigidbody>()) return rb;
  return nullptr;
}

// Hands a made shape over to the world.
std::unique_ptr<detail::Shape> handOver(btCollisionShape* shape) {
  return std::make_unique<detail::Shape>(detail::Shape{std::unique_ptr<btCollisionShape>(shape)});
}

std::unique_ptr<detail::Shape> BoxCollider::createShape() const {
  const glm::vec3 half = glm::max(glm::abs(size * worldScaleOf(*this)) * 0.5f, glm::vec3(kMinHalfExtent));
  auto* box = new btBoxShape(detail::toBt(half));
  // Bullet keeps a box's margin inside it; a thin track piece needs one well
  // under its thickness, or its faces would round off into the margin.
  const float thinnest = std::min({half.x, half.y, half.z});
  box->setMargin(std::min<btScalar>(box->getMargin(), 0.2f * thinnest));
  return handOver(box);
}

std::unique_ptr<detail::Shape> SphereCollider::createShape() const {
  const glm::vec3 s = worldScaleOf(*this);
  return handOver(new btSphereShape(std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), kMinHalfExtent)));
}

void MeshCollider::OnEnable() {
  if (!vertices.empty() || !indices.empty()) {
    DebugLog& log = engine().log();
    const std::string who = "MeshCollider on \"" + gameObject().name() + "\": ";
    if (indices.size() % 3 != 0)
      log.write(who + std::to_string(indices.size()) + " indices is not a whole number of triangles; the rest is dropped");
    indices.resize(indices.size() / 3 * 3);
    // Triangles naming vertices the mesh lacks are dropped in place, keeping the order of the rest.
    std::size_t kept = 0;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
      const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
      if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
      indices[kept++] = a;
      indices[kept++] = b;
      indices[kept++] = c;
    }
    const std::size_t outside = (indices.size() - kept) / 3;
    if (outside > 0) log.write(who + std::to_string(outside) + " triangles name vertices it does not have; dropped");
    indices.resize(kept);
    auto t = std::make_shared<Triangles>();
    t->vertices = std::move(vertices);
    t->indices = std::move(indices);
    t->vertices.shrink_to_fit();
    t->indices.shrink_to_fit();
    // Moved-from vectors are left valid but unspecified: make them empty.
    std::vector<glm::vec3>().swap(vertices);
    std::vector<std::uint32_t>().swap(indices);
    taken_ = std::move(t);
  }
  Collider::OnEnable();
}

std::unique_ptr<detail::Shape> MeshCollider::createShape() const {
  if (!taken_ || taken_->indices.empty()) {
    engine().log().write("MeshCollider on \"" + gameObject().name() + "\": no triangles; it collides with nothing");
    return nullptr;
  }
  // The scale goes into the vertices: Bullet's mesh shapes share their triangles, not their size.
  return handOver(new OwnedMeshShape(taken_, worldScaleOf(*this)));
}

}  // namespace engine::physics
