/*
 * Keeps a place on a polyline that only moves forward, and works out the steering towards a point
 * further along it. Both lookahead and remaining first call advance, so asking either moves the
 * stored place; follow resets it for a new way.
 */
#include "app/bot/PathFollow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rr::app {

void PathTracker::follow(std::vector<Vec2> way) {
    way_ = std::move(way);
    segment_ = 0;
    along_ = 0;
}

void PathTracker::advance(Vec2 at) {
    // The nearest point from the current segment on, over the next few segments.
    float best = std::numeric_limits<float>::infinity();
    size_t bestSegment = segment_;
    float bestAlong = along_;
    // Looking at three segments at most keeps the place from jumping ahead where the way passes
    // close to itself.
    for (size_t i = segment_; i + 1 < way_.size() && i < segment_ + 3; ++i) {
        const Vec2 a = way_[i], d = way_[i + 1] - a;
        const float len = glm::length(d);
        if (len < 1e-4f) continue;
        const float t = std::clamp(glm::dot(at - a, d) / len, i == segment_ ? along_ : 0.0f, len);
        const float gap = glm::length(a + d * (t / len) - at);
        if (gap < best) best = gap, bestSegment = i, bestAlong = t;
    }
    segment_ = bestSegment;
    along_ = bestAlong;
}

Vec2 PathTracker::lookahead(Vec2 at, float ahead) {
    if (way_.empty()) return at;
    advance(at);
    // Counted from the segment's start: 4 m in with 5 m ahead makes 9, so a 6 m segment leaves 3 m
    // for the next.
    float left = ahead + along_;
    for (size_t i = segment_; i + 1 < way_.size(); ++i) {
        const Vec2 d = way_[i + 1] - way_[i];
        const float len = glm::length(d);
        if (left <= len && len > 1e-4f) return way_[i] + d * (left / len);
        left -= len;
    }
    return way_.back();
}

float PathTracker::remaining(Vec2 at) {
    if (way_.size() < 2) return way_.empty() ? 0 : glm::length(way_.back() - at);
    advance(at);
    // Takes off the part already covered of the current segment.
    float total = -along_;
    for (size_t i = segment_; i + 1 < way_.size(); ++i) total += glm::length(way_[i + 1] - way_[i]);
    return std::max(total, 0.0f);
}

float angleTo(Vec2 forward, Vec2 from, Vec2 target) {
    const Vec2 d = target - from;
    // x right of z: a turn right is from +z towards +x.
    const float cross = forward.y * d.x - forward.x * d.y;
    return std::atan2(cross, glm::dot(forward, d));
}

// At 30 degrees, 10 m away with a 3 m wheelbase, this is atan(3 / 10), about 16.7 degrees.
float pursuitSteerDegrees(float angle, float distance, float wheelbase) {
    return glm::degrees(std::atan2(2.0f * wheelbase * std::sin(angle), std::max(distance, 1e-3f)));
}

}  // namespace rr::app
