/*
 * Walks the contact manifolds the physics world holds after its latest step and counts the close
 * points on the jeep's own body.
 */
#include "tests/content/autopilot/ChassisContacts.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletAccess.h"

namespace autopilottest {

int chassisContacts(engine::GameObject& jeep) {
  auto* body = jeep.getComponent<engine::physics::Rigidbody>();
  // Zero here reads the same as a chassis clear of the deck.
  if (!body) return 0;
  const btRigidBody* chassis = engine::physics::bullet::bodyOf(*body);
  btDispatcher* d = engine::physics::bullet::worldOf(jeep.scene().extension<engine::physics::PhysicsWorld>()).getDispatcher();
  int n = 0;
  for (int i = 0; i < d->getNumManifolds(); ++i) {
    const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
    if (m->getBody0() != chassis && m->getBody1() != chassis) continue;
    const btCollisionObject* other = m->getBody0() == chassis ? m->getBody1() : m->getBody0();
    if (other->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) continue;
    // Bullet keeps points whose surfaces are still slightly apart, and overlap is negative: -0.01
    // and 0.01 count, 0.03 does not.
    for (int k = 0; k < m->getNumContacts(); ++k) n += m->getContactPoint(k).getDistance() < 0.02f ? 1 : 0;
  }
  return n;
}

}  // namespace autopilottest
