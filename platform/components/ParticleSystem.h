#pragma once
// A particle emitter (flames, water jets). While it plays it emits `rateOverTime` particles a
// second from a cone along its object's forward axis (+Z): from a disc of `coneRadius`, each
// leaning out by up to `coneAngle` degrees, at `startSpeed`. A particle lives `lifetime` seconds
// in world space, falls at `gravityModifier` times the world's gravity, and, with `collision`
// on, ends at the first collider it meets (not the emitter's own, not triggers unless
// `collideWithTriggers`), which raises onParticleCollision on both objects. At most
// `maxParticles` live at once. The particle module moves them at each fixed step; the same
// scene gives the same particles (each system draws from its own seeded sequence).

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/particles/ParticleState.h"

namespace rr {

class ParticleSystem : public Component {
public:
    static void reflect(Reflect<ParticleSystem>& r);

    void play() { playing_ = true; }
    void stop() { playing_ = false; }  // emission ends; live particles fly on
    bool isPlaying() const { return playing_; }
    void clear() { state_.particles.clear(); }
    // Emits `count` particles at once, as far as `maxParticles` allows.
    void emit(int count);

    int particleCount() const { return static_cast<int>(state_.particles.size()); }
    long emittedCount() const { return state_.emitted; }
    long collisionCount() const { return state_.collisions; }
    const std::vector<Particle>& particles() const { return state_.particles; }
    ParticleState& simulationState() { return state_; }
    const ParticleState& simulationState() const { return state_; }

    float rateOverTime = 10.0f;  // particles emitted per second
    float lifetime = 1.0f;
    float startSpeed = 5.0f;
    bool playOnAwake = true;
    int maxParticles = 1000;
    float coneAngle = 25.0f;
    float coneRadius = 1.0f;
    float gravityModifier = 0.0f;
    bool collision = false;
    bool collideWithTriggers = false;
    int seed = 0;  // mixed with the object's path, so equal systems still differ
    // How the drawing shows its particles: "fire" (flames, smoke and a glow), "water" (a jet
    // with spray and splashes) or "sparks" (points of light, as round a transformation). Play
    // never reads it.
    std::string look = "fire";

    std::string validate() const override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool playing_ = false;
    ParticleState state_;
};

}  // namespace rr
