/*
 * Walks an object along a path's points by spending each frame's travel distance on the gaps
 * between them. startMove picks the first target, and update then advances it. A stop or pause
 * takes effect at the next update, because the flags are read before any movement.
 */
#include "platform/components/PathMover.h"

#include "platform/components/WaypointPath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace rr {

void PathMover::reflect(Reflect<PathMover>& r) {
    r.field("path", &PathMover::path)
        .field("speed", &PathMover::speed)
        .field("loop", &PathMover::loop)
        .field("orientToPath", &PathMover::orientToPath)
        .field("moveOnStart", &PathMover::moveOnStart)
        .field("startPoint", &PathMover::startPoint)
        .op("startMove", &PathMover::startMove)
        .op("stop", &PathMover::stop)
        .op("pause", &PathMover::pause)
        .op("resume", &PathMover::resume);
}

void PathMover::start() {
    if (moveOnStart) startMove();
}

void PathMover::startMove() {
    moving_ = true;
    paused_ = false;
    target_ = startPoint;
}

void PathMover::stop() {
    moving_ = false;
    paused_ = false;
}

void PathMover::pause(float seconds) {
    if (!moving_) return;
    paused_ = true;
    // Game time 10 with 3 seconds gives 13; zero or a negative length stores 0, which update never
    // treats as due. A second pause replaces the first one's end.
    resumeAt_ = seconds > 0 ? engine().time().time() + seconds : 0;
}

void PathMover::resume() { paused_ = false; }

void PathMover::update() {
    if (paused_ && resumeAt_ > 0 && engine().time().time() >= resumeAt_) paused_ = false;
    if (!moving_ || paused_) return;
    const WaypointPath& p = *path;
    const int count = static_cast<int>(p.pointCount());
    // Checked every frame, since the path's point count may shrink while the mover is under way.
    if (count == 0 || target_ < 0 || target_ >= count) return stop();
    Transform& t = transform();
    float left = speed * engine().time().deltaTime();
    // A long frame may carry the mover past several points.
    while (left > 0) {
        const Vec3 to = p.point(target_);
        const Vec3 gap = to - t.position();
        const float distance = glm::length(gap);
        if (orientToPath && distance > 1e-4f) t.lookAt(to);
        if (distance > left) {
            // With 2 units left and a gap of 8, it covers a quarter of the gap.
            t.setPosition(t.position() + gap * (left / distance));
            return;
        }
        t.setPosition(to);
        left -= distance;
        if (target_ + 1 < count) {
            ++target_;
        } else if (loop) {
            target_ = 0;
        } else {
            moving_ = false;
            return;
        }
        // With one looping point the distance is 0 from now on, so left would never shrink and the
        // loop would not end.
        if (count == 1) return;  // circling one point gets nowhere
    }
}

}  // namespace rr
