#pragma once
// The two-car screen: the large and the small car, browsed with next and previous, with the name
// of the car on show. It opens on the car picked last; any other pick shows nothing new until
// the player browses to one of the two.

#include "platform/engine/Component.h"

namespace rr {

class AudioSource;
class GameObject;
class Text;

class VehicleSelection : public Component {
public:
    static void reflect(Reflect<VehicleSelection>& r);

    Ref<AudioSource> btnSound;
    Ref<GameObject> smallCar, largeCar;
    Ref<Text> carName;

    void start() override;
    void update() override;

    void nextCar();
    void prevCar();
    void toLevelSelection();
    void toMainMenu();

private:
    int currentCar = 0;
};

}  // namespace rr
