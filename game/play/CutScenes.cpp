/*
 * Runs a level's opening as a chain of delayed calls: start looks up the manager, loadCutScene
 * takes the first step from a table, and each step schedules the next through then until one calls
 * startLevel. next_ holds the latest scheduled name, which lets skip follow the chain without
 * waiting. Scene objects are reached by their position in objectsToUse, so the order of that list
 * is part of each timeline.
 */
#include "game/play/CutScenes.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <stdexcept>

#include "game/play/GamePlayManager.h"
#include "game/play/Required.h"
#include "game/state/GameConstants.h"
#include "platform/components/Animator.h"
#include "platform/components/AudioSource.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
// How each level's cut scene begins: whether the device shakes, when the first fade comes and
// which step follows when.
struct Opening {
    bool vibrate;
    // Empty means no fade before the first step, as on level 1.
    std::optional<float> fadeAt;
    const char* next;
    // Both times count from loadCutScene, so a fade at 6 and a step at 7 leave the fade one second
    // to cover the change.
    float nextAt;
};

// Level n uses entry n - 1.
const std::array<Opening, 8> kOpenings = {{
    {false, std::nullopt, "loadAirPlaneCS", 5},
    {true, 6, "loadBuildingCS", 7},
    {true, 6, "loadBusCS", 7},
    {true, 8, "loadAirpotCS", 9},
    {true, 6, "loadHeliCS", 7},
    {true, 6, "loadCarCS", 7},
    {true, 6, "loadFuelCS", 7},
    {true, 6, "loadTruckCS", 7},
}};
}  // namespace

// The step names must match the strings given to then, because skip calls a step by its name.
// "Transform" is the one step whose name differs from its method, transformStep.
void CutScenes::reflect(Reflect<CutScenes>& r) {
    r.field("gpm", &CutScenes::gpm)
        .field("objectsToUse", &CutScenes::objectsToUse)
        .op("startFade", &CutScenes::startFade)
        .op("skip", &CutScenes::skip)
        .op("loadAirPlaneCS", &CutScenes::loadAirPlaneCS)
        .op("loadFallingPlaneCS", &CutScenes::loadFallingPlaneCS)
        .op("startTransformCS", &CutScenes::startTransformCS)
        .op("Transform", &CutScenes::transformStep)
        .op("startWatchCS", &CutScenes::startWatchCS)
        .op("startGame", &CutScenes::startGame)
        .op("loadBuildingCS", &CutScenes::loadBuildingCS)
        .op("loadBusCS", &CutScenes::loadBusCS)
        .op("startLevel3", &CutScenes::startLevel3)
        .op("loadAirpotCS", &CutScenes::loadAirpotCS)
        .op("startLevel4", &CutScenes::startLevel4)
        .op("loadHeliCS", &CutScenes::loadHeliCS)
        .op("loadCarCS", &CutScenes::loadCarCS)
        .op("loadFuelCS", &CutScenes::loadFuelCS)
        .op("loadTruckCS", &CutScenes::loadTruckCS);
}

void CutScenes::start() {
    gpm = engine().findObjectOfType<GamePlayManager>();
    loadCutScene();
}

void CutScenes::loadCutScene() {
    const int level = GameConstants::activeLevel;
    // Levels outside the table have no cut scene: the canvas and camera stay as they are and
    // nothing is scheduled.
    if (level < 1 || level > static_cast<int>(kOpenings.size())) return;
    const Opening& opening = kOpenings[static_cast<size_t>(level - 1)];
    gpm->mainCanvas->setActive(false);
    gpm->mainCam->setActive(false);
    if (opening.vibrate) engine().platform().vibrate();
    if (opening.fadeAt) invoke("startFade", *opening.fadeAt);
    then(opening.next, opening.nextAt);
    gpm->skipBtn->setActive(true);
}

void CutScenes::startFade() { gpm->startFadeToBlack(2); }

// Each step called here may schedule a successor through then, and the loop takes that one at
// once; it ends after a step that schedules nothing. On level 3, skipping before the first step
// runs loadBusCS and then startLevel3 within this one call.
void CutScenes::skip() {
    // A step that has run leaves next_ naming it until it names the next one.
    while (next_ && isInvoking(next_)) {
        const char* step = next_;
        // Cleared before the call, so a last step, which names no successor, leaves null and ends
        // the loop.
        next_ = nullptr;
        // A fade still pending for this step would otherwise begin later, over a picture that has
        // already changed.
        cancelInvoke("startFade");
        cancelInvoke(step);
        std::string error;
        if (!engine().callOperation(*this, step, "", error)) throw std::runtime_error(error);
    }
}

