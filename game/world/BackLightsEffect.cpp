/*
 * Blinks two groups of lights in turn. Each show step sets both groups, then schedules the
 * opposite step by name, so the two keep calling each other once start() has run the first. The
 * scheduled names must match those registered in reflect.
 */
#include "game/world/BackLightsEffect.h"

#include "game/world/ShowHide.h"
#include "platform/components/Light.h"
#include "platform/engine/Engine.h"

namespace rr {

void BackLightsEffect::reflect(Reflect<BackLightsEffect>& r) {
    r.field("firstLights", &BackLightsEffect::firstLights)
        .field("secondLights", &BackLightsEffect::secondLights)
        .field("frequency", &BackLightsEffect::frequency)
        .op("showFirstLight", &BackLightsEffect::showFirstLight)
        .op("showSecondLight", &BackLightsEffect::showSecondLight);
}

void BackLightsEffect::start() { showFirstLight(); }

// A longer second group passes: 4 against 3 is accepted, 2 against 3 gives the message.
std::string BackLightsEffect::validate() const {
    if (secondLights.size() >= firstLights.size()) return {};
    return "secondLights holds " + std::to_string(secondLights.size()) + " lights, fewer than the " +
           std::to_string(firstLights.size()) + " of firstLights";
}

void BackLightsEffect::showFirstLight() {
    showGroup(true);
    invoke("showSecondLight", frequency);
}

void BackLightsEffect::showSecondLight() {
    showGroup(false);
    invoke("showFirstLight", frequency);
}

// The first group's length sets the number of pairs, so an empty first group changes no light.
void BackLightsEffect::showGroup(bool first) {
    for (size_t i = 0; i < firstLights.size(); ++i) {
        firstLights[i]->gameObject().setActive(first);
        listEntry(secondLights, i, "BackLightsEffect.secondLights").gameObject().setActive(!first);
    }
}

}  // namespace rr
