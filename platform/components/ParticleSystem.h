#pragma once
// A particle emitter (flames, water jets). This is its authored state; the particle module
// simulates the particles themselves.

#include "platform/engine/Component.h"

namespace rr {

class ParticleSystem : public Component {
public:
    static void reflect(Reflect<ParticleSystem>& r);

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    float rateOverTime = 10.0f;  // particles emitted per second
    float lifetime = 1.0f;
    float startSpeed = 5.0f;
    bool playOnAwake = true;

protected:
    void awake() override { playing_ = playOnAwake; }

private:
    bool playing_ = false;
};

}  // namespace rr
