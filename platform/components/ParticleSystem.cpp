/*
 * Connects an emitter's settings and lifecycle to the particle module and simulation. Enabling
 * registers the emitter with the module and disabling withdraws it, while emit() goes straight to
 * the simulation. Without the module the component still keeps its settings and playing state.
 */
#include "platform/components/ParticleSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSimulation.h"

namespace rr {

void ParticleSystem::reflect(Reflect<ParticleSystem>& r) {
    r.field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("coneAngle", &ParticleSystem::coneAngle)
        .field("coneRadius", &ParticleSystem::coneRadius)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("collision", &ParticleSystem::collision)
        .field("collideWithTriggers", &ParticleSystem::collideWithTriggers)
        .field("seed", &ParticleSystem::seed)
        .field("look", &ParticleSystem::look)
        .op("Play", &ParticleSystem::play)
        .op("Stop", &ParticleSystem::stop)
        .op("Clear", &ParticleSystem::clear)
        .op("Emit", &ParticleSystem::emit);
}

std::string ParticleSystem::validate() const {
    // Zero is accepted here and for lifetime; only negatives are refused. Each message starts with
    // the name of its field.
    if (maxParticles < 0) return "maxParticles: must be 0 or more";
    if (lifetime < 0) return "lifetime: must be 0 or more";
    // The match is exact, so an empty look or "Fire" is refused too.
    if (look != "fire" && look != "water" && look != "sparks")
        return "look: takes fire, water or sparks, not \"" + look + "\"";
    return {};
}

void ParticleSystem::emit(int count) { particles::emit(*this, count); }

void ParticleSystem::awake() {
    // playOnAwake is applied here and not in onEnable(), so enabling the object again does not by
    // itself restart a stopped emitter.
    playing_ = playOnAwake;
}

void ParticleSystem::onEnable() {
    if (auto* m = engine().module<ParticleModule>()) m->systemEnabled(*this);
}

void ParticleSystem::onDisable() {
    // A hidden emitter's particles vanish with it, as they do on screen.
    clear();
    if (auto* m = engine().module<ParticleModule>()) m->systemDisabled(*this);
}

}  // namespace rr
