#include "platform/physics/PhysicsWorld.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/components/RigidBody.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsConvert.h"

namespace rr::physics {

namespace {

int depthOf(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

bool validMesh(const ColliderShape& s) {
    if (!s.vertices || !s.triangles || s.triangles->empty() || s.triangles->size() % 3 != 0) return false;
    return std::all_of(s.triangles->begin(), s.triangles->end(),
                       [&](int i) { return i >= 0 && static_cast<size_t>(i) < s.vertices->size(); });
}

const btVector3 kZero(0, 0, 0);

// Whether a collider's shape sits right on its body (`toBody` undoes the body's pose).
bool atBody(const btTransform& toBody, const ColliderEntry& c) {
    const btTransform local = toBody * shapePose(c.collider->transform(), c.collider->center);
    return local.getOrigin().length2() < 1e-10f && std::abs(std::abs(local.getRotation().w()) - 1) < 1e-6f;
}


}  // namespace

void World::rebuildBody(BodyEntry& b) {
    removeFromWorld(b);
    const Transform& t = b.body->transform();
    std::sort(b.children.begin(), b.children.end(), [](auto* x, auto* y) { return x->id < y->id; });
    const btTransform pose = poseOf(t);
    const btTransform toBody = pose.inverse();
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    if (b.children.size() == 1 && atBody(toBody, *b.children[0])) {
        shape = b.children[0]->built.shape.get();
    } else {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
        for (ColliderEntry* c : b.children)
            compound->addChildShape(toBody * shapePose(c->collider->transform(), c->collider->center), c->built.shape.get());
        shape = compound.get();
    }
    const bool kinematic = b.kind == BodyKind::Kinematic;
    btVector3 inertia = kZero;
    if (!kinematic && !b.children.empty()) shape->calculateLocalInertia(b.mass, inertia);
    // A body with nothing to measure spins like a ball of one metre.
    if (!kinematic && inertia.isZero()) inertia = btVector3(1, 1, 1) * (0.4f * b.mass);
    auto motion = std::make_unique<btDefaultMotionState>(pose);
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : b.mass, motion.get(), shape, inertia);
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setUserPointer(&b);
    rb->setUserIndex(kBodyTag);
    int flags = rb->getCollisionFlags();
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb->setCollisionFlags(flags);
    b.rb.reset();
    b.motion.reset();
    b.compound = std::move(compound);
    b.motion = std::move(motion);
    b.rb = std::move(rb);
    world_->addRigidBody(b.rb.get(), kGroup, kMask);
    b.rb->forceActivationState(DISABLE_DEACTIVATION);
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();
    b.dirty = false;
}

void World::syncCollider(ColliderEntry& e, uint64_t structureVersion) {
    const Collider& c = *e.collider;
    if (e.lookedStructure == structureVersion && e.bodiesAt == bodiesVersion_ && e.built.shape &&
        c.isTrigger == e.trigger && (e.owner ? e.owner->kind : BodyKind::Static) == e.kind && c.shapeStill(e.shapeKey)) {
        // The version was taken with the world placement read, so the same one means the same
        // scale; one that moved (a collider riding its body) only needs the scale compared.
        const Transform& t = c.transform();
        if (e.lookedPose == t.version()) return;
        if (t.lossyScale() == e.scaleKey) {
            e.lookedPose = t.version();
            return;
        }
    }
    lookAgain(e, structureVersion);
}

void World::lookAgain(ColliderEntry& e, uint64_t structureVersion) {
    Collider& c = *e.collider;
    const Transform& t = c.transform();
    RigidBody* body = c.attachedRigidBody();
    if (body != e.bodyLooked || e.bodiesAt != bodiesVersion_) {
        e.bodyLooked = body;
        e.bodiesAt = bodiesVersion_;
        e.bodyFound = bodyEntry(body);
    }
    BodyEntry* owner = e.bodyFound;
    const ColliderShape shape = c.shape();
    const Vec3 scale = t.lossyScale();
    e.lookedStructure = structureVersion;
    e.lookedPose = t.version();
    const bool trigger = c.isTrigger;
    using Mode = ColliderEntry::Mode;
    const bool mesh = shape.kind == ColliderShape::Kind::Mesh;
    const Mode want = mesh && (owner || trigger || !validMesh(shape)) ? Mode::Skipped
                      : (trigger || !owner)                           ? Mode::Own
                                                                      : Mode::Child;
    const BodyKind kind = owner ? owner->kind : BodyKind::Static;
    const bool shapeChanged = !(shape == e.shapeKey) || scale != e.scaleKey || !e.built.shape;
    if (want == e.mode && owner == e.owner && trigger == e.trigger && !shapeChanged) {
        if (kind != e.kind && e.object) {
            // The pair rules read the kind when a pair forms; entering the world again re-reads it.
            e.kind = kind;
            if (e.parked) unpark(e);
            world_->removeCollisionObject(e.object.get());
            world_->addCollisionObject(e.object.get(), kGroup, kMask);
            e.boundsSet = false;
        }
        e.kind = kind;
        return;
    }
    if (e.mode != Mode::Pending) detach(e);
    e.owner = owner;
    e.kind = kind;
    e.trigger = trigger;
    if (want == Mode::Skipped) {
        if (!e.warned)
            log_.warning(fmt::format("MeshCollider on \"{}\" is left out: {}", c.gameObject().path(),
                                     owner     ? "a mesh cannot move with a rigid body"
                                     : trigger ? "a mesh cannot be a trigger"
                                               : "it has no valid triangles"));
        e.warned = true;
        e.mode = Mode::Skipped;
        return;
    }
    if (shapeChanged) {
        if (e.built.shape) retired_.push_back(std::move(e.built));
        e.built = buildShape(shape, scale);
        e.shapeKey = shape;
        e.scaleKey = scale;
    }
    if (want == Mode::Own) {
        attachOwn(e);
    } else {
        e.mode = Mode::Child;
        owner->children.push_back(&e);
        owner->dirty = true;
    }
}

void World::syncBodyPose(BodyEntry& b) {
    RigidBody& body = *b.body;
    Transform& t = body.transform();
    const RigidBody::Pending pending = body.takePending();
    if (pending.position) t.setPosition(*pending.position);
    if (pending.rotation) t.setRotation(*pending.rotation);
    btTransform pose = poseOf(t);
    if (!b.compound && !b.children.empty() && !atBody(pose.inverse(), *b.children[0])) {
        // The lone collider moved off the body: from now on it needs a compound.
        rebuildBody(b);
        pose = poseOf(t);
    }
    if (b.compound) {
        const btTransform toBody = pose.inverse();
        bool moved = false;
        for (int i = 0; i < static_cast<int>(b.children.size()); ++i) {
            const Collider& c = *b.children[i]->collider;
            const btTransform local = toBody * shapePose(c.transform(), c.center);
            if (local == b.compound->getChildTransform(i)) continue;
            b.compound->updateChildTransform(i, local, false);
            moved = true;
        }
        if (moved) b.compound->recalculateLocalAabb();
    }
    if (b.kind == BodyKind::Kinematic) {
        // The step reads the motion state and works out the velocity that pushes others.
        b.motion->setWorldTransform(pose);
        b.rb->setWorldTransform(pose);
        return;
    }
    if (t.position() != b.writtenPosition || t.rotation() != b.writtenRotation) {
        b.rb->setWorldTransform(pose);
        b.rb->setInterpolationWorldTransform(pose);
        b.motion->setWorldTransform(pose);
    }
    b.rb->setAngularFactor(body.freezeRotation ? 0.0f : 1.0f);
    b.rb->setLinearVelocity(toBt(body.velocity));
    b.rb->setAngularVelocity(body.freezeRotation ? kZero : toBt(body.angularVelocity));
    b.rb->setDamping(std::clamp(body.drag, 0.0f, 1.0f), std::clamp(body.angularDrag, 0.0f, 1.0f));
    b.rb->setGravity(body.useGravity ? toBt(gravity_) : kZero);
    if (pending.force != Vec3(0)) b.rb->applyCentralForce(toBt(pending.force));
}

void World::sync(uint64_t structureVersion) {
    syncedStructure_ = structureVersion;
    colliders_.compact();
    bodies_.compact();
    bodies_.forEach([](BodyEntry& b) {
        RigidBody& body = *b.body;
        const BodyKind kind = body.isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
        const float mass = std::max(body.mass, 1e-3f);
        if (kind == b.kind && mass == b.mass && b.rb) return;
        // Made kinematic, the body stops where it is.
        if (kind == BodyKind::Kinematic && b.kind != kind) body.stop();
        b.kind = kind;
        b.mass = mass;
        b.dirty = true;
    });
    // A new structure may give a parked collider a body: every one takes the full look again.
    const bool wakeAll = structureVersion != parkedStructure_ || bodiesVersion_ != parkedBodies_;
    parkedStructure_ = structureVersion;
    parkedBodies_ = bodiesVersion_;
    unsigned stillAtRest = 0;
    awake_.clear();
    colliders_.forEach([this, structureVersion, wakeAll, &stillAtRest](ColliderEntry& c) {
        if (c.parked) {
            if (!wakeAll && stillParked(c)) {
                ++stillAtRest;
                return;
            }
            unpark(c);
        }
        syncCollider(c, structureVersion);
        awake_.push_back(&c);
    });
    // What resting each of them again would have counted (World::rest).
    broadphase_->m_updates_call += stillAtRest;
    bodies_.forEach([this](BodyEntry& b) {
        if (b.dirty) rebuildBody(b);
        syncBodyPose(b);
    });
    for (ColliderEntry* c : awake_)
        if (c->object) syncOwnPose(*c);
    retired_.clear();
}

void World::syncOwnPose(ColliderEntry& e) {
    const Collider& c = *e.collider;
    const Transform& t = c.transform();
    bool moved = false;
    // Unmoved since the last step: its pose is what Bullet has.
    if (!e.posed || t.version() != e.poseVersion || c.center != e.poseCenter) {
        e.posed = true;
        e.poseVersion = t.version();
        e.poseCenter = c.center;
        const btTransform pose = shapePose(t, c.center);
        if (pose != e.object->getWorldTransform()) {
            e.object->setWorldTransform(pose);
            e.object->setInterpolationWorldTransform(pose);
            moved = true;
        }
    }
    if (e.kind == BodyKind::Static && !moved && e.boundsSet) {
        rest(e);
    } else {
        // New, moved, or moving with a body: Bullet works its bounds out at the next step.
        if (e.object->getActivationState() != DISABLE_DEACTIVATION) e.object->forceActivationState(DISABLE_DEACTIVATION);
        e.boundsSet = true;
    }
}

// A collider without a body that has not moved since Bullet last worked out its bounds keeps
// them: it sleeps, so Bullet's step passes it over, which is most of the cost of a still level.
// Every pair it can make has a body on the other side, awake, so its contacts are the same.
//
// Bullet's broadphase moves a proxy that went two steps without an update of its bounds from its
// tree of moving objects into its tree of still ones, which would reshape both trees and so the
// order in which pairs and ray hits come. An update that finds the bounds unchanged does nothing
// else than put the proxy in the current stage's list (and count the call). So a resting proxy
// is parked instead: taken off the stage lists, where the broadphase never finds it to move, and
// left out of the per-step passes until it changes (stillParked). The other proxies' lists keep
// their order, so Bullet's trees stay exactly as updates of every resting proxy would leave them.
void World::rest(ColliderEntry& e) {
    if (e.object->getActivationState() != ISLAND_SLEEPING) e.object->forceActivationState(ISLAND_SLEEPING);
    auto* proxy = static_cast<btDbvtProxy*>(e.object->getBroadphaseHandle());
    btDbvtBroadphase& bp = *broadphase_;
    if (proxy->stage == btDbvtBroadphase::STAGECOUNT) {
        world_->updateSingleAabb(e.object.get());  // among the still ones after all: as Bullet would
        return;
    }
    ++bp.m_updates_call;
    btDbvtProxy*& from = bp.m_stageRoots[proxy->stage];
    if (proxy->links[0]) proxy->links[0]->links[1] = proxy->links[1];
    else from = proxy->links[1];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
    proxy->links[0] = proxy->links[1] = nullptr;
    e.parked = true;
}

// Whether a parked collider is as it was parked; the structure and the bodies are checked once
// for all of them. Bit for bit: a centre or size that is NaN never parks (its pose never compares
// equal), and one that only turned from -0 to 0 takes the full look.
bool World::stillParked(const ColliderEntry& e) const {
    const Collider& c = *e.collider;
    return e.transform->version() == e.poseVersion && c.isTrigger == e.trigger && sameBits(c.center, e.poseCenter) &&
           c.shapeStill(e.shapeKey);
}

// Back in the current stage's list, where updating it every step would have kept it.
void World::unpark(ColliderEntry& e) {
    auto* proxy = static_cast<btDbvtProxy*>(e.object->getBroadphaseHandle());
    btDbvtBroadphase& bp = *broadphase_;
    btDbvtProxy*& to = bp.m_stageRoots[bp.m_stageCurrent];
    proxy->links[0] = nullptr;
    proxy->links[1] = to;
    if (to) to->links[0] = proxy;
    to = proxy;
    proxy->stage = bp.m_stageCurrent;
    e.parked = false;
}

void World::removeObject(ColliderEntry& e) {
    if (!e.object) return;
    if (e.parked) unpark(e);
    world_->removeCollisionObject(e.object.get());
    e.object.reset();
}

void World::refreshBounds() { world_->updateAabbs(); }

void World::step(float dt) {
    bodies_.forEach([](BodyEntry& b) { b.velocityBefore = toVec3(b.rb->getLinearVelocity()); });
    world_->stepSimulation(dt, 0);
}

void World::writeBack() {
    // Parents first: moving a parent carries its children, whose own poses then land on top.
    // The order holds while the hierarchy and the set of bodies do.
    if (writeOrderStructure_ != syncedStructure_ || writeOrderBodies_ != bodiesVersion_) {
        writeOrderStructure_ = syncedStructure_;
        writeOrderBodies_ = bodiesVersion_;
        std::vector<std::pair<int, BodyEntry*>> order;
        bodies_.forEach([&order](BodyEntry& b) { order.emplace_back(depthOf(b.body->gameObject()), &b); });
        std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        writeOrder_.clear();
        for (const auto& [depth, b] : order) writeOrder_.push_back(b);
    }
    for (BodyEntry* b : writeOrder_) {
        RigidBody& body = *b->body;
        body.velocity = toVec3(b->rb->getLinearVelocity());
        if (b->kind == BodyKind::Kinematic) continue;
        body.angularVelocity = toVec3(b->rb->getAngularVelocity());
        Transform& t = body.transform();
        const btTransform& w = b->rb->getWorldTransform();
        t.setPosition(toVec3(w.getOrigin()));
        t.setRotation(toQuat(w.getRotation()));
        b->writtenPosition = t.position();
        b->writtenRotation = t.rotation();
    }
}

}  // namespace rr::physics
