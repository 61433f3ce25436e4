#pragma once
// The game's own walker: walks its object point by point along the children of `path`, turning
// to face each point. A forward walker stops at the last point; a reverse one loops backwards
// without end; a random one picks its next point by lot on each arrival. Other components steer
// it through `go` and `reverse`.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class MyWayPoint : public Component {
public:
    static void reflect(Reflect<MyWayPoint>& r);

    std::vector<Ref<GameObject>> waypoints;  // only its length counts: the range of the draw
    Ref<GameObject> path;                    // its children, in order, are the points
    int num = 0;                             // the point walked to
    float minDistance = 0;                   // arrival radius
    float speed = 0;                         // metres a second
    bool rand = false;
    bool go = true;
    bool reverse = false;

    void awake() override;
    void start() override;
    void update() override;
    std::string validate() const override;

    void Move();

private:
    const Transform& point(int index) const;
    int pointCount() const;
    int draw(int count);

    uint64_t random_ = 0;  // this walker's own sequence, so every run draws the same points
};

}  // namespace rr
