/*
 * Builds a small world for physics tests and records what the colliders in it report. A test lays
 * out objects with make, box, body and contacts, advances time with run, then compares the strings
 * gathered by ContactLog with the ones it expects. The engine belongs to the fixture, so objects
 * and log lines do not carry over from one test to the next. References and pointers handed out by
 * the helpers point into that engine and stop being valid once their object is destroyed.
 */
#pragma once
// A fresh engine with the platform components and the physics and particle modules, one fixed
// step a frame, and ContactLog: a component that writes down every contact callback it gets.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/components/PlatformComponents.h"
#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsSetup.h"

namespace rr::test {

class ContactLog : public Component {
public:
    void onTriggerEnter(Collider& other) override {
        entered = &other;
        note("triggerEnter", other.gameObject());
    }
    void onTriggerExit(Collider& other) override { note("triggerExit", other.gameObject()); }
    void onCollisionEnter(Collision& c) override {
        last = c;
        note("collisionEnter", c.gameObject());
    }
    void onCollisionExit(Collision& c) override { note("collisionExit", c.gameObject()); }
    void onParticleCollision(GameObject& other) override { note("particles", other); }

    // "triggerEnter Zone": the callback and the other object's path.
    std::vector<std::string> events;
    Collision last;
    // Not owned and not reset on exit, so don't follow it after that collider is destroyed.
    Collider* entered = nullptr;
    // Test code run after an event is written down.
    std::function<void(ContactLog&, const std::string&)> then;

private:
    // The path is turned into text at once, so the entry stays readable after the other object is
    // gone.
    void note(const std::string& what, GameObject& other) {
        events.push_back(what + " " + other.path());
        // The event is already stored here, so a hook that hides or changes objects cannot lose
        // it. The hook gets the bare callback name, without the path.
        if (then) then(*this, what);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;  // one fixed step a frame

    PhysicsTest() : engine(EngineConfig{}) {
        registerPlatformComponents(engine.types());
        engine.types().add<ContactLog>("ContactLog");
        addPhysicsModules(engine);
        engine.log().setEcho(false);
    }

    // The position is in world space even under a parent: a child made at {10, 0, 0} under a car
    // at {10, 0, 0} sits on the car.
    GameObject& make(const std::string& name, Vec3 position = {0, 0, 0}, GameObject* parent = nullptr) {
        GameObject* o = engine.createObject(name, parent);
        o->transform().setPosition(position);
        return *o;
    }
    template <class T>
    T& add(GameObject& o) {
        return *o.addComponent<T>();
    }
    // Size is the full edge length, so {4, 4, 4} at the origin reaches from -2 to 2 on each axis.
    BoxCollider& box(GameObject& o, Vec3 size = {1, 1, 1}, bool trigger = false) {
        BoxCollider& b = add<BoxCollider>(o);
        b.size = size;
        b.isTrigger = trigger;
        return b;
    }
    RigidBody& body(GameObject& o, bool kinematic = false) {
        RigidBody& b = add<RigidBody>(o);
        b.isKinematic = kinematic;
        return b;
    }
    ContactLog& contacts(GameObject& o) { return add<ContactLog>(o); }

    void run(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.frame(kStep);
    }
    PhysicsModule& physics() { return *engine.module<PhysicsModule>(); }
    // Collects whatever is not Info, so an expectation of an empty list also rules out warnings.
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const LogLine& l : engine.log().lines())
            if (l.level != LogLevel::Info) out.push_back(l.text);
        return out;
    }

    Engine engine;
};

using Events = std::vector<std::string>;

}  // namespace rr::test
