#include "platform/physics/PhysicsWorld.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/components/RigidBody.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsConvert.h"

namespace rr::physics {

namespace {

// What a Bullet object's user pointer holds.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;

struct Side {
    BodyKind kind;
    bool trigger;
    const BodyEntry* body;
};

Side sideOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag) {
        const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
        return {b->kind, false, b};
    }
    const auto* c = static_cast<const ColliderEntry*>(o->getUserPointer());
    return {c->kind, c->trigger, c->owner};
}

bool isUnder(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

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

// The closest hit that the options allow; for a body, which child of its compound was hit.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const RaycastOptions& o)
        : ClosestRayResultCallback(from, to), options(o),
          ignoreBody(o.ignore ? o.ignore->getComponentInParent<RigidBody>() : nullptr) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kBodyTag) {
            const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
            if (b->children.empty()) return false;
            return !options.ignore || (b->body != ignoreBody && !isUnder(&b->body->gameObject(), options.ignore));
        }
        const auto* e = static_cast<const ColliderEntry*>(o->getUserPointer());
        if (e->trigger && !options.hitTriggers) return false;
        if (!options.ignore) return true;
        if (isUnder(&e->collider->gameObject(), options.ignore)) return false;
        return !(e->owner && e->owner->body == ignoreBody);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet only offers a result nearer than the one kept, so this is the new nearest.
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    const RaycastOptions& options;
    const RigidBody* ignoreBody;
    int childIndex = -1;
};

// A ray that meets boxes exactly. Bullet's own test of a ray against a box goes by steps that
// lose centimetres on a street-sized box, and now and then miss it outright; a wheel standing on
// one would bounce. Boxes here are solved in closed form, every other shape as Bullet does.
struct ExactRay : btBroadphaseRayCallback {
    ExactRay(const btVector3& from, const btVector3& to, RayCallback& results)
        : from(from), to(to), results(results) {
        // What the broadphase walks its tree by, as Bullet's own ray sets it up.
        const btVector3 d = (to - from).normalized();
        for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1 / d[i];
        m_signs[0] = m_rayDirectionInverse[0] < 0;
        m_signs[1] = m_rayDirectionInverse[1] < 0;
        m_signs[2] = m_rayDirectionInverse[2] < 0;
        m_lambda_max = (to - from).length();
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (results.m_closestHitFraction == 0) return false;
        if (!results.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                test(object, compound->getChildShape(i), object->getWorldTransform() * compound->getChildTransform(i), i);
        } else {
            test(object, shape, object->getWorldTransform(), -1);
        }
        return true;
    }

    void test(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& pose, int child) {
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            ChildResults inner(results, child);
            btTransform a, b;
            a.setIdentity();
            b.setIdentity();
            a.setOrigin(from);
            b.setOrigin(to);
            btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(object), shape, pose, inner);
            return;
        }
        // Slabs: where the ray, in the box's own frame, is inside all three pairs of faces.
        const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        const btTransform toBox = pose.inverse();
        const btVector3 o = toBox * from, d = toBox.getBasis() * (to - from);
        btScalar enter = 0, leave = 1;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < 1e-12f) {
                if (o[i] < -half[i] || o[i] > half[i]) return;
                continue;
            }
            btScalar t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) enter = t0, axis = i;
            leave = std::min(leave, t1);
            if (enter > leave) return;
        }
        // A ray that starts inside a box does not hit it, as with Bullet's own test.
        if (axis < 0 || enter >= results.m_closestHitFraction) return;
        btVector3 normal(0, 0, 0);
        normal[axis] = d[axis] > 0 ? -1 : 1;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = child;
        btCollisionWorld::LocalRayResult hit(object, child >= 0 ? &info : nullptr, pose.getBasis() * normal, enter);
        results.addSingleResult(hit, true);
    }

    // Bullet's test of one child shape, owned up to as that child of the compound.
    struct ChildResults : btCollisionWorld::RayResultCallback {
        ChildResults(RayCallback& outer, int child) : outer(outer), child(child) {
            m_closestHitFraction = outer.m_closestHitFraction;
            m_flags = outer.m_flags;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = -1;
            info.m_triangleIndex = child;
            if (child >= 0) r.m_localShapeInfo = &info;
            m_closestHitFraction = outer.addSingleResult(r, normalInWorldSpace);
            return m_closestHitFraction;
        }
        RayCallback& outer;
        int child;
    };

    btVector3 from, to;
    RayCallback& results;
};

}  // namespace

