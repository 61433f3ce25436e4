#include "platform/components/ParticleSystem.h"

#include "platform/engine/Reflection.h"

namespace rr {

void ParticleSystem::reflect(Reflect<ParticleSystem>& r) {
    r.field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .op("Play", &ParticleSystem::play)
        .op("Stop", &ParticleSystem::stop);
}

}  // namespace rr
