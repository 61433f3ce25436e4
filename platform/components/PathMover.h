#pragma once
// Moves its object along a WaypointPath at `speed` units a second of game time, point after
// point, turned to face where it goes (`orientToPath`). After the last point it starts again
// at the first with `loop`, else it stops there. It starts by itself when the scene starts with
// `moveOnStart`, from where it stands towards point `startPoint`.
//
// pause(seconds) holds it where it is and goes on by itself after that many seconds of game
// time; a pause of 0 s lasts until resume(). resume() on a mover that is not paused does
// nothing.

#include "platform/engine/Component.h"

namespace rr {

class WaypointPath;

class PathMover : public Component {
public:
    static void reflect(Reflect<PathMover>& r);

    void startMove();
    void stop();
    void pause(float seconds);
    void resume();
    bool isMoving() const { return moving_ && !paused_; }
    bool isPaused() const { return paused_; }
    int targetPoint() const { return target_; }

    Ref<WaypointPath> path;
    float speed = 5.0f;
    bool loop = true;
    bool orientToPath = true;
    bool moveOnStart = true;
    int startPoint = 0;

    void start() override;
    void update() override;

private:
    bool moving_ = false;
    bool paused_ = false;
    double resumeAt_ = 0;  // game time of the end of a timed pause; 0: none
    int target_ = 0;
};

}  // namespace rr
