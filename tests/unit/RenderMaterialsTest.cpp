// The material table's file and the primitive meshes.

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/render/MaterialTable.h"
#include "platform/render/Primitives.h"
#include "platform/render/SurfaceTextures.h"

namespace rr::render {
namespace {

TEST(MaterialTableTest, NamesMaterialsSpritesAndModels) {
    std::vector<std::string> errors;
    const MaterialTable t = MaterialTable::parse(R"({
        "materials": { "paint": [1, 0, 0] },
        "sprites": { "panel": [0, 0, 1, 0.5],
                     "gear": { "color": [0, 0, 0, 0.7], "look": "round", "icon": "gear", "iconColor": [1, 0.8, 0] } },
        "models": { "truck": [ { "primitive": "box", "offset": [0, 1, 0], "material": 0 },
                               { "primitive": "cylinder", "material": 3, "color": [0, 0, 0] } ] }
    })", "t.json", errors);
    EXPECT_TRUE(errors.empty());
    // A colour of three numbers gets alpha 1, so [1, 0, 0] reads back as {1, 0, 0, 1}; "panel"
    // gives a fourth number and keeps its 0.5.
    EXPECT_EQ(t.material("paint"), (Color{1, 0, 0, 1}));
    // The two unknowns differ: a material falls back to the table's own fallback colour, a sprite
    // to a default-built Color.
    EXPECT_EQ(t.material("unknown"), t.fallback);
    EXPECT_EQ(t.sprite("panel"), (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(t.sprite("unknown"), Color{});
    // A sprite's style: a bare colour is a flat rectangle; an object names its look and icon.
    EXPECT_EQ(t.spriteStyle("panel").look, WidgetLook::Flat);
    const SpriteStyle& gear = t.spriteStyle("gear");
    EXPECT_EQ(gear.color, (Color{0, 0, 0, 0.7f}));
    EXPECT_EQ(gear.look, WidgetLook::Round);
    EXPECT_EQ(gear.icon, "gear");
    // The alpha rule holds inside an object too: iconColor has three numbers and gets alpha 1,
    // while color keeps its 0.7.
    EXPECT_EQ(gear.iconColor, (Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(t.spriteStyle("unknown").look, WidgetLook::Flat);
    EXPECT_TRUE(t.spriteStyle("unknown").icon.empty());
    // An ASSERT, because the lines below index part 1 and would read past the end of a shorter
    // list.
    ASSERT_EQ(t.model("truck").size(), 2u);
    EXPECT_EQ(t.model("truck")[1].primitive, "cylinder");
    // The part gives both a slot and a colour; the colour does not displace slot 3.
    EXPECT_EQ(t.model("truck")[1].material, 3);
    // A primitive is a model of itself; an unknown model a single box.
    EXPECT_EQ(t.model("sphere").front().primitive, "sphere");
    EXPECT_EQ(t.model("statue").front().primitive, "box");
}

TEST(MaterialTableTest, MaterialsWearSurfacesAndPartsMove) {
    std::vector<std::string> errors;
    const MaterialTable t = MaterialTable::parse(R"({
        "materials": { "brick": {"color": [0.7, 0.3, 0.2], "surface": "facade", "top": "roof"},
                       "lamp": {"color": [1, 1, 0.8], "emissive": 1} },
        "models": { "truck": [ { "primitive": "cylinder", "wheel": "front" },
                               { "primitive": "box", "spin": [0, 720, 0], "surface": "concrete" },
                               { "primitive": "capsule", "swing": {"axis": [1, 0, 0], "pivot": [0, 1, 0], "degrees": 25,
                                                                   "period": 0.8, "phase": 0.5, "when": "isWalking"} },
                               { "primitive": "box", "flash": {"period": 0.4, "when": "siren"}, "emissive": 0.5 } ] }
    })", "t.json", errors);
    // The streamed front() runs only when the check fails, which is when there is an error to
    // show; it is not called on the empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Layers are compared through surfaceLayer(), so the test does not depend on which number a
    // surface has. The 0 is the emissive value, which "brick" leaves out.
    EXPECT_EQ(t.look("brick"), (MaterialLook{{0.7f, 0.3f, 0.2f, 1}, surfaceLayer("facade"), surfaceLayer("roof"), 0}));
    EXPECT_FLOAT_EQ(t.look("lamp").emissive, 1);
    EXPECT_EQ(t.look("unknown").color, t.fallback);
    const auto& parts = t.model("truck");
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].motion.kind, PartMotion::Kind::Wheel);
    EXPECT_TRUE(parts[0].motion.front);
    EXPECT_EQ(parts[1].motion.kind, PartMotion::Kind::Spin);
    // The axis is kept as written, not normalised, because its length is the speed in degrees per
    // second: 720 about y is two turns a second.
    EXPECT_EQ(parts[1].motion.axis, Vec3(0, 720, 0));
    EXPECT_EQ(parts[1].look.surface, surfaceLayer("concrete"));
    // The whole motion is compared, so a value stored in the wrong field fails, and so does a
    // change to the flag that the swing's JSON does not set.
    EXPECT_EQ(parts[2].motion, (PartMotion{PartMotion::Kind::Swing, {1, 0, 0}, {0, 1, 0}, 25, 0.8f, 0.5f, false, "isWalking"}));
    EXPECT_EQ(parts[3].motion.when, "siren");
    // The glow belongs to the part's look, not its motion, though both stand side by side in the
    // JSON.
    EXPECT_FLOAT_EQ(parts[3].look.emissive, 0.5f);
}

// Each text holds one mistake and must give exactly one message: the file name, the path to the
// entry, then what was wrong or what is accepted. The wording is matched in full, so changing a
// message, or adding an icon name to the accepted list, means changing the case here.
TEST(MaterialTableTest, BadEntriesAreNamed) {
    // The message is a std::string because the surface case builds its text at run time; the pair
    // copies it before the temporary goes away.
    const std::pair<const char*, std::string> cases[] = {
        {"[]", "t.json: not a JSON object"},
        {R"({"colours": {}})", "t.json: has no key \"colours\""},
        {R"({"materials": {"paint": [1, 0]}})",
         "t.json: materials.paint: takes a colour [r, g, b] or [r, g, b, a], or an object with color, surface, top, emissive"},
        {R"({"models": {"m": []}})", "t.json: models.m: takes a list of parts"},
        {R"({"models": {"m": [{"primitive": "torus"}]}})",
         "t.json: models.m[0]: primitive: takes box, cylinder, sphere, capsule, plane, cone or wedge"},
        {R"({"materials": {"wall": {"surface": "marble"}}})",
         ("t.json: materials.wall: surface: takes one of " + surfaceNames()).c_str()},
        {R"({"materials": {"wall": {"shine": 1}}})", "t.json: materials.wall: has no key \"shine\""},
        {R"({"materials": {"lamp": {"emissive": 2}}})", "t.json: materials.lamp: emissive: takes a number from 0 to 1"},
        {R"({"models": {"m": [{"wheel": "middle"}]}})", "t.json: models.m[0]: wheel: takes front or rear"},
        {R"({"models": {"m": [{"spin": [0, 90, 0], "wheel": "front"}]}})", "t.json: models.m[0]: wheel: a part moves one way only"},
        {R"({"models": {"m": [{"swing": {"degrees": 30}}]}})", "t.json: models.m[0]: swing: takes an axis"},
        {R"({"models": {"m": [{"swing": {"axis": [1, 0, 0], "period": 0}}]}})",
         "t.json: models.m[0]: swing.period: takes seconds above 0"},
        {R"({"models": {"m": [{"flash": {"period": 0.5}}]}})", "t.json: models.m[0]: flash: takes when, the sound it flashes with"},
        {R"({"models": {"m": [{"flash": {"when": "siren", "axis": [1, 0, 0]}}]}})", "t.json: models.m[0]: flash: has no key \"axis\""},
        {R"({"models": {"m": [{"offset": [1, 2]}]}})", "t.json: models.m[0]: offset: takes [x, y, z]"},
        {R"({"models": {"m": [{"material": -1}]}})", "t.json: models.m[0]: material: takes a slot number from 0"},
        {R"({"models": {"m": [{"size": 1}]}})", "t.json: models.m[0]: has no key \"size\""},
        {R"({"sprites": {"s": "red"}})",
         "t.json: sprites.s: takes a colour [r, g, b] or [r, g, b, a], or an object with color, look, icon and iconColor"},
        {R"({"sprites": {"s": {"look": "glossy"}}})",
         "t.json: sprites.s: look: takes flat, card, button, outlined, round or bar"},
        {R"({"sprites": {"s": {"icon": "gears"}}})", "t.json: sprites.s: icon: takes one of arrow_left, arrow_right, "
                                                     "back, clock, coin, cross, drop, flame, flying_truck, gear, heart, "
                                                     "left_right, lock, minus, music, pause, person, play, plus, robot, speaker, "
                                                     "steering_wheel, tick, truck"},
        {R"({"sprites": {"s": {"colour": [1, 1, 1]}}})", "t.json: sprites.s: has no key \"colour\""},
    };
    for (const auto& [text, error] : cases) {
        // A fresh list per case, so the count below is that case's alone.
        std::vector<std::string> errors;
        MaterialTable::parse(text, "t.json", errors);
        // Guards errors[0]. A failure here ends the whole test, so the cases after it do not run.
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_EQ(errors[0], error);
    }
}

TEST(PrimitivesTest, EachPrimitiveIsTrianglesWoundOutwardWithinItsSizeAndTheSameMirrored) {
    // Half sizes along x, y and z. The cylinder, capsule and cone are 2 tall and 1 across; the
    // plane is 10 by 10 with no thickness.
    const std::pair<const char*, Vec3> cases[] = {
        {"box", {0.5f, 0.5f, 0.5f}},   {"sphere", {0.5f, 0.5f, 0.5f}}, {"cylinder", {0.5f, 1, 0.5f}},
        {"capsule", {0.5f, 1, 0.5f}}, {"plane", {5, 0, 5}},     {"cone", {0.5f, 1, 0.5f}},
        {"wedge", {0.5f, 0.5f, 0.5f}},
    };
    for (const auto& [name, half] : cases)
        for (Detail detail : {Detail::Fine, Detail::Coarse}) {
            const MeshData m = makePrimitive(name, detail);
            // An unknown name yields an empty mesh, which would pass every loop below without
            // checking anything.
            ASSERT_FALSE(m.indices.empty()) << name;
            EXPECT_EQ(m.indices.size() % 3, 0u) << name;
            // Collects the largest distance from the origin along each axis. Comparing it for near
            // equality catches a mesh that is too small as well as one too big, at either detail.
            Vec3 reach(0);
            for (const MeshVertex& v : m.vertices) {
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << name;
                reach = glm::max(reach, glm::abs(v.position));
            }
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(reach[i], half[i], 1e-4f) << name << " axis " << i;
            for (uint32_t i : m.indices) EXPECT_LT(i, m.vertices.size()) << name;
            // Each face winds counter-clockwise seen from outside, so culling keeps what is seen.
            for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                                 &c = m.vertices[m.indices[t + 2]];
                // The cross product points to the side from which a, b, c run counter-clockwise,
                // and its length is twice the triangle's area.
                const Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
                // Normalising a zero-length vector would give NaN, and the comparison would then
                // fail.
                if (glm::length(facing) < 1e-6f) continue;  // the poles' slivers of a round shape
                // The normals are summed, not averaged: a flat face wound outward gives 3, one
                // wound inward -3. The low bound of 0.5 leaves room for round shapes, whose corner
                // normals lean away from the face.
                EXPECT_GT(glm::dot(glm::normalize(facing), a.normal + b.normal + c.normal), 0.5f)
                    << name << " triangle " << t / 3;
            }
            // A mirrored part is drawn as its unmirrored twin, which is only the same shape if
            // each vertex has a mirror image across x = 0.
            for (const MeshVertex& v : m.vertices) {
                // Mirroring across x = 0 negates x in the normal as well. Position alone is too
                // weak a test, since vertices at a box's corner share a place but face different
                // ways.
                const Vec3 p(-v.position.x, v.position.y, v.position.z), n(-v.normal.x, v.normal.y, v.normal.z);
                EXPECT_TRUE(std::any_of(m.vertices.begin(), m.vertices.end(), [&](const MeshVertex& w) {
                    return glm::distance(w.position, p) < 1e-4f && glm::distance(w.normal, n) < 1e-4f;
                })) << name << " at " << v.position.x << ", " << v.position.y << ", " << v.position.z;
            }
            // Coarse must have under two thirds of the vertices of the default mesh, written as
            // products to stay in whole numbers: against 90 vertices, 59 passes and 60 does not.
            // Shapes without a coarse mesh have no saving to check.
            if (hasCoarseMesh(name) && detail == Detail::Coarse) {
                EXPECT_LT(m.vertices.size() * 3, makePrimitive(name).vertices.size() * 2) << name;
            }
        }
    // Unlike model(), which turns an unknown name into a box, makePrimitive() returns nothing to
    // draw.
    EXPECT_TRUE(makePrimitive("torus").indices.empty());
}

}  // namespace
}  // namespace rr::render
