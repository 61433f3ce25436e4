/*
 * Decides which pairs of Bullet objects may collide, sets up the Bullet world and keeps the tables
 * of colliders and bodies behind it. Adding a component only makes an entry; a collider gets an
 * object of its own in attachOwn. That object carries a pointer back to its entry, which the pair
 * filter reads. Removal runs the other way: out of the Bullet world first, then out of the table,
 * since the entry owns the Bullet object.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/components/RigidBody.h"
#include "platform/physics/PhysicsConvert.h"

namespace rr::physics {

namespace {

struct Side {
    BodyKind kind;
    bool trigger;
    const BodyEntry* body;
};

// The user index says which entry type the pointer holds, so both must be set before an object
// joins the world. A collider with no body gives a null body.
Side sideOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag) {
        const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
        return {b->kind, false, b};
    }
    const auto* c = static_cast<const ColliderEntry*>(o->getUserPointer());
    return {c->kind, c->trigger, c->owner};
}

}  // namespace

// The null test keeps two colliders without bodies from counting as one body's. A kinematic and a
// static solid give false, but true once either is a trigger.
bool World::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const Side a = sideOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Side b = sideOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.kind != BodyKind::Static || b.kind != BodyKind::Static;
    return a.kind == BodyKind::Dynamic || b.kind == BodyKind::Dynamic;
}

World::World(Log& log) : log_(log) {
    // Bullet's default pools (4,096 contact manifolds and as many pair algorithms, 4.4 MB) are
    // written through when made: most of a short run's start-up. A level keeps far fewer pairs
    // at once; beyond the pools, Bullet takes them from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    // Takes the place of Bullet's own group and mask test for pairs.
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Colliders at rest sleep and keep their bounds (World::rest).
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(toBt(gravity_));
}

// The tables are destroyed before world_, being declared after it, so their Bullet objects must
// leave it here while it still exists.
World::~World() {
    bodies_.forEach([this](BodyEntry& b) { removeFromWorld(b); });
    colliders_.forEach([this](ColliderEntry& c) { removeObject(c); });
}

void World::setGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
}

// ---- entries ---------------------------------------------------------------------------------

void World::addCollider(Collider& collider) {
    if (ColliderEntry* e = colliders_.add(&collider, nextId_)) {
        e->collider = &collider;
        e->transform = &collider.transform();
        ++nextId_;
    }
}

void World::removeCollider(Collider& collider) {
    if (ColliderEntry* e = colliders_.find(&collider)) detach(*e);
    colliders_.erase(&collider);
}

uint64_t World::idOf(const Collider& collider) const {
    const ColliderEntry* e = colliders_.find(&collider);
    // Ids start at 1, so 0 is free to mean no entry.
    return e ? e->id : 0;
}

void World::addBody(RigidBody& body) {
    if (BodyEntry* b = bodies_.add(&body, nextId_)) {
        b->body = &body;
        ++nextId_;
        ++bodiesVersion_;
    }
}

void World::removeBody(RigidBody& body) {
    BodyEntry* b = bodies_.find(&body);
    if (!b) return;
    removeFromWorld(*b);
    // Its colliders stay and find their place again at the next step.
    colliders_.forEach([this, b](ColliderEntry& c) {
        // Matches the body's triggers as well as its compound's children; owner would dangle after
        // the erase below.
        if (c.owner != b) return;
        removeObject(c);
        c.mode = ColliderEntry::Mode::Pending;
        c.owner = nullptr;
    });
    bodies_.erase(&body);
    ++bodiesVersion_;
}

BodyEntry* World::bodyEntry(const RigidBody* body) const { return body ? bodies_.find(body) : nullptr; }

btRigidBody* World::bulletBody(const RigidBody& body) const {
    const BodyEntry* b = bodyEntry(&body);
    return b ? b->rb.get() : nullptr;
}

void World::removeFromWorld(BodyEntry& b) {
    if (b.rb && b.rb->isInWorld()) world_->removeRigidBody(b.rb.get());
}

void World::detach(ColliderEntry& e) {
    removeObject(e);
    // A trigger can have an owner too, but it is in Own mode and not among the body's children.
    if (e.mode == ColliderEntry::Mode::Child && e.owner) {
        BodyEntry& b = *e.owner;
        std::erase(b.children, &e);
        // At once: the compound points at this collider's shape, which may go next.
        rebuildBody(b);
    }
    e.mode = ColliderEntry::Mode::Pending;
    e.owner = nullptr;
}

void World::attachOwn(ColliderEntry& e) {
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.built.shape.get());
    // Set before addCollisionObject, which may already ask the pair filter about this object.
    e.object->setUserPointer(&e);
    e.object->setUserIndex(kColliderTag);
    if (e.trigger) e.object->setCollisionFlags(e.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    const btTransform pose = shapePose(e.collider->transform(), e.collider->center);
    e.object->setWorldTransform(pose);
    e.object->setInterpolationWorldTransform(pose);
    world_->addCollisionObject(e.object.get(), kGroup, kMask);
    // Bullet refreshes only active objects' bounds here, so this one must not fall asleep by
    // itself.
    e.object->forceActivationState(DISABLE_DEACTIVATION);
    e.mode = ColliderEntry::Mode::Own;
    e.posed = false;
    e.boundsSet = false;
}


}  // namespace rr::physics
