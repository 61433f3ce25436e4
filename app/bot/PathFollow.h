#pragma once
// Following a way on the ground by pure pursuit: the vehicle steers for the point of the way a
// look-ahead distance beyond the point of it nearest the vehicle, turning by the arc that
// reaches it.

#include <vector>

#include "app/bot/Obstacles.h"

namespace rr::app {

class PathTracker {
public:
    void follow(std::vector<Vec2> way);
    bool empty() const { return way_.size() < 2; }
    // The point `ahead` metres along the way beyond the point of it nearest `at`; the nearest
    // point is looked for from the last one on, so the way is never taken backwards.
    Vec2 lookahead(Vec2 at, float ahead);
    // How far it is along the way from the point nearest `at` to its end.
    float remaining(Vec2 at);
    Vec2 end() const { return way_.empty() ? Vec2(0) : way_.back(); }
    const std::vector<Vec2>& way() const { return way_; }

private:
    void advance(Vec2 at);

    std::vector<Vec2> way_;
    size_t segment_ = 0;
    float along_ = 0;  // metres into the segment of the nearest point
};

// The signed angle in radians from the heading `forward` to the way towards `target` (positive
// to the right, as the engine's left-handed ground has it: +X right of +Z).
float angleTo(Vec2 forward, Vec2 from, Vec2 target);

// Pure pursuit: the front wheels' angle in degrees that puts a vehicle of that wheelbase on the
// arc through the look-ahead point, `angle` radians off its heading and `distance` away.
float pursuitSteerDegrees(float angle, float distance, float wheelbase);

}  // namespace rr::app
