/*
 * Walks an object along the children of a path, one frame at a time. awake() seeds the walker's
 * random sequence and start() picks the first point; update() then either steps towards point
 * `num` through Move() or, on arrival, only chooses the next `num`. The points are read from the
 * path's children on each call, so `num` must stay a valid index into them.
 */
#include "game/world/MyWayPoint.h"

#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"

namespace rr {

void MyWayPoint::reflect(Reflect<MyWayPoint>& r) {
    r.field("waypoints", &MyWayPoint::waypoints)
        .field("path", &MyWayPoint::path)
        .field("num", &MyWayPoint::num)
        .field("minDistance", &MyWayPoint::minDistance)
        .field("speed", &MyWayPoint::speed)
        .field("rand", &MyWayPoint::rand)
        .field("go", &MyWayPoint::go)
        .field("reverse", &MyWayPoint::reverse)
        .op("Move", &MyWayPoint::Move);
}

void MyWayPoint::awake() {
    // Seeded from the walker's place in the scene: equal scenes draw equal walks.
    random_ = 1469598103934665603ull;
    // The cast to unsigned keeps a byte above 127 from being sign-extended, which would make the
    // seed depend on the platform's char type.
    for (char ch : gameObject().path()) random_ = (random_ ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
}

void MyWayPoint::start() { num = reverse ? pointCount() - 1 : 0; }

void MyWayPoint::update() {
    // Looked up before `go` is tested, so even a halted walker needs a path that has point `num`.
    const float distance = glm::distance(transform().position(), point(num).position());
    if (!go) return;
    if (distance > minDistance) {
        Move();
        return;
    }
    // The draw goes before `reverse` and may return the point just reached; the next frame then
    // counts as an arrival and draws again.
    if (rand) {
        num = draw(static_cast<int>(waypoints.size()));
    } else if (reverse) {
        num = num == 0 ? pointCount() - 1 : num - 1;
    } else if (num == pointCount() - 1) {
        // With 4 points the walk runs 0, 1, 2, 3 and halts; as `num` is back at 0, setting `go`
        // again walks on to point 0.
        go = false;
        num = 0;
    } else {
        ++num;
    }
}

void MyWayPoint::Move() {
    // The turn must come first, because the step goes along the object's own z axis.
    transform().lookAt(point(num).position());
    transform().translate(Vec3(0, 0, speed * engine().time().deltaTime()), Space::Self);
}

std::string MyWayPoint::validate() const {
    if (!path) return {};
    const size_t points = path->transform().children().size();
    if (points == 0) return "path \"" + path->path() + "\" has no points";
    if (rand && waypoints.size() > points)
        return "waypoints holds " + std::to_string(waypoints.size()) + " entries, more than the " +
               std::to_string(points) + " points of the path";
    return {};
}

const Transform& MyWayPoint::point(int index) const {
    const auto& points = path->transform().children();
    if (index < 0 || index >= static_cast<int>(points.size()))
        throw std::runtime_error("path \"" + path->path() + "\" has no point " + std::to_string(index) + ", it has " +
                                 std::to_string(points.size()));
    return *points[static_cast<size_t>(index)];
}

int MyWayPoint::pointCount() const { return static_cast<int>(path->transform().children().size()); }

int MyWayPoint::draw(int count) {
    // Also keeps a negative count from turning into a huge unsigned factor below.
    if (count <= 0) return 0;  // an empty range draws its lower end
    // SplitMix64: small, fast and the same on every platform.
    random_ += 0x9e3779b97f4a7c15ull;
    uint64_t z = random_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // Scales the upper 32 bits to [0, count) without a division: an upper half of 0x80000000 and a
    // count of 5 give 2.
    return static_cast<int>((z >> 32) * static_cast<uint64_t>(count) >> 32);
}

}  // namespace rr
