#pragma once
// Moves the particles of every shown, enabled ParticleSystem at each fixed step, after the
// physics, testing each particle's flight as a segment against the colliders. Then, for each
// system and each object its particles ended on in that step (once per pair per step), it calls
// onParticleCollision(object hit) on the system's object and onParticleCollision(system's
// object) on the object hit. One instance per engine, among its modules.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/engine/EngineModule.h"

namespace rr {

class Engine;
class ParticleSystem;
class RayBatch;

class ParticleModule : public EngineModule {
public:
    explicit ParticleModule(Engine& engine);
    ~ParticleModule() override;

    void fixedStep(float dt) override;
    size_t liveParticles() const;

    // Called by the systems themselves.
    void systemEnabled(ParticleSystem& system);
    void systemDisabled(ParticleSystem& system);

private:
    Engine& engine_;
    std::unique_ptr<RayBatch> rays_;  // reused by every system, every step
    uint64_t nextId_ = 1;
    std::map<uint64_t, ParticleSystem*> systems_;  // in the order they were enabled
    std::unordered_map<const ParticleSystem*, uint64_t> ids_;
};

}  // namespace rr
