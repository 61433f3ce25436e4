/*
 * Builds small pictures out of circles, capsules, boxes and polygons, added to the caller's
 * ShapeMesh. drawIcon finds the name in a table, fits a Pen to the box and hands it to the table's
 * function, which places its shapes in grid units; the Pen turns those into the box's coordinates
 * and picks the colour as it passes them on. The name list and the name check read the same table,
 * so a name they accept is one that drawIcon finds.
 */
#include "platform/render/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace rr::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Draws on the icon's 24 x 24 grid, y down, in the icon's colour or its shade.
class Pen {
public:
    // The spare room of a box that is not square is split evenly: a 48 x 24 box at x 100 gives
    // side_ 24 and x0_ 112. The mesh is held by reference, so it must outlive the pen.
    Pen(ShapeMesh& mesh, const ScreenRect& box, const Color& color) : mesh_(mesh), color_(color) {
        side_ = std::min(box.w, box.h);
        x0_ = box.x + (box.w - side_) / 2;
        y0_ = box.y + (box.h - side_) / 2;
        shade_ = {color.r * 0.62f, color.g * 0.62f, color.b * 0.62f, color.a};
        // Moves each channel 60% of the way to white, so 0.5 becomes 0.8 and 1 stays 1; the alpha
        // is kept, as it is in the shade.
        light_ = {color.r + (1 - color.r) * 0.6f, color.g + (1 - color.g) * 0.6f, color.b + (1 - color.b) * 0.6f, color.a};
    }

    Point at(float x, float y) const { return {x0_ + x * side_ / 24, y0_ + y * side_ / 24}; }
    // Scales like at() but adds no origin, so it suits radii and thicknesses and not positions.
    float len(float units) const { return units * side_ / 24; }
    const Color& colour(bool shade) const { return shade ? shade_ : color_; }
    // A lighter spot, for a flame's heart.
    void glow(float x, float y, float r) { mesh_.circle(at(x, y), len(r), light_); }

    void circle(float x, float y, float r, bool shade = false) { mesh_.circle(at(x, y), len(r), colour(shade)); }
    void ring(float x, float y, float r, float t, bool shade = false) {
        mesh_.ring(at(x, y), len(r), len(t), colour(shade));
    }
    void line(float xa, float ya, float xb, float yb, float t, bool shade = false) {
        mesh_.capsule(at(xa, ya), at(xb, yb), len(t), colour(shade));
    }
    void box(float xa, float ya, float xb, float yb, float r, bool shade = false) {
        // Takes two opposite corners, not a corner and a size; the first must be the upper left
        // one, or the width or height turns negative.
        const Point a = at(xa, ya), b = at(xb, yb);
        mesh_.roundedRect({a.x, a.y, b.x - a.x, b.y - a.y}, len(r), colour(shade));
    }
    void poly(std::initializer_list<Point> grid, bool shade = false) {
        // The points keep their order. The outlines in the icons below are all convex and run
        // clockwise on the screen, so a new one is best written the same way.
        Outline o;
        for (const Point& p : grid) o.push_back(at(p.x, p.y));
        mesh_.fill(o, colour(shade));
    }
    // Degrees, 0 to the right, clockwise.
    void arc(float x, float y, float r, float t, float from, float to, bool shade = false) {
        mesh_.arc(at(x, y), len(r), len(t), from * kPi / 180, to * kPi / 180, colour(shade));
    }

private:
    ShapeMesh& mesh_;
    Color color_, shade_, light_;
    float side_ = 0, x0_ = 0, y0_ = 0;
};

void gear(Pen& p) {
    // Eight teeth, 45 degrees apart; the first runs from (18, 12) to (21.2, 12). They start at 6
    // from the centre, inside the ring's radius of 7.4, so no gap shows between tooth and ring.
    for (int tooth = 0; tooth < 8; ++tooth) {
        const float a = tooth * kPi / 4;
        p.line(12 + 6 * std::cos(a), 12 + 6 * std::sin(a), 12 + 9.2f * std::cos(a), 12 + 9.2f * std::sin(a), 3.6f);
    }
    p.ring(12, 12, 7.4f, 4.4f);
}

void heart(Pen& p) {
    p.circle(8.3f, 9.3f, 4.6f);
    p.circle(15.7f, 9.3f, 4.6f);
    // The two circles overlap between x 11.1 and 12.9; this outline fills the notch below them and
    // draws the point at the bottom.
    p.poly({{3.9f, 11.0f}, {12, 7.6f}, {20.1f, 11.0f}, {12, 20.6f}});
}

