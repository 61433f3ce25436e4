#pragma once
// The player's stick for a ThirdPersonCharacter on the same object: the axes `horizontalAxis`
// and `verticalAxis` ("Horizontal", "Vertical") walk it, relative to the view of `view` (the
// robot's camera) when set, else along the world's X and Z. The look axes `lookXAxis` and
// `lookYAxis` ("Mouse X", "Mouse Y") turn it on the spot and tilt the aim of a PlayerShooter on
// it up and down, at `lookSpeed` degrees a second at full tilt, the aim by at most
// `maxAimPitch`; the follow camera swings round behind it.

#include <string>

#include "platform/engine/Component.h"

namespace rr {

class CharacterInput : public Component {
public:
    static void reflect(Reflect<CharacterInput>& r);

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string lookXAxis = "Mouse X";
    std::string lookYAxis = "Mouse Y";
    float lookSpeed = 120.0f;
    float maxAimPitch = 30.0f;
    Ref<Transform> view;

    float aimPitch() const { return aimPitch_; }  // degrees, up above 0

    void update() override;

private:
    float aimPitch_ = 0;
};

}  // namespace rr
