#include "game/world/FireScript.h"

#include <algorithm>

#include "game/play/Required.h"
#include "game/state/GameConstants.h"
#include "platform/components/Image.h"
#include "platform/components/ParticleSystem.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
constexpr float kOut = 0.01f;
constexpr float kRemoveDelay = 0.2f;
}  // namespace

void FireScript::reflect(Reflect<FireScript>& r) {
    r.field("smoothSpeed", &FireScript::smoothSpeed)
        .field("fireStrength", &FireScript::fireStrength)
        .field("focusObj", &FireScript::focusObj)
        .field("oneTimeCheck", &FireScript::oneTimeCheck)
        .field("rate", &FireScript::rate);
}

void FireScript::start() { emission_ = &required<ParticleSystem>(gameObject()); }

void FireScript::onParticleCollision(GameObject&) {
    // Whatever the particles come from: only the fire's own tag decides.
    if (!gameObject().compareTag("fire")) return;
    rate -= engine().time().deltaTime() * smoothSpeed;
    emission_->rateOverTime = rate;
    // A bar shows from empty to full, however far the rate falls.
    fireStrength->fillAmount = std::clamp(rate / kFullRate, 0.0f, 1.0f);
    if (rate <= kOut && !oneTimeCheck) {
        engine().destroy(&*focusObj, kRemoveDelay);
        ++GameConstants::enemyDeadCount;
        oneTimeCheck = true;
    }
}

}  // namespace rr
