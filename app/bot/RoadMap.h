#pragma once
// The city's roads as a graph, derived from its streets (the straight strips under City/Streets):
// each street's centre line, cut where another crosses it. A route between two points of the
// ground leaves the start straight for a road (or for the goal itself, when the way is clear),
// follows the roads by the shortest way (A*), and leaves them straight for the goal; near either
// end it may go round what stands there by the corners of its footprint.

#include <string>
#include <vector>

#include "app/bot/Obstacles.h"

namespace rr::app {

struct Street {
    Vec2 from{0}, to{0};  // the centre line's two ends
    float width = 0;
};

class RoadMap {
public:
    // The streets under the object at `path` ("City/Streets"); none when it is missing.
    static RoadMap ofStreets(const Engine& engine, const std::string& path);
    explicit RoadMap(std::vector<Street> streets);

    // The shortest way from `start` to `goal` that keeps `margin` from every obstacle, as the
    // corners to pass; the straight way when no other is found.
    std::vector<Vec2> route(Vec2 start, Vec2 goal, const Obstacles& obstacles, float margin) const;
    const std::vector<Street>& streets() const { return streets_; }

private:
    std::vector<Street> streets_;
};

// The length of a way through its corners.
float lengthOf(const std::vector<Vec2>& way);

}  // namespace rr::app
