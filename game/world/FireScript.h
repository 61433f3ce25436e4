#pragma once
// A fire of a level. While particles hit it (the hose's water) its flames die down and its
// strength bar empties; when it is out it removes its fire object and counts once towards the
// level's targets, the counter the gameplay manager turns into a win.

#include "platform/engine/Component.h"

namespace rr {

class Image;
class ParticleSystem;

class FireScript : public Component {
public:
    static void reflect(Reflect<FireScript>& r);

    static constexpr float kFullRate = 5;  // flames a second of a fire at full strength

    float smoothSpeed = 0.01f;  // emission lost per second of water contact
    Ref<Image> fireStrength;    // the strength bar
    Ref<GameObject> focusObj;   // removed when the fire is out
    bool oneTimeCheck = false;  // counted as out
    float rate = kFullRate;     // only ever lowered

    void start() override;
    void onParticleCollision(GameObject& other) override;

private:
    Ref<ParticleSystem> emission_;  // the flames on the same object
};

}  // namespace rr
