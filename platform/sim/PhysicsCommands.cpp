/*
 * Adds a command that moves objects and queries that read contacts, particle systems and physics
 * totals. The handlers are plain functions that return an empty string on success or an error
 * text, and addPhysicsCommands() binds them to their words. Query paths arrive as parts and are
 * joined again before objects are looked up.
 */
#include "platform/sim/PhysicsCommands.h"

#include <fmt/format.h>

#include "platform/components/ParticleSystem.h"
#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/sim/Simulator.h"

namespace rr::sim {

namespace {

// Query parts were split at dots; a name with dots in it is put back together.

PhysicsModule* physicsOf(Simulator& s, std::string& error) {
    PhysicsModule* p = s.engine().module<PhysicsModule>();
    if (!p) error = "this engine has no physics";
    return p;
}

std::string place(Simulator& s, const Command& cmd) {
    if (cmd.argc() != 2) return "place takes: PATH AT_PATH, or PATH [x,y,z]";
    std::string error;
    GameObject* o = s.findObject(cmd.arg(0), error);
    if (!o) return error;
    Vec3 to;
    // A leading bracket decides the form: "[1,2,3]" is read as a position, anything else as an
    // object path. An object whose path starts with a bracket therefore cannot be the target.
    if (!cmd.arg(1).empty() && cmd.arg(1).front() == '[') {
        const std::string bad = detail::fromJson(Simulator::parseValue(cmd.words[2]), to);
        if (!bad.empty()) return "place: " + bad;
    } else {
        GameObject* at = s.findObject(cmd.arg(1), error);
        if (!at) return error;
        to = at->transform().position();
    }
    o->transform().setPosition(to);
    // Put down at rest: a placed vehicle does not carry on at the speed it had.
    if (RigidBody* body = o->getComponent<RigidBody>()) body->stop();
    return {};
}

std::string touching(Simulator& s, const std::vector<std::string>& parts, Json& out) {
    std::string error;
    const PhysicsModule* physics = physicsOf(s, error);
    if (!physics) return error;
    // Two paths, split where both name an object.
    for (size_t cut = 1; cut < parts.size(); ++cut) {
        GameObject* a = s.engine().findByPath(Simulator::joinParts(parts, 0, cut));
        GameObject* b = s.engine().findByPath(Simulator::joinParts(parts, cut));
        if (!a || !b) continue;
        out = physics->touching(*a, *b);
        return {};
    }
    return fmt::format("touching needs two object paths: touching.PATH.OTHER, not \"{}\"", Simulator::joinParts(parts));
}

std::string particles(Simulator& s, const std::vector<std::string>& parts, Json& out) {
    if (parts.empty()) return "particles needs the path of a particle system: particles.PATH";
    const std::string& last = parts.back();
    // The last part counts as a property only when a path remains before it: particles.hits asks
    // about an object called "hits", while particles.Smoke.hits asks for the collisions of
    // "Smoke".
    const bool property = parts.size() > 1 && (last == "emitted" || last == "hits");
    const std::string path = Simulator::joinParts(parts, 0, property ? parts.size() - 1 : parts.size());
    std::string error;
    GameObject* o = s.findObject(path, error);
    if (!o) return error;
    const ParticleSystem* ps = o->getComponent<ParticleSystem>();
    if (!ps) return fmt::format("\"{}\" has no ParticleSystem", path);
    if (!property) out = ps->particleCount();
    else if (last == "emitted") out = ps->emittedCount();
    else out = ps->collisionCount();
    return {};
}

std::string counts(Simulator& s, const std::vector<std::string>& parts, Json& out) {
    std::string error;
    const PhysicsModule* physics = physicsOf(s, error);
    if (!physics) return error;
    // Joining all the parts makes a query with something extra after a known word end in the error
    // below instead of being half read.
    const std::string what = Simulator::joinParts(parts);
    if (what == "colliders") out = physics->colliderCount();
    else if (what == "bodies") out = physics->bodyCount();
    else if (what == "contacts") out = physics->contactCount();
    else return "physics takes: physics.colliders, physics.bodies or physics.contacts";
    return {};
}

}  // namespace

// The registered words are what scripts type; the word "physics" is served by counts().
void addPhysicsCommands(Simulator& simulator) {
    simulator.addCommand("place", place);
    simulator.addQuery("touching", touching);
    simulator.addQuery("particles", particles);
    simulator.addQuery("physics", counts);
}

}  // namespace rr::sim
