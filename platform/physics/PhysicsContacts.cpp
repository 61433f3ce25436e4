#include "platform/physics/PhysicsContacts.h"

#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ComponentCalls.h"

namespace rr::physics {

namespace {

// A collider's own object hears of its contacts, and so does its body's object when the
// collider sits on a child of the body.
template <class F>
void raise(Engine& engine, Collider& receiver, const char* what, const F& call) {
    GameObject& own = receiver.gameObject();
    RigidBody* body = receiver.attachedRigidBody();
    callComponents(engine, own, what, call);
    if (body && &body->gameObject() != &own) callComponents(engine, body->gameObject(), what, call);
}

bool isUnder(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

std::vector<ContactPoint> flipped(std::vector<ContactPoint> points) {
    for (ContactPoint& p : points) p.normal = -p.normal;
    return points;
}

}  // namespace

void ContactTracker::update(const std::vector<Touch>& touches) {
    // The pairs before and after, both in key order, walked side by side: a pair in both goes
    // on as it was, one only before came apart, one only after (or now of the other kind) is new.
    std::vector<Keyed> next;
    next.reserve(touches.size());
    std::vector<const Touch*> entered;
    std::vector<Pair> exited;
    size_t old = 0;
    for (const Touch& t : touches) {
        const auto key = std::make_pair(t.idA, t.idB);
        for (; old < pairs_.size() && pairs_[old].key < key; ++old) exited.push_back(std::move(pairs_[old].pair));
        if (old < pairs_.size() && pairs_[old].key == key && pairs_[old].pair.trigger == t.trigger) {
            next.push_back(std::move(pairs_[old++]));
            continue;
        }
        if (old < pairs_.size() && pairs_[old].key == key) exited.push_back(std::move(pairs_[old++].pair));
        next.push_back({key, Pair{t.a, t.b, t.trigger}});
        entered.push_back(&t);
    }
    for (; old < pairs_.size(); ++old) exited.push_back(std::move(pairs_[old].pair));
    // Callbacks may hide colliders, which ends their pairs in this new set.
    pairs_ = std::move(next);
    for (const Pair& p : exited) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;
        raiseExit(*a, *b, p.trigger);
        raiseExit(*b, *a, p.trigger);
    }
    for (const Touch* t : entered) raiseEnter(*t);
}

void ContactTracker::raiseEnter(const Touch& t) {
    const Ref<Collider> a = t.a, b = t.b;
    if (!a || !b) return;
    if (t.trigger) {
        raise(engine_, *a, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(*b); });
        if (a && b) raise(engine_, *b, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(*a); });
        return;
    }
    Collision forA{b.get(), b->attachedRigidBody(), t.velocityB - t.velocityA, t.points};
    raise(engine_, *a, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(forA); });
    if (!a || !b) return;
    Collision forB{a.get(), a->attachedRigidBody(), t.velocityA - t.velocityB, flipped(t.points)};
    raise(engine_, *b, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(forB); });
}

void ContactTracker::raiseExit(Collider& receiver, Collider& other, bool trigger) {
    if (trigger) {
        raise(engine_, receiver, "onTriggerExit", [&](Component& c) { c.onTriggerExit(other); });
        return;
    }
    Collision collision{&other, other.attachedRigidBody(), Vec3(0), {}};
    raise(engine_, receiver, "onCollisionExit", [&](Component& c) { c.onCollisionExit(collision); });
}

void ContactTracker::colliderLeft(const Collider& collider) {
    std::erase_if(pairs_, [&](const Keyed& k) {
        const Pair& p = k.pair;
        const bool isA = p.a.get() == &collider;
        if (!isA && p.b.get() != &collider) return false;
        departures_.push_back({isA ? p.b : p.a, isA ? p.a : p.b, p.trigger});
        return true;
    });
}

void ContactTracker::flush() {
    // Exits raised by these callbacks wait for the next flush.
    const std::vector<Departure> due = std::move(departures_);
    departures_.clear();
    for (const Departure& d : due) {
        Collider* survivor = d.survivor.get();
        Collider* departed = d.departed.get();
        if (!survivor || !departed || !survivor->isActiveAndEnabled()) continue;
        raiseExit(*survivor, *departed, d.trigger);
    }
}

bool ContactTracker::touching(const GameObject& a, const GameObject& b) const {
    for (const auto& [key, p] : pairs_) {
        const Collider* x = p.a.get();
        const Collider* y = p.b.get();
        if (!x || !y) continue;
        if ((isUnder(&x->gameObject(), a) && isUnder(&y->gameObject(), b)) ||
            (isUnder(&x->gameObject(), b) && isUnder(&y->gameObject(), a)))
            return true;
    }
    return false;
}

}  // namespace rr::physics
