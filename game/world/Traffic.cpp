/*
 * Halts a path-driven vehicle while something blocks it. Entering the trigger pauses the path
 * mover and disables the turning parts, and an exit schedules resumeMove(), which reverses both.
 * `otherObj` carries the stopper from the first step to the last.
 */
#include "game/world/Traffic.h"

#include "game/play/Required.h"
#include "platform/components/MoveAndRotate.h"
#include "platform/components/PathMover.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

namespace rr {

namespace {
bool stopsTraffic(const GameObject& o) { return o.compareTag("Player") || o.compareTag("traffic"); }

// The move-and-rotate parts of the object and of its shown children, at any depth.
void collectTurning(const GameObject& o, std::vector<MoveAndRotate*>& out) {
    for (MoveAndRotate* m : o.getComponents<MoveAndRotate>()) out.push_back(m);
    // A hidden child is skipped with everything below it, so its parts keep the enabled state they
    // had.
    for (const Transform* child : o.transform().children())
        if (child->gameObject().activeInHierarchy()) collectTurning(child->gameObject(), out);
}
}  // namespace

void Traffic::reflect(Reflect<Traffic>& r) { r.op("resumeMove", &Traffic::resumeMove); }

void Traffic::onTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    if (!gameObject().compareTag("traffic") || !stopsTraffic(entering)) return;
    required<PathMover>(gameObject()).pause(0);
    otherObj = &entering;
    setTurning(false);
}

// Whatever leaves starts the delay, even an object that never stopped the vehicle; the checks wait
// until resumeMove().
void Traffic::onTriggerExit(Collider&) { invoke("resumeMove", kResumeDelay); }

void Traffic::resumeMove() {
    // A stopper destroyed meanwhile leaves the vehicle standing.
    if (!gameObject().compareTag("traffic") || !otherObj || !stopsTraffic(*otherObj)) return;
    required<PathMover>(gameObject()).resume();
    setTurning(true);
}

void Traffic::setTurning(bool on) {
    std::vector<MoveAndRotate*> parts;
    collectTurning(gameObject(), parts);
    for (MoveAndRotate* part : parts) part->setEnabled(on);
}

}  // namespace rr
