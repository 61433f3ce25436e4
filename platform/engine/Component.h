#pragma once
// A behaviour attached to a GameObject. The engine calls, in this order:
//   awake        once, when the object is first active in the hierarchy
//   onEnable     every time it becomes active and enabled (right after awake the first time)
//   start        once, at the next frame, after every awake of the same scene load
//   fixedUpdate  each 0.02 s of game time (none while the time scale is 0)
//   update       every frame, then lateUpdate after every update
//   onDisable    every time it stops being active and enabled
//   onDestroy    once, when destroyed (only if awake ran)
// Among components the order is the scene file's order, so runs repeat exactly.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeMatches.h"

namespace rr {

class Engine;
class GameObject;
class Transform;
class Log;
class Collider;
struct Collision;
struct TypeInfo;
struct OpInfo;
template <class T>
class Reflect;

class Component : public Trackable {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    Log& log() const;
    const TypeInfo& typeInfo() const { return *info_; }
    const std::string& className() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the operation `op` of this component, by name, after `delay` seconds of game time.
    // A name the class lacks writes a warning and does nothing else.
    void invoke(std::string_view op, float delay);
    void cancelInvoke(std::string_view op);
    void cancelInvoke();
    bool isInvoking(std::string_view op) const;

    void startRoutine(Routine routine);
    void stopAllRoutines();

    template <class T>
    T* getComponent() const;
    // Whether this component is a T, told by its type's records rather than a dynamic_cast.
    template <class T>
    bool isA() const {
        if constexpr (std::is_base_of_v<T, Component>) return true;
        else return matches_ ? matches_->match<T>(*this) : dynamic_cast<const T*>(this) != nullptr;
    }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}
    // The application leaves the screen (true) or comes back to it (false), as a phone sends
    // an app to the background and brings it back.
    virtual void onApplicationPause(bool /*paused*/) {}

    // Contacts, raised after a fixed step on the enabled components of both objects (and of the
    // rigid body's object when a collider sits on its child); see docs/architecture.md.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(Collision& /*collision*/) {}
    virtual void onCollisionExit(Collision& /*collision*/) {}
    // Particles of a system met a collider: the system's object hears of the object hit, and the
    // object hit hears of the system's object.
    virtual void onParticleCollision(GameObject& /*other*/) {}
    // The animator's inverse-kinematics pass, once a frame per layer that asks for one.
    virtual void onAnimatorIK(int /*layer*/) {}

    // Checks the component after the scene set its fields: an error text, or empty.
    virtual std::string validate() const { return {}; }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneLoader;
    // The named delayed calls asked of this component, one record an operation, so asking after
    // them or cancelling them reads only these. A cancel moves the epoch on: the calls asked for
    // before it stay queued, and are passed over when they come due.
    struct PendingCalls {
        const OpInfo* op;
        uint32_t live;  // queued and not cancelled
        uint32_t epoch;
    };
    std::vector<PendingCalls> invokes_;
    uint32_t queuedInvokes_ = 0;  // its calls in the engine's queue, cancelled ones too
    GameObject* owner_ = nullptr;
    const TypeInfo* info_ = nullptr;
    const TypeMatches* matches_ = nullptr;
    uint64_t seq_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool running_ = false;  // enabled and in the hierarchy: on the call lists
};

}  // namespace rr
