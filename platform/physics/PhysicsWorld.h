#pragma once
// The Bullet world behind the physics module: an entry for each enabled collider and rigid body,
// brought in line with the scene's transforms before each step. Internal to platform/physics.
//
// A body's solid colliders form one compound shape; a trigger, and a collider without a body,
// is a Bullet object of its own whose pose follows its transform. Which pairs may touch follows
// the usual rules: two solids when one is a non-kinematic body, a trigger when either side has
// a body, never two colliders of the same body.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsShapes.h"

namespace rr {
class Log;
class RigidBody;
class Transform;
}  // namespace rr

namespace rr::physics {

enum class BodyKind { Static, Kinematic, Dynamic };

// What a Bullet object's user pointer holds: a ColliderEntry, or a BodyEntry.
inline constexpr int kColliderTag = 1;
inline constexpr int kBodyTag = 2;
inline constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kMask = btBroadphaseProxy::AllFilter;

struct BodyEntry;

struct ColliderEntry {
    enum class Mode { Pending, Own, Child, Skipped };
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's own
    uint64_t id = 0;
    size_t slot = 0;  // where it sits in its table
    Mode mode = Mode::Pending;
    BodyEntry* owner = nullptr;  // the attached body, for a child and for a trigger alike
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    ColliderShape shapeKey;
    Vec3 scaleKey{1, 1, 1};
    BuiltShape built;
    std::unique_ptr<btCollisionObject> object;  // Own mode
    // Own mode: the transform version and centre its object's pose was last brought in line with.
    uint64_t poseVersion = 0;
    Vec3 poseCenter{0, 0, 0};
    bool posed = false;
    bool boundsSet = false;  // Bullet has worked its bounds out at its pose (it may rest)
    // At rest and out of the per-step passes until its transform, shape, centre or trigger flag
    // changes, or the world's structure does (World::park).
    bool parked = false;
    // The entry of its attached body, as last looked up: good while the body and the world's
    // set of bodies stay the same.
    const RigidBody* bodyLooked = nullptr;
    uint64_t bodiesAt = 0;
    BodyEntry* bodyFound = nullptr;
    // The engine's structure version and the transform's version at the last full look, so a
    // collider with the same body, scale, trigger flag and shape since passes with a few compares.
    uint64_t lookedStructure = 0;
    uint64_t lookedPose = 0;
    bool warned = false;
};

struct BodyEntry {
    RigidBody* body = nullptr;
    uint64_t id = 0;
    size_t slot = 0;  // where it sits in its table
    BodyKind kind = BodyKind::Dynamic;
    float mass = 1;
    // The body's shape: a compound of its colliders, or, for a lone collider that sits right on
    // the body, that collider's own shape (far cheaper to collide).
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderEntry*> children;  // in the compound's order
    bool dirty = true;
    Vec3 writtenPosition{0, 0, 0};
    Quat writtenRotation{1, 0, 0, 0};
    Vec3 velocityBefore{0, 0, 0};  // going into the last step: the speed of an impact
};

// Two colliders touching after a step; `a` has the lower id. Normals point from b towards a.
struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    uint64_t idA = 0, idB = 0;
    bool trigger = false;
    std::vector<ContactPoint> points;
    Vec3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
};

// Entries in the order their components were enabled (ids rise), so every pass runs in that
// order, and found by component through an index. A removed entry leaves an empty slot that the
// next compact() sweeps out, so removing is cheap even while a scene unloads.
template <class Key, class Entry>
class EntryTable {
public:
    // A new entry, or null when the component has one already.
    Entry* add(const Key* key, uint64_t id) {
        if (index_.count(key)) return nullptr;
        auto e = std::make_unique<Entry>();
        e->id = id;
        e->slot = entries_.size();
        Entry* raw = e.get();
        index_[key] = raw;
        entries_.push_back(std::move(e));
        return raw;
    }
    Entry* find(const Key* key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : it->second;
    }
    void erase(const Key* key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        entries_[it->second->slot].reset();
        index_.erase(it);
        holes_ = true;
    }
    void compact() {
        if (!holes_) return;
        std::erase_if(entries_, [](const auto& e) { return !e; });
        for (size_t i = 0; i < entries_.size(); ++i) entries_[i]->slot = i;
        holes_ = false;
    }
    // Calls `f` on every entry, in id order.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& e : entries_)
            if (e) f(*e);
    }
    size_t size() const { return index_.size(); }