bool World::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const Side a = sideOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Side b = sideOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.kind != BodyKind::Static || b.kind != BodyKind::Static;
    return a.kind == BodyKind::Dynamic || b.kind == BodyKind::Dynamic;
}

World::World(Log& log) : log_(log) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    world_->setGravity(toBt(gravity_));
}

World::~World() {
    for (auto& [id, b] : bodies_) removeFromWorld(*b);
    for (auto& [id, c] : colliders_)
        if (c->object) world_->removeCollisionObject(c->object.get());
}

void World::setGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
}

// ---- entries ---------------------------------------------------------------------------------

void World::addCollider(Collider& collider) {
    if (ColliderEntry* e = colliders_.add(&collider, nextId_)) {
        e->collider = &collider;
        ++nextId_;
    }
}

void World::removeCollider(Collider& collider) {
    if (ColliderEntry* e = colliders_.find(&collider)) detach(*e);
    colliders_.erase(&collider);
}

uint64_t World::idOf(const Collider& collider) const {
    const ColliderEntry* e = colliders_.find(&collider);
    return e ? e->id : 0;
}

void World::addBody(RigidBody& body) {
    if (BodyEntry* b = bodies_.add(&body, nextId_)) {
        b->body = &body;
        ++nextId_;
    }
}

void World::removeBody(RigidBody& body) {
    BodyEntry* b = bodies_.find(&body);
    if (!b) return;
    removeFromWorld(*b);
    // Its colliders stay and find their place again at the next step.
    for (auto& [cid, c] : colliders_) {
        if (c->owner != b) continue;
        if (c->object) world_->removeCollisionObject(c->object.get());
        c->object.reset();
        c->mode = ColliderEntry::Mode::Pending;
        c->owner = nullptr;
    }
    bodies_.erase(&body);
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
    if (e.object) world_->removeCollisionObject(e.object.get());
    e.object.reset();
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
    e.object->setUserPointer(&e);
    e.object->setUserIndex(kColliderTag);
    if (e.trigger) e.object->setCollisionFlags(e.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    const btTransform pose = shapePose(e.collider->transform(), e.collider->center);
    e.object->setWorldTransform(pose);
    e.object->setInterpolationWorldTransform(pose);
    world_->addCollisionObject(e.object.get(), kGroup, kMask);
    e.object->forceActivationState(DISABLE_DEACTIVATION);
    e.mode = ColliderEntry::Mode::Own;
}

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

// ---- keeping in step with the scene ------------------------------------------------------------

void World::syncCollider(ColliderEntry& e) {
    Collider& c = *e.collider;
    BodyEntry* owner = bodyEntry(c.attachedRigidBody());
    const ColliderShape shape = c.shape();
    const Vec3 scale = c.transform().lossyScale();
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
            world_->removeCollisionObject(e.object.get());
            world_->addCollisionObject(e.object.get(), kGroup, kMask);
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

void World::sync() {
    for (auto& [id, b] : bodies_) {
        RigidBody& body = *b->body;
        const BodyKind kind = body.isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
        const float mass = std::max(body.mass, 1e-3f);
        if (kind == b->kind && mass == b->mass && b->rb) continue;
        // Made kinematic, the body stops where it is.
        if (kind == BodyKind::Kinematic && b->kind != kind) body.stop();
        b->kind = kind;
        b->mass = mass;
        b->dirty = true;
    }
    for (auto& [id, c] : colliders_) syncCollider(*c);
    for (auto& [id, b] : bodies_) {
        if (b->dirty) rebuildBody(*b);
        syncBodyPose(*b);
    }
    for (auto& [id, c] : colliders_) {
        if (!c->object) continue;
        const btTransform pose = shapePose(c->collider->transform(), c->collider->center);
        if (pose == c->object->getWorldTransform()) continue;
        c->object->setWorldTransform(pose);
        c->object->setInterpolationWorldTransform(pose);
    }
    retired_.clear();
}

void World::refreshBounds() { world_->updateAabbs(); }

void World::step(float dt) {
    for (auto& [id, b] : bodies_) b->velocityBefore = toVec3(b->rb->getLinearVelocity());
    world_->stepSimulation(dt, 0);
}

void World::writeBack() {
    std::vector<std::pair<int, BodyEntry*>> order;
    for (auto& [id, b] : bodies_) order.emplace_back(depthOf(b->body->gameObject()), b.get());
    // Parents first: moving a parent carries its children, whose own poses then land on top.
    std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : order) {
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

// ---- what touches -----------------------------------------------------------------------------

ColliderEntry* World::colliderAt(const btCollisionObject* object, int index, const btVector3& point) const {
    if (object->getUserIndex() == kColliderTag) return static_cast<ColliderEntry*>(object->getUserPointer());
    const auto* b = static_cast<const BodyEntry*>(object->getUserPointer());
    if (b->children.empty()) return nullptr;
    if (index >= 0 && index < static_cast<int>(b->children.size())) return b->children[index];
    if (!b->compound) return b->children.front();
    // Bullet did not say which part: take the one whose bounds lie nearest the point.
    ColliderEntry* best = nullptr;
    btScalar bestDistance = 0;
    for (int i = 0; i < b->compound->getNumChildShapes(); ++i) {
        btVector3 lo, hi;
        b->compound->getChildShape(i)->getAabb(b->rb->getWorldTransform() * b->compound->getChildTransform(i), lo, hi);
        const btVector3 clamped(std::clamp(point.x(), lo.x(), hi.x()), std::clamp(point.y(), lo.y(), hi.y()),
                                std::clamp(point.z(), lo.z(), hi.z()));
        const btScalar d = (clamped - point).length2();
        if (!best || d < bestDistance) {
            best = b->children[i];
            bestDistance = d;
        }
    }
    return best;
}

std::vector<Touch> World::touches() const {
    std::map<std::pair<uint64_t, uint64_t>, Touch> found;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderEntry* c0 = colliderAt(m->getBody0(), p.m_index0, p.getPositionWorldOnA());
            ColliderEntry* c1 = colliderAt(m->getBody1(), p.m_index1, p.getPositionWorldOnB());
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->trigger || c1->trigger;
            // A zone is entered by overlapping it; solids touch within Bullet's contact margin.
            if (trigger && p.getDistance() > 0) continue;
            const bool swap = c1->id < c0->id;
            ColliderEntry* a = swap ? c1 : c0;
            ColliderEntry* b = swap ? c0 : c1;
            Touch& t = found[{a->id, b->id}];
            if (!t.a) {
                t.a = a->collider;
                t.b = b->collider;
                t.idA = a->id;
                t.idB = b->id;
                t.trigger = trigger;
                const auto velocity = [](const ColliderEntry* e) {
                    return e->owner ? e->owner->velocityBefore : Vec3(0);
                };
                t.velocityA = velocity(a);
                t.velocityB = velocity(b);
            }
            const Vec3 normalOnB = toVec3(p.m_normalWorldOnB);  // from body 1 towards body 0
            t.points.push_back({(toVec3(p.getPositionWorldOnA()) + toVec3(p.getPositionWorldOnB())) * 0.5f,
                                swap ? -normalOnB : normalOnB, static_cast<float>(p.getDistance())});
        }
    }
    std::vector<Touch> out;
    out.reserve(found.size());
    for (auto& [key, t] : found) out.push_back(std::move(t));
    return out;
}

bool World::raycast(const Vec3& from, const Vec3& to, const RaycastOptions& options, RaycastHit& hit,
                    bool exact) const {
    RayCallback cb(toBt(from), toBt(to), options);
    if (exact) {
        ExactRay ray(toBt(from), toBt(to), cb);
        broadphase_->rayTest(toBt(from), toBt(to), ray);
    } else {
        world_->rayTest(toBt(from), toBt(to), cb);
    }
    if (!cb.hasHit()) return false;
    const bool body = cb.m_collisionObject->getUserIndex() == kBodyTag;
    ColliderEntry* e = colliderAt(cb.m_collisionObject, body ? cb.childIndex : -1, cb.m_hitPointWorld);
    if (!e) return false;
    hit.collider = e->collider;
    hit.rigidBody = e->owner ? e->owner->body : nullptr;
    hit.point = toVec3(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toVec3(cb.m_hitNormalWorld));
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * glm::length(to - from);
    return true;
}

}  // namespace rr::physics
