// The world's per-substep bookkeeping over what can move only. A level holds
// thousands of pieces of fixed scenery (deck, rails, pillars, failure zones)
// and one jeep; Bullet's own walks of every object each substep grew with the
// level and cost the long levels a good part of their frame.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

#include "engine/physics/internal/WorldState.h"

namespace engine::physics::detail {
namespace {

// Fixed scenery: a collider's own object (never a body, whatever its mass).
bool isScenery(const btCollisionObject& o) {
  return o.getUserIndex() == kSolidCollider || o.getUserIndex() == kTriggerCollider;
}

}  // namespace

void SweptWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  noteJoinedOrLeft(*object);
  if (!isScenery(*object)) {
    movers_.push_back(object);
    return;
  }
  // What Bullet's walk would leave on it at every substep, once: outside
  // every island, never a solver body, no swept hit.
  object->setIslandTag(-1);
  object->setCompanionId(-2);
  object->setHitFraction(1.0f);
}

void SweptWorld::removeCollisionObject(btCollisionObject* object) {
  std::erase(movers_, object);
  std::erase(awake_, object);
  btDiscreteDynamicsWorld::removeCollisionObject(object);
  noteJoinedOrLeft(*object);
}

void SweptWorld::removeRigidBody(btRigidBody* body) {
  // Bullet's own removeCollisionObject takes rigid bodies out through here.
  std::erase(movers_, body);
  std::erase(awake_, body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
  noteJoinedOrLeft(*body);
}

void SweptWorld::noteAwake(btCollisionObject* object) {
  if (std::find(awake_.begin(), awake_.end(), object) == awake_.end()) awake_.push_back(object);
}

void SweptWorld::orderMovers() {
  ordered_.assign(movers_.begin(), movers_.end());
  std::sort(ordered_.begin(), ordered_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
}

void SweptWorld::updateAabbs() {
  if (getForceUpdateAllAabbs()) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  // Scenery that went back to sleep is left alone again, as Bullet would.
  std::erase_if(awake_, [](const btCollisionObject* o) { return !o->isActive(); });
  orderMovers();
  ordered_.insert(ordered_.end(), awake_.begin(), awake_.end());
  // The world's order: a refreshed bound can make a new pair at once, and
  // the pairs' order is the order the solver meets them in.
  std::sort(ordered_.begin(), ordered_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
  for (btCollisionObject* o : ordered_)
    if (o->isActive()) updateSingleAabb(o);
}

void SweptWorld::calculateSimulationIslands() {
  btSimulationIslandManager& islands = *getSimulationIslandManager();
  btUnionFind& find = islands.getUnionFind();
  orderMovers();
  // Each free-moving body gets the number Bullet would give it: its rank
  // among them in the world's order. Kinematic bodies join no island.
  int count = 0;
  for (btCollisionObject* o : ordered_) {
    if (!o->isStaticOrKinematicObject()) o->setIslandTag(count++);
    o->setCompanionId(-1);
    o->setHitFraction(1.0f);
  }
  islands.initUnionFind(count);
  islands.findUnions(getDispatcher(), this);

  // Bodies joined by a predicted contact or a constraint share an island too.
  const auto unite = [&find](const btCollisionObject* a, const btCollisionObject* b) {
    if (a && b && !a->isStaticOrKinematicObject() && !b->isStaticOrKinematicObject())
      find.unite(a->getIslandTag(), b->getIslandTag());
  };
  for (int i = 0; i < m_predictiveManifolds.size(); ++i)
    unite(m_predictiveManifolds[i]->getBody0(), m_predictiveManifolds[i]->getBody1());
  for (int i = 0; i < m_constraints.size(); ++i) {
    const btTypedConstraint* c = m_constraints[i];
    if (c->isEnabled()) unite(&c->getRigidBodyA(), &c->getRigidBodyB());
  }

  // Each body's island, and where in the world's array the island code finds it.
  int index = 0;
  for (btCollisionObject* o : ordered_) {
    if (!o->isStaticOrKinematicObject()) {
      o->setIslandTag(find.find(index));
      find.getElement(index).m_sz = o->getWorldArrayIndex();
      o->setCompanionId(-1);
      ++index;
    } else {
      o->setIslandTag(-1);
      o->setCompanionId(-2);
    }
  }
}

void SweptWorld::saveKinematicState(btScalar timeStep) {
  // Only kinematic bodies have a pose to turn into a velocity; none is scenery.
  orderMovers();
  for (btCollisionObject* o : ordered_) {
    btRigidBody* body = btRigidBody::upcast(o);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
  }
}

}  // namespace engine::physics::detail
