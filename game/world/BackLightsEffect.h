#pragma once
// Back lights that swap between two groups every `frequency` seconds: the lights of the first
// group are paired by index with those of the second, and each step shows one of every pair
// and hides the other. Starts with the scene and runs for as long as the object lives.

#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class Light;

class BackLightsEffect : public Component {
public:
    static void reflect(Reflect<BackLightsEffect>& r);

    std::vector<Ref<Light>> firstLights;
    std::vector<Ref<Light>> secondLights;  // entries beyond the first group's length stay as they are
    float frequency = 0.5f;                // seconds a step, read at each step

    void start() override;
    std::string validate() const override;

    void showFirstLight();
    void showSecondLight();

private:
    void showGroup(bool first);
};

}  // namespace rr
