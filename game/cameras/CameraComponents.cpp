/*
 * Enters the camera components in the type registry, one add call for each, pairing the class with
 * a string name.
 */
#include "game/cameras/CameraComponents.h"

#include "game/cameras/ArrowFace.h"
#include "game/cameras/CameraMovement.h"
#include "game/cameras/LookAtMe.h"
#include "game/cameras/MyLookAt.h"
#include "game/cameras/OrbitCam.h"
#include "game/cameras/RotateAround.h"
#include "game/cameras/ShowcaseCam.h"
#include "game/cameras/SmoothFollowCSharp.h"
#include "game/cameras/SmoothMouseLook.h"
#include "platform/engine/Reflection.h"

namespace rr {

void registerCameraComponents(TypeRegistry& types) {
    // The names are plain strings apart from the C++ classes, so renaming a class does not change
    // the name it is registered under.
    types.add<SmoothFollowCSharp>("SmoothFollowCSharp");
    types.add<OrbitCam>("OrbitCam");
    types.add<SmoothMouseLook>("SmoothMouseLook");
    types.add<CameraMovement>("CameraMovement");
    types.add<RotateAround>("RotateAround");
    types.add<MyLookAt>("MyLookAt");
    types.add<LookAtMe>("LookAtMe");
    types.add<ShowcaseCam>("ShowcaseCam");
    types.add<ArrowFace>("ArrowFace");
}

}  // namespace rr
