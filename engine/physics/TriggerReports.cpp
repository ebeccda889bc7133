// Trigger contacts: gathered from Bullet's manifolds after every substep,
// reported after the whole step, one enter per (trigger, collider) pair.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/internal/WorldState.h"

namespace engine::physics::detail {

namespace {

// Still there to be told about a contact: shown, in a live scene, not on its way out.
bool present(const GameObject& g) { return g.activeInHierarchy() && !g.destroyPending() && g.scene().live(); }

// OnTriggerEnter on every active and enabled component of the receiver. A
// handler may hide or destroy either object or switch components off, so each
// call checks again that both are still there.
void notify(const Ref<GameObject>& receiver, const Ref<GameObject>& other) {
  GameObject* r = receiver.get();
  if (!r) return;
  std::vector<Ref<Component>> components;
  components.reserve(r->components().size());
  for (const auto& c : r->components()) components.emplace_back(c.get());
  for (const Ref<Component>& ref : components) {
    GameObject* rr = receiver.get();
    GameObject* oo = other.get();
    if (!rr || !oo || !present(*rr) || !present(*oo)) return;
    Component* c = ref.get();
    if (c && c->isActiveAndEnabled()) c->OnTriggerEnter(*oo);
  }
}

}  // namespace

Collider* WorldState::colliderOf(const btCollisionObject* object, int childIndex) const {
  if (object->getUserIndex() != kBody) return static_cast<Collider*>(object->getUserPointer());
  const BodyState& st = *static_cast<Rigidbody*>(object->getUserPointer())->state_;
  if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < st.childOwners.size()) return st.childOwners[childIndex];
  return st.childOwners.empty() ? nullptr : st.childOwners.front();
}

void WorldState::collectOverlaps() {
  const int count = dispatcher_.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    const bool triggerA = a->getUserIndex() == kTriggerCollider;
    const bool triggerB = b->getUserIndex() == kTriggerCollider;
    if (triggerA == triggerB) continue;
    int touching = -1;
    for (int j = 0; j < m->getNumContacts() && touching < 0; ++j)
      if (m->getContactPoint(j).getDistance() <= 0.0f) touching = j;
    if (touching < 0) continue;

    const btManifoldPoint& p = m->getContactPoint(touching);
    const btCollisionObject* other = triggerA ? b : a;
    auto* trigger = static_cast<Collider*>((triggerA ? a : b)->getUserPointer());
    if (other->getUserIndex() == kBody && trigger->state_->body.get() == other->getUserPointer())
      continue;  // a sensor riding on the body it touches
    Collider* o = colliderOf(other, triggerA ? p.m_index1 : p.m_index0);
    if (!o) continue;
    const Overlap ov{trigger, o};
    if (std::find(found_.begin(), found_.end(), ov) == found_.end()) found_.push_back(ov);
  }
}

void WorldState::reportEnters() {
  std::vector<Overlap> now;
  now.swap(found_);
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> enters;
  for (const Overlap& ov : now)
    if (!std::binary_search(overlapping_.begin(), overlapping_.end(), ov)) enters.emplace_back(ov.trigger, ov.other);
  std::sort(now.begin(), now.end());
  overlapping_ = std::move(now);

  auto inWorld = [this](const Collider* c) {
    return c && c->state_ && c->state_->world == this && c->state_->mode != ColliderState::Mode::Waiting &&
           c->isActiveAndEnabled() && present(c->gameObject());
  };
  for (const auto& [triggerRef, otherRef] : enters) {
    // An earlier report may have switched either side off or sent it away.
    Collider* t = triggerRef.get();
    Collider* o = otherRef.get();
    if (!inWorld(t) || !inWorld(o)) continue;
    const Ref<GameObject> tObj(t->gameObject());
    const Ref<GameObject> oObj(o->gameObject());
    Rigidbody* tb = t->attachedRigidbody();
    Rigidbody* ob = o->attachedRigidbody();
    Ref<GameObject> receivers[4] = {tObj, tb ? Ref<GameObject>(tb->gameObject()) : Ref<GameObject>(), oObj,
                                    ob ? Ref<GameObject>(ob->gameObject()) : Ref<GameObject>()};
    const Ref<GameObject> counterparts[4] = {oObj, oObj, tObj, tObj};
    for (int i = 0; i < 4; ++i) {
      GameObject* r = receivers[i].get();
      if (!r) continue;
      bool already = false;
      for (int k = 0; k < i; ++k) already = already || receivers[k].get() == r;
      if (!already) notify(receivers[i], counterparts[i]);
    }
  }
}

}  // namespace engine::physics::detail
