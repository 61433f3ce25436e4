#pragma once
// The opening cut scene of levels 1 to 8: hides the play controls and the general camera, shows
// and hides the level's cut-scene objects on a fixed timeline of named delayed calls, covers
// each change of picture with a fade through black, and hands over to the gameplay manager's
// startLevel at the end.

#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class GamePlayManager;

class CutScenes : public Component {
public:
    static void reflect(Reflect<CutScenes>& r);

    Ref<GamePlayManager> gpm;  // found when the scene starts
    std::vector<Ref<GameObject>> objectsToUse;

    void start() override;
    void loadCutScene();
    void startFade();
    // Runs the rest of the timeline at once, without its waits: the level starts as the
    // timeline's last step leaves it.
    void skip();

    // Steps of the timelines, reached by delayed calls.
    void loadAirPlaneCS();
    void loadFallingPlaneCS();
    void startTransformCS();
    void transformStep();  // "Transform"
    void startWatchCS();
    void startGame();
    void loadBuildingCS();
    void loadBusCS();
    void startLevel3();
    void loadAirpotCS();
    void startLevel4();
    void loadHeliCS();
    void loadCarCS();
    void loadFuelCS();
    void loadTruckCS();

private:
    GameObject& entry(size_t index) const;
    void show(size_t index) const;
    void hide(size_t index) const;
    void animate(size_t index, const char* parameter) const;
    void then(const char* next, float after);
    void fadeThen(float fadeAfter, const char* next, float nextAfter);
    void secondShot(const char* next);
    void handOverWithTwo();
    void handOverWithOne();

    const char* next_ = nullptr;  // the step the timeline last scheduled
};

}  // namespace rr
