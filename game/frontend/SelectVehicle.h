#pragma once
// Shows, in a gameplay scene, the car model that the vehicle screen picked: the large car for
// pick 1, the small one for anything else (nothing picked included).

#include "platform/engine/Component.h"

namespace rr {

class GameObject;

class SelectVehicle : public Component {
public:
    static void reflect(Reflect<SelectVehicle>& r);

    Ref<GameObject> largeCar, smallCar;

    void start() override;
};

}  // namespace rr