void drop(Pen& p) {
    p.circle(12, 14.6f, 5.8f);
    // The base corners lie on the circle's edge: 1.8 above its centre, a circle of radius 5.8 is
    // about 5.5 wide to each side, which gives 6.5 and 17.5. Change the circle and these must move
    // with it, or a step shows.
    p.poly({{6.5f, 12.8f}, {12, 2.6f}, {17.5f, 12.8f}});
}

void flame(Pen& p) {
    p.circle(12, 15.2f, 5.6f);
    p.poly({{6.6f, 13.6f}, {10.4f, 6.6f}, {13, 2.2f}, {17.2f, 12.6f}});
    // Added after the body, as the spot lies wholly within it.
    p.glow(12, 16.2f, 3.2f);
}

void lock(Pen& p) {
    // With y down, 180 to 360 degrees goes from the left over the top to the right, which makes
    // the bow. The two lines carry its ends down to y 12, past the body's top edge at 11, so they
    // join.
    p.arc(12, 10.2f, 4.6f, 2.4f, 180, 360);
    p.line(7.4f, 10.2f, 7.4f, 12, 2.4f);
    p.line(16.6f, 10.2f, 16.6f, 12, 2.4f);
    p.box(4.6f, 11, 19.4f, 21.4f, 2.2f);
    p.circle(12, 15.2f, 1.7f, true);
    p.line(12, 15.2f, 12, 18.4f, 1.6f, true);
}

void coin(Pen& p) {
    p.circle(12, 12, 9.6f);
    p.ring(12, 12, 7.2f, 1.4f, true);
    p.line(12, 8, 12, 16, 2.2f, true);
}

void steeringWheel(Pen& p) {
    p.ring(12, 12, 9.4f, 2.8f);
    p.circle(12, 12, 2.8f);
    p.line(12, 12, 3.6f, 10.4f, 2.4f);
    p.line(12, 12, 20.4f, 10.4f, 2.4f);
    p.line(12, 12, 12, 20.4f, 2.4f);
}

void truck(Pen& p) {
    p.line(3.8f, 5.4f, 13.6f, 5.4f, 1.6f);  // the ladder on the roof
    p.box(2.4f, 7.2f, 14.4f, 16.6f, 1.2f);
    // Cab and body share one colour, so the gap from 14.4 to 15.2 is what tells them apart.
    p.poly({{15.2f, 9}, {19.2f, 9}, {21.8f, 12.6f}, {21.8f, 16.6f}, {15.2f, 16.6f}});
    p.poly({{16.4f, 10.2f}, {18.6f, 10.2f}, {20.4f, 12.8f}, {16.4f, 12.8f}}, true);
    p.circle(7, 18.2f, 2.7f);
    p.circle(17.6f, 18.2f, 2.7f);
    p.circle(7, 18.2f, 1.1f, true);
    p.circle(17.6f, 18.2f, 1.1f, true);
}

void flyingTruck(Pen& p) {
    p.line(2.6f, 3.4f, 21.4f, 3.4f, 1.8f);  // the rotor
    p.line(12, 3.4f, 12, 8, 1.8f);
    p.box(3.4f, 8.6f, 14.6f, 16.4f, 1.2f);
    p.poly({{15.2f, 10}, {18.6f, 10}, {21.2f, 13.2f}, {21.2f, 16.4f}, {15.2f, 16.4f}});
    p.line(4.6f, 20, 19.4f, 20, 1.6f);  // the skids
    p.line(7.4f, 16.6f, 7.4f, 20, 1.4f);
    p.line(16.6f, 16.6f, 16.6f, 20, 1.4f);
}

void robot(Pen& p) {
    p.line(12, 1.4f, 12, 3.2f, 1.2f);
    p.box(8.2f, 2.8f, 15.8f, 8.4f, 1.6f);
    p.circle(10.4f, 5.6f, 1, true);
    p.circle(13.6f, 5.6f, 1, true);
    p.box(6.2f, 9.4f, 17.8f, 16.4f, 2);
    p.line(4.2f, 10.6f, 3.4f, 16, 2.6f);
    p.line(19.8f, 10.6f, 20.6f, 16, 2.6f);
    p.box(7.6f, 16.8f, 11.2f, 22.4f, 1);
    p.box(12.8f, 16.8f, 16.4f, 22.4f, 1);
}

// A standing figure: a round head over a body whose arms hang at its sides, legs apart.
void person(Pen& p) {
    p.circle(12, 4.6f, 3.2f);
    p.box(8.4f, 8.8f, 15.6f, 15.8f, 2.4f);
    p.line(7, 10.2f, 5.8f, 15.6f, 2.4f);
    p.line(17, 10.2f, 18.2f, 15.6f, 2.4f);
    p.line(10.2f, 15, 9.6f, 21.6f, 2.8f);
    p.line(13.8f, 15, 14.4f, 21.6f, 2.8f);
}