void CutScenes::then(const char* next, float after) {
    // Only the pointer is kept, so the name must outlive the wait; string literals do.
    next_ = next;
    invoke(next, after);
}

// What an index stands for differs by level: entry 0 is animated on level 1, shown on level 2 and
// hidden on level 3. An index past the end throws with the object's path, which points to the
// scene entry to fill in.
GameObject& CutScenes::entry(size_t index) const {
    if (index >= objectsToUse.size())
        throw std::runtime_error(fmt::format("the cut scene on \"{}\" has no entry {} in objectsToUse ({} entries)",
                                             gameObject().path(), index, objectsToUse.size()));
    return *objectsToUse[index];
}

void CutScenes::show(size_t index) const { entry(index).setActive(true); }

void CutScenes::hide(size_t index) const { entry(index).setActive(false); }

void CutScenes::animate(size_t index, const char* parameter) const {
    required<Animator>(entry(index)).setBool(parameter, true);
}

// Every change of picture comes one second after the fade that covers it.
void CutScenes::fadeThen(float fadeAfter, const char* next, float nextAfter) {
    invoke("startFade", fadeAfter);
    then(next, nextAfter);
}

// ---- level 1: the aeroplane crash ------------------------------------------------------------------

void CutScenes::loadAirPlaneCS() {
    // With the opening wait of 5 seconds, level 1 runs its six steps at 5, 9, 13, 19, 23 and 30
    // seconds.
    animate(0, "shake");
    engine().platform().vibrate();
    show(1);
    show(2);
    fadeThen(3, "loadFallingPlaneCS", 4);
}

void CutScenes::loadFallingPlaneCS() {
    hide(3);
    show(4);
    animate(5, "fall");
    fadeThen(3, "startTransformCS", 4);
}

void CutScenes::startTransformCS() {
    hide(4);
    show(6);
    // No fade here: object 6 stays in view while the transform starts, and startWatchCS hides it
    // later.
    then("Transform", 6);
}

void CutScenes::transformStep() {
    animate(7, "transform");
    gpm->transformSound->play();
    fadeThen(3, "startWatchCS", 4);
}

void CutScenes::startWatchCS() {
    hide(6);
    show(8);
    fadeThen(6, "startGame", 7);
}

void CutScenes::startGame() {
    gpm->startLevel();
    show(9);
    show(10);
    gameObject().setActive(false);
}

// ---- level 2: the burning building -----------------------------------------------------------------

void CutScenes::loadBuildingCS() {
    gpm->startLevel();
    show(0);
    gameObject().setActive(false);
}

// ---- levels 3 and 4: the bus accident and the runway collision ---------------------------------------

void CutScenes::secondShot(const char* next) {
    // The step named by next follows in 4 seconds, which is 11 seconds into level 3 and 13 into
    // level 4.
    hide(0);
    show(1);
    fadeThen(3, next, 4);
}

void CutScenes::handOverWithTwo() {
    gpm->startLevel();
    show(2);
    show(3);
    gameObject().setActive(false);
}

void CutScenes::loadBusCS() { secondShot("startLevel3"); }
void CutScenes::startLevel3() { handOverWithTwo(); }
void CutScenes::loadAirpotCS() { secondShot("startLevel4"); }
void CutScenes::startLevel4() { handOverWithTwo(); }

// ---- levels 5 to 8: one shot, then play; the cut scene's object stays --------------------------------

void CutScenes::handOverWithOne() {
    // The objects change before startLevel runs here; in the other hand-overs startLevel comes
    // first.
    hide(0);
    show(1);
    show(2);
    gpm->startLevel();
}

void CutScenes::loadHeliCS() { handOverWithOne(); }
void CutScenes::loadCarCS() { handOverWithOne(); }
void CutScenes::loadFuelCS() { handOverWithOne(); }
void CutScenes::loadTruckCS() { handOverWithOne(); }

}  // namespace rr
