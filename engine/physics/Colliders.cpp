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

// The triangles a mesh shape reads, kept alive as long as the shape.
struct MeshStorage {
  MeshStorage(std::vector<btScalar> v, std::vector<int> i)
      : vertices(std::move(v)),
        indices(std::move(i)),
        array(static_cast<int>(indices.size() / 3), indices.data(), 3 * static_cast<int>(sizeof(int)),
              static_cast<int>(vertices.size() / 3), vertices.data(), 3 * static_cast<int>(sizeof(btScalar))) {}
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
};

// A triangle mesh shape that owns its triangles (the storage is built first, and goes last).
class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
 public:
  OwnedMeshShape(std::vector<btScalar> v, std::vector<int> i)
      : MeshStorage(std::move(v), std::move(i)), btBvhTriangleMeshShape(&array, true) {}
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

std::unique_ptr<detail::Shape> MeshCollider::createShape() const {
  DebugLog& log = engine().log();
  const std::string who = "MeshCollider on \"" + gameObject().name() + "\": ";
  if (indices.size() % 3 != 0)
    log.write(who + std::to_string(indices.size()) + " indices is not a whole number of triangles; the rest is dropped");

  // The scale goes into the vertices: Bullet's mesh shapes share their triangles, not their size.
  const glm::vec3 s = worldScaleOf(*this);
  std::vector<btScalar> v;
  v.reserve(vertices.size() * 3);
  for (const glm::vec3& p : vertices) {
    const glm::vec3 q = p * s;
    v.insert(v.end(), {q.x, q.y, q.z});
  }
  std::vector<int> idx;
  idx.reserve(indices.size());
  std::size_t outside = 0;
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
      ++outside;
      continue;
    }
    idx.insert(idx.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
  }
  if (outside > 0) log.write(who + std::to_string(outside) + " triangles name vertices it does not have; dropped");
  if (idx.empty()) {
    log.write(who + "no triangles; it collides with nothing");
    return nullptr;
  }
  return handOver(new OwnedMeshShape(std::move(v), std::move(idx)));
}

}  // namespace engine::physics