void clock(Pen& p) {
    p.ring(12, 12, 9.2f, 2.4f);
    // The hands show four o'clock: the long one goes 5.4 units straight up, the short one about
    // 4.4 units at 30 degrees below the right.
    p.line(12, 12, 12, 6.6f, 2.2f);
    p.line(12, 12, 15.8f, 14.2f, 2.2f);
}

void speaker(Pen& p) {
    p.box(3.4f, 9, 8, 15, 0.8f);
    p.poly({{7, 9}, {13, 4.4f}, {13, 19.6f}, {7, 15}});
    // Both arcs share a centre and sweep through 0, the right, so the waves spread evenly above
    // and below the middle line.
    p.arc(13.4f, 12, 3.8f, 1.8f, -50, 50);
    p.arc(13.4f, 12, 7.4f, 1.8f, -50, 50);
}

void music(Pen& p) {
    p.circle(7.6f, 17.6f, 3.2f);
    p.circle(17, 15.6f, 3.2f);
    p.line(10.2f, 17.4f, 10.2f, 5.6f, 1.8f);
    p.line(19.6f, 15.4f, 19.6f, 3.6f, 1.8f);
    // The beam reaches 0.9 past each stem's line, half of the stems' 1.8 thickness: 10.2 - 0.9 is
    // 9.3 and 19.6 + 0.9 is 20.5.
    p.poly({{9.3f, 4.6f}, {20.5f, 2.4f}, {20.5f, 5.8f}, {9.3f, 8}});
}

// Made on the first call and kept from then on. A new icon needs its entry here and nowhere else
// in this code, since the lookups and the list of names all start from this table.
const std::map<std::string, std::function<void(Pen&)>>& icons() {
    static const std::map<std::string, std::function<void(Pen&)>> table = {
        {"gear", gear},
        {"pause", [](Pen& p) { p.box(6, 4.6f, 10.2f, 19.4f, 1.4f), p.box(13.8f, 4.6f, 18, 19.4f, 1.4f); }},
        {"play", [](Pen& p) { p.poly({{7.4f, 4.2f}, {19.8f, 12}, {7.4f, 19.8f}}); }},
        {"lock", lock},
        {"heart", heart},
        {"drop", drop},
        {"flame", flame},
        {"steering_wheel", steeringWheel},
        {"truck", truck},
        {"flying_truck", flyingTruck},
        {"robot", robot},
        {"person", person},
        {"coin", coin},
        {"clock", clock},
        {"speaker", speaker},
        {"music", music},
        {"arrow_left", [](Pen& p) { p.line(15, 4.6f, 8, 12, 3.2f), p.line(8, 12, 15, 19.4f, 3.2f); }},
        {"arrow_right", [](Pen& p) { p.line(9, 4.6f, 16, 12, 3.2f), p.line(16, 12, 9, 19.4f, 3.2f); }},
        {"back", [](Pen& p) { p.line(5, 12, 19.4f, 12, 3), p.line(5, 12, 10.8f, 6.2f, 3), p.line(5, 12, 10.8f, 17.8f, 3); }},
        {"left_right", [](Pen& p) {
             p.line(9, 6, 3.6f, 12, 2.8f), p.line(3.6f, 12, 9, 18, 2.8f);
             p.line(15, 6, 20.4f, 12, 2.8f), p.line(20.4f, 12, 15, 18, 2.8f);
         }},
        {"minus", [](Pen& p) { p.line(6, 12, 18, 12, 3.2f); }},
        {"plus", [](Pen& p) { p.line(6, 12, 18, 12, 3.2f), p.line(12, 6, 12, 18, 3.2f); }},
        {"tick", [](Pen& p) { p.line(4.6f, 12.8f, 9.6f, 17.8f, 3.2f), p.line(9.6f, 17.8f, 19.4f, 6.6f, 3.2f); }},
        {"cross", [](Pen& p) { p.line(6, 6, 18, 18, 3.2f), p.line(18, 6, 6, 18, 3.2f); }},
    };
    return table;
}

}  // namespace

// Copied from the table once; the names come out in alphabetical order because the table is a
// std::map. The reference stays valid between calls.
const std::vector<std::string>& iconNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, draw] : icons()) out.push_back(name);
        return out;
    }();
    return names;
}

bool isIconName(const std::string& name) { return icons().count(name) > 0; }

bool drawIcon(ShapeMesh& mesh, const std::string& name, const ScreenRect& box, const Color& color) {
    auto it = icons().find(name);
    if (it == icons().end()) return false;
    Pen pen(mesh, box, color);
    // The pen lives for this call only; what it drew stays in the mesh.
    it->second(pen);
    return true;
}

}  // namespace rr::render
