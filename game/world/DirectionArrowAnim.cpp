/*
 * Steps three arrows through a repeating cycle driven by a small table. Each step shows its row's
 * pattern and schedules the step that row names, so the order lives in the table alone.
 */
#include "game/world/DirectionArrowAnim.h"

#include "game/world/ShowHide.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
// Names count from one and rows from zero: "two" runs row 1. At 0.7 s a step, a full round takes
// 2.1 s.
constexpr std::array<CycleStep<3>, 3> kCycle = {{
    {{true, false, false}, "two"},
    {{false, true, false}, "three"},
    {{false, false, true}, "one"},
}};
}  // namespace

void DirectionArrowAnim::reflect(Reflect<DirectionArrowAnim>& r) {
    r.field("Arrows", &DirectionArrowAnim::Arrows)
        .field("interval", &DirectionArrowAnim::interval)
        .op("one", &DirectionArrowAnim::one)
        .op("two", &DirectionArrowAnim::two)
        .op("three", &DirectionArrowAnim::three);
}

void DirectionArrowAnim::start() { one(); }

std::string DirectionArrowAnim::validate() const { return tooShort("Arrows", Arrows.size(), 3); }

void DirectionArrowAnim::one() { runStep(0); }
void DirectionArrowAnim::two() { runStep(1); }
void DirectionArrowAnim::three() { runStep(2); }

void DirectionArrowAnim::runStep(size_t index) {
    showPattern(Arrows, kCycle[index].shown, "DirectionArrowAnim.Arrows");
    invoke(kCycle[index].next, interval);
}

}  // namespace rr
