#pragma once
// A fresh engine with the platform components and the camera components, and helpers to place
// objects, feed the drag axes and compare positions and angles.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/cameras/CameraComponents.h"
#include "game/cameras/CameraMovement.h"
#include "game/cameras/MyLookAt.h"
#include "game/cameras/OrbitCam.h"
#include "game/cameras/RotateAround.h"
#include "game/cameras/SmoothFollowCSharp.h"
#include "game/cameras/SmoothMouseLook.h"
#include "platform/components/PlatformComponents.h"
#include "platform/engine/Engine.h"

namespace rr::test {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() : engine(config()) {
        registerPlatformComponents(engine.types());
        registerCameraComponents(engine.types());
        engine.log().setEcho(false);
    }

    static EngineConfig config() {
        EngineConfig c;
        c.contentDir = RR_CONTENT_DIR;
        return c;
    }

    // A new root object at `position` turned by the Euler angles `angles`.
    GameObject& place(const std::string& name, Vec3 position = {0, 0, 0}, Vec3 angles = {0, 0, 0}) {
        GameObject* o = engine.createObject(name);
        o->transform().setPosition(position);
        o->transform().setEulerAngles(angles);
        return *o;
    }
    template <class T>
    T& attach(GameObject& object) {
        return *object.addComponent<T>();
    }

    void run(int frames, double dt) {
        for (int i = 0; i < frames; ++i) engine.frame(dt);
    }
    void drag(float x, float y) {
        engine.input().setAxis("Mouse X", x);
        engine.input().setAxis("Mouse Y", y);
    }
    std::string errorText() {
        std::string out;
        for (const LogLine& l : engine.log().lines())
            if (l.level == LogLevel::Error) out += l.text + "\n";
        return out;
    }

    Engine engine;
};

// Vectors within a thousandth in every component.
inline void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Euler angles as the engine reads them back (each in [0, 360)), compared around the circle.
inline void expectAngles(const Vec3& actual, const Vec3& expected) {
    for (int i = 0; i < 3; ++i) {
        const float d = std::fmod(std::abs(actual[i] - expected[i]), 360.0f);
        EXPECT_LT(std::min(d, 360.0f - d), 1e-2f) << "angle " << i << ": got " << actual[i] << ", expected "
                                                   << expected[i];
    }
}

}  // namespace rr::test