private:
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Key*, Entry*> index_;
    bool holes_ = false;
};

// The colliders that rays inside one box may meet (a particle system's flights in one step): the
// broadphase's leaves in the box, in the order its own ray walk would meet them, those the rays'
// options pass over left out.
struct RayCandidates {
    RaycastOptions options;
    const RigidBody* ignoreBody = nullptr;
    std::vector<const btDbvtNode*> leaves;
};

class World {
public:
    explicit World(Log& log);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    uint64_t idOf(const Collider& collider) const;

    // Shapes, owners and poses from the scene; velocities and forces into the bodies.
    // `structureVersion` is the engine's (Engine::structureVersion): while it stays, every
    // collider keeps the body it belongs to.
    void sync(uint64_t structureVersion);
    // The broadphase's bounds from the poses now; a step does this by itself.
    void refreshBounds();
    void step(float dt);
    // Dynamic bodies' poses and velocities back onto their transforms and components.
    void writeBack();
    // Good until the next call.
    const std::vector<Touch>& touches();
    // `exact` solves boxes in closed form (a wheel on the street): Bullet's quick way may be
    // centimetres off on a box a kilometre across, or miss it.
    bool raycast(const Vec3& from, const Vec3& to, const RaycastOptions& options, RaycastHit& hit,
                 bool exact = false) const;
    // Rays that all lie in the box from `lo` to `hi`: the broadphase is asked once, for the box,
    // and each ray then tests only the candidates, with the same answer raycast gives.
    void gatherRayCandidates(const Vec3& lo, const Vec3& hi, const RaycastOptions& options, RayCandidates& out) const;
    bool raycast(const Vec3& from, const Vec3& to, const RayCandidates& among, RaycastHit& hit) const;
    // The same among candidates for an exact ray: the answer raycast(..., exact) gives.
    bool raycastExact(const Vec3& from, const Vec3& to, const RayCandidates& among, RaycastHit& hit) const;

    // The Bullet body of an enabled rigid body; null until its first sync.
    btRigidBody* bulletBody(const RigidBody& body) const;
    btDiscreteDynamicsWorld& dynamics() { return *world_; }

    void setGravity(const Vec3& g);
    Vec3 gravity() const { return gravity_; }
    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

private:
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    void syncCollider(ColliderEntry& e, uint64_t structureVersion);
    // The full look at a collider that may have changed: its body, mode, shape and scale.
    [[gnu::noinline]] void lookAgain(ColliderEntry& e, uint64_t structureVersion);
    void syncOwnPose(ColliderEntry& e);
    void rest(ColliderEntry& e);
    bool stillParked(const ColliderEntry& e) const;
    void unpark(ColliderEntry& e);
    void removeObject(ColliderEntry& e);
    void detach(ColliderEntry& e);
    void attachOwn(ColliderEntry& e);
    void rebuildBody(BodyEntry& b);
    void removeFromWorld(BodyEntry& b);
    void syncBodyPose(BodyEntry& b);
    void pushDynamics(BodyEntry& b);
    ColliderEntry* colliderAt(const btCollisionObject* object, int index, const btVector3& point) const;
    bool readHit(const btCollisionWorld::ClosestRayResultCallback& cb, int childIndex, const Vec3& from,
                 const Vec3& to, RaycastHit& hit) const;
    BodyEntry* bodyEntry(const RigidBody* body) const;

    Log& log_;
    Vec3 gravity_{0, -9.81f, 0};
    PairFilter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    uint64_t nextId_ = 1;
    uint64_t bodiesVersion_ = 1;  // changes whenever a body joins or leaves
    // The structure and bodies versions the parked colliders were last checked at: a change of
    // either wakes them all.
    uint64_t parkedStructure_ = 0;
    uint64_t parkedBodies_ = 0;
    uint64_t syncedStructure_ = 0;  // the engine's structure version at the last sync
    std::vector<ColliderEntry*> awake_;  // the colliders the last sync did not find parked, in id order
    // The bodies, parents before children, as writeBack goes, and the versions it was made at.
    std::vector<BodyEntry*> writeOrder_;
    uint64_t writeOrderStructure_ = 0;
    uint64_t writeOrderBodies_ = 0;
    EntryTable<Collider, ColliderEntry> colliders_;
    EntryTable<RigidBody, BodyEntry> bodies_;
    std::vector<BuiltShape> retired_;  // shapes a compound may still point at until it is rebuilt
    std::vector<Touch> touches_;
};

}  // namespace rr::physics
