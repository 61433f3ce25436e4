#pragma once
// The fire truck's vehicle controller reads its steering scheme from one settings object shared
// by the whole application; the settings panel and the gameplay manager write it directly.

namespace rr {

struct VehicleControllerSettings {
    bool useTiltSteering = false;   // steer by tilting the device
    bool useSteeringWheel = false;  // steer with the on-screen wheel

    static VehicleControllerSettings& shared() {
        static VehicleControllerSettings settings;
        return settings;
    }
};

}  // namespace rr
