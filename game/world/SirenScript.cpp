/*
 * Plays a four-step lamp cycle from a table. start() runs the first step, and each step shows its
 * pattern and schedules its successor by name, so the chain keeps itself going.
 */
#include "game/world/SirenScript.h"

#include "game/world/ShowHide.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
constexpr float kStep = 0.1f;
// Each `next` must be a name registered in reflect(): "third" runs row 2, which lights lamp 2
// alone and leads to "fourth".
constexpr std::array<CycleStep<4>, 4> kCycle = {{
    {{true, false, false, false}, "second"},
    {{true, true, false, false}, "third"},
    {{false, false, true, false}, "fourth"},
    {{false, false, true, true}, "first"},
}};
}  // namespace

void SirenScript::reflect(Reflect<SirenScript>& r) {
    r.field("siren", &SirenScript::siren)
        .op("first", &SirenScript::first)
        .op("second", &SirenScript::second)
        .op("third", &SirenScript::third)
        .op("fourth", &SirenScript::fourth);
}

void SirenScript::start() { first(); }

std::string SirenScript::validate() const { return tooShort("siren", siren.size(), 4); }

void SirenScript::first() { runStep(0); }
void SirenScript::second() { runStep(1); }
void SirenScript::third() { runStep(2); }
void SirenScript::fourth() { runStep(3); }

void SirenScript::runStep(size_t index) {
    // A list that is too short throws here, before the next step is scheduled, which ends the
    // cycle.
    showPattern(siren, kCycle[index].shown, "SirenScript.siren");
    invoke(kCycle[index].next, kStep);
}

}  // namespace rr
