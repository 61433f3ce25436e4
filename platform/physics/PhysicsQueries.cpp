#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <tuple>

#include "platform/components/RigidBody.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsConvert.h"

namespace rr::physics {

namespace {

bool isUnder(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The closest hit that the options allow; for a body, which child of its compound was hit.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const RaycastOptions& o)
        : RayCallback(from, to, o, o.ignore ? o.ignore->getComponentInParent<RigidBody>() : nullptr) {}
    RayCallback(const btVector3& from, const btVector3& to, const RaycastOptions& o, const RigidBody* ignoring)
        : ClosestRayResultCallback(from, to), options(o), ignoreBody(ignoring) {}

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

const std::vector<Touch>& World::touches() {
    // Each touch keeps its room for points from step to step: a handful of pairs touch at a
    // time, mostly the same ones step after step. Searched from its end, a list beats a map.
    std::vector<Touch>& found = touches_;
    size_t count = 0;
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
            const auto live = found.rend() - static_cast<std::ptrdiff_t>(count);
            auto same = std::find_if(live, found.rend(), [a, b](const Touch& t) { return t.idA == a->id && t.idB == b->id; });
            Touch* t = same != found.rend() ? &*same : nullptr;
            if (!t) {
                if (count == found.size()) found.emplace_back();
                t = &found[count++];
                t->a = a->collider;
                t->b = b->collider;
                t->idA = a->id;
                t->idB = b->id;
                t->trigger = trigger;
                const auto velocity = [](const ColliderEntry* e) {
                    return e->owner ? e->owner->velocityBefore : Vec3(0);
                };
                t->velocityA = velocity(a);
                t->velocityB = velocity(b);
                t->points.clear();
            }
            const Vec3 normalOnB = toVec3(p.m_normalWorldOnB);  // from body 1 towards body 0
            t->points.push_back({(toVec3(p.getPositionWorldOnA()) + toVec3(p.getPositionWorldOnB())) * 0.5f,
                                 swap ? -normalOnB : normalOnB, static_cast<float>(p.getDistance())});
        }
    }
    found.resize(count);
    std::sort(found.begin(), found.end(),
              [](const Touch& x, const Touch& y) { return std::tie(x.idA, x.idB) < std::tie(y.idA, y.idB); });
    return found;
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
    return readHit(cb, cb.childIndex, from, to, hit);
}

namespace {

// Whether the segment may cross the box. A little slack: a collider tested too many changes
// nothing (its own test finds no hit), while one passed over that the broadphase's walk would
// have tested could change the answer.
bool mayCross(const btVector3& from, const btVector3& to, const btDbvtVolume& box) {
    constexpr btScalar kSlack = 1e-3f;
    const btVector3 d = to - from;
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const btScalar lo = box.Mins()[i] - kSlack, hi = box.Maxs()[i] + kSlack;
        if (std::abs(d[i]) < 1e-12f) {
            if (from[i] < lo || from[i] > hi) return false;
            continue;
        }
        btScalar t0 = (lo - from[i]) / d[i], t1 = (hi - from[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

struct LeafCollector : btDbvt::ICollide {
    explicit LeafCollector(std::vector<const btDbvtNode*>& leaves) : leaves(leaves) {}
    void Process(const btDbvtNode* leaf) override { leaves.push_back(leaf); }
    std::vector<const btDbvtNode*>& leaves;
};

}  // namespace

void World::gatherRayCandidates(const Vec3& lo, const Vec3& hi, const RaycastOptions& options,
                                RayCandidates& out) const {
    out.options = options;
    out.ignoreBody = options.ignore ? options.ignore->getComponentInParent<RigidBody>() : nullptr;
    out.leaves.clear();
    // Both of the broadphase's trees, walked as its ray walk goes: the leaves come out in the
    // order that walk meets them, so a ray among them breaks ties between equally near hits
    // the same way.
    const btDbvtVolume box = btDbvtVolume::FromMM(toBt(lo), toBt(hi));
    LeafCollector collect(out.leaves);
    for (const btDbvt& tree : broadphase_->m_sets) tree.collideTV(tree.m_root, box, collect);
    const RayCallback filter(toBt(lo), toBt(hi), out.options, out.ignoreBody);
    std::erase_if(out.leaves, [&filter](const btDbvtNode* leaf) {
        return !filter.needsCollision(static_cast<btBroadphaseProxy*>(leaf->data));
    });
}

bool World::raycast(const Vec3& from, const Vec3& to, const RayCandidates& among, RaycastHit& hit) const {
    const btVector3 a = toBt(from), b = toBt(to);
    RayCallback cb(a, b, among.options, among.ignoreBody);
    btTransform fromPose, toPose;
    fromPose.setIdentity();
    fromPose.setOrigin(a);
    toPose.setIdentity();
    toPose.setOrigin(b);
    for (const btDbvtNode* leaf : among.leaves) {
        // As the broadphase's walk does: a ray that has met something at its very start is done.
        if (cb.m_closestHitFraction == 0) break;
        if (!mayCross(a, b, leaf->volume)) continue;
        auto* object = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                        object->getWorldTransform(), cb);
    }
    return readHit(cb, cb.childIndex, from, to, hit);
}

bool World::raycastExact(const Vec3& from, const Vec3& to, const RayCandidates& among, RaycastHit& hit) const {
    const btVector3 a = toBt(from), b = toBt(to);
    RayCallback cb(a, b, among.options, among.ignoreBody);
    ExactRay ray(a, b, cb);
    for (const btDbvtNode* leaf : among.leaves) {
        // The broadphase walk's own test of a leaf's bounds, so the very leaves it would meet,
        // and in its order: a leaf's bounds may lag behind its collider until the next step.
        btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
        btScalar tmin = 1, lambdaMin = 0;
        if (!btRayAabb2(a, ray.m_rayDirectionInverse, ray.m_signs, bounds, tmin, lambdaMin, ray.m_lambda_max)) continue;
        ray.process(static_cast<const btBroadphaseProxy*>(leaf->data));
    }
    return readHit(cb, cb.childIndex, from, to, hit);
}

bool World::readHit(const btCollisionWorld::ClosestRayResultCallback& cb, int childIndex, const Vec3& from,
                    const Vec3& to, RaycastHit& hit) const {
    if (!cb.hasHit()) return false;
    const bool body = cb.m_collisionObject->getUserIndex() == kBodyTag;
    ColliderEntry* e = colliderAt(cb.m_collisionObject, body ? childIndex : -1, cb.m_hitPointWorld);
    if (!e) return false;
    hit.collider = e->collider;
    hit.rigidBody = e->owner ? e->owner->body : nullptr;
    hit.point = toVec3(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toVec3(cb.m_hitNormalWorld));
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * glm::length(to - from);
    return true;
}

}  // namespace rr::physics
