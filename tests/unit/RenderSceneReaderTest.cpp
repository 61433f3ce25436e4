// What the renderer is handed after a frame: the camera shown, the mesh parts with their
// colours, and the particles of each system.

#include "EngineFixture.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Camera.h"
#include "platform/components/Light.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleSystem.h"
#include "platform/render/RenderScene.h"

namespace rr::test {
namespace {

using render::MaterialTable;
using render::SceneReader;

// Parses a small table: "truck" has parts in slots 0, 1 and 5, and "rolling" has a wheel and a
// lamp that both ask for slot 5. A slot past the renderer's list falls back to the part's own
// colour, which is why the truck's sphere carries one. Parse errors are expected to be none, so a
// slip in the JSON shows in each test of the fixture.
MaterialTable table() {
    std::vector<std::string> errors;
    MaterialTable t = MaterialTable::parse(R"({
        "materials": { "paint": [1, 0, 0], "chrome": [0.9, 0.9, 0.9] },
        "models": { "truck": [ { "primitive": "box", "material": 0 },
                               { "primitive": "cylinder", "offset": [0, 0, 2], "material": 1 },
                               { "primitive": "sphere", "material": 5, "color": [0, 0, 1] } ],
                    "rolling": [ { "primitive": "cylinder", "scale": [1, 0.2, 1], "rotation": [0, 0, 90], "wheel": "rear",
                                   "material": 5 },
                                 { "primitive": "box", "flash": {"period": 1, "when": "siren"}, "material": 5,
                                   "color": [1, 0, 0] } ] }
    })", "t.json", errors);
    EXPECT_TRUE(errors.empty());
    return t;
}

class SceneReaderTest : public EngineTest {
protected:
    // Members are initialised in the order they are declared, so the table has to stand before the
    // reader built from it. One reader serves all the reads of a test because wheel roll and fire
    // strength depend on earlier reads; a new reader for each read would lose them.
    MaterialTable materials = table();
    SceneReader reader{materials};
};

// The two fields of view, 40 and 50, tell which camera was picked. Switching B's object off hands
// the view back to A, and switching it on makes B the latest again. At the end B is off with its
// object and A's component is disabled by itself, so either way of switching off must count and no
// camera is found.
TEST_F(SceneReaderTest, TheCameraShownIsTheOneEnabledLast) {
    GameObject* a = engine.createObject("A");
    a->addComponent<Camera>()->fieldOfView = 40;
    GameObject* b = engine.createObject("B");
    b->addComponent<Camera>()->fieldOfView = 50;
    b->setActive(false);
    EXPECT_FLOAT_EQ(reader.read(engine, 1280, 720).camera.fieldOfView, 40);
    b->setActive(true);
    EXPECT_FLOAT_EQ(reader.read(engine, 1280, 720).camera.fieldOfView, 50);
    // A stays the older one, whatever order the scene holds them in.
    EXPECT_FLOAT_EQ(reader.read(engine, 1280, 720).camera.fieldOfView, 50);
    b->setActive(false);
    EXPECT_FLOAT_EQ(reader.read(engine, 1280, 720).camera.fieldOfView, 40);
    a->getComponent<Camera>()->setEnabled(false);
    EXPECT_FALSE(reader.read(engine, 1280, 720).camera.found);
}

TEST_F(SceneReaderTest, AModelsPartsTakeTheRenderersMaterialsInTheirSlots) {
    GameObject* o = engine.createObject("Truck");
    o->transform().setPosition({10, 0, 0});
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = "truck";
    r->materials = {"paint", "chrome"};
    // An inactive object's renderer must hand over nothing, so the count below stays at the
    // truck's three parts.
    GameObject* hidden = engine.createObject("Hidden");
    hidden->addComponent<MeshRenderer>();
    hidden->setActive(false);

    const render::RenderScene scene = reader.read(engine, 1280, 720);
    ASSERT_EQ(scene.meshes.size(), 3u);
    // Sorted by primitive: box, cylinder, sphere.
    EXPECT_EQ(scene.meshes[0].primitive, "box");
    // Slot 0 is the first name in the renderer's list, "paint", and slot 1 the second, "chrome".
    // The table gives three numbers a colour, and alpha comes out as 1.
    EXPECT_EQ(scene.meshes[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(scene.meshes[1].primitive, "cylinder");
    EXPECT_EQ(scene.meshes[1].color, (Color{0.9f, 0.9f, 0.9f, 1}));
    EXPECT_EQ(scene.meshes[2].color, (Color{0, 0, 1, 1}));  // slot 5 is past the list: the part's own
    // The part's offset is in the object's space.
    const glm::vec4 wheel = scene.meshes[1].model * glm::vec4(0, 0, 0, 1);
    // The 10 comes from the object's position and the 2 from the part's offset, so both must be in
    // the one matrix.
    EXPECT_FLOAT_EQ(wheel.x, 10);
    EXPECT_FLOAT_EQ(wheel.z, 2);
}

// The reads here depend on each other: the first fixes where the car stands, the second measures
// its travel from there, and the third must notice a jump. Moving the car or starting the sound
// before the first read would leave nothing to compare with.
TEST_F(SceneReaderTest, WheelsRollAsTheirObjectTravelsAndLampsFlashWithTheirSound) {
    GameObject* car = engine.createObject("Car");
    car->addComponent<MeshRenderer>()->mesh = "rolling";
    GameObject* siren = engine.createObject("Siren");
    auto* sound = siren->addComponent<AudioSource>();
    sound->clip = "siren";
    // Sorted by primitive: the lamp's box, then the wheel.
    const auto wheelTop = [&](const render::RenderScene& s) { return Vec3(s.meshes[1].model * glm::vec4(0.5f, 0, 0, 1)); };
    const render::RenderScene first = reader.read(engine, 1280, 720);
    ASSERT_EQ(first.meshes.size(), 2u);
    // The point 0.5 along the cylinder's x keeps its length under the scale (1, 0.2, 1), and the
    // 90 degree turn about z lifts it to y = 0.5, the top of the wheel.
    EXPECT_NEAR(wheelTop(first).y, 0.5f, 1e-4f);
    EXPECT_TRUE(first.lamps.empty()) << "the lamp is dull while the siren is quiet";
    // Forwards by a quarter of the wheel's round (diameter 1): its top comes to the front.
    car->transform().setPosition({0, 0, 3.14159265f / 4});
    sound->play();
    const render::RenderScene second = reader.read(engine, 1280, 720);
    // The car's own z is taken off to leave the turn alone: a quarter turn carries the top from y
    // = 0.5 to z = 0.5.
    EXPECT_NEAR(wheelTop(second).z - car->transform().position().z, 0.5f, 1e-4f);
    ASSERT_EQ(second.lamps.size(), 1u);
    EXPECT_EQ(second.lamps[0].color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(second.meshes[0].emissive, 1);
    // A jump is a placement, not a roll.
    car->transform().setPosition({0, 0, 100});
    // Rolled as travel, the 99.2 units from the last place would be about 31.58 turns and leave
    // the top elsewhere. The wheel must keep its quarter turn instead.
    EXPECT_NEAR(wheelTop(reader.read(engine, 1280, 720)).z - 100, 0.5f, 1e-4f);
}

// Each step adds a light that outranks the pick before it: the built-in sun, then a light on a
// root object, then a marked one. The lamp under the truck is red, so a wrong pick would show as a
// colour other than the default.
TEST_F(SceneReaderTest, TheSunIsTheFirstMarkedLightElseTheFirstOnARootObject) {
    EXPECT_TRUE(reader.read(engine, 1280, 720).light.shadows) << "a scene without a light gets a sun that casts shadows";
    GameObject* truck = engine.createObject("Truck");
    GameObject* lamp = engine.createObject("Lamp", truck);
    lamp->addComponent<Light>()->color = {1, 0, 0, 1};
    EXPECT_EQ(reader.read(engine, 1280, 720).light.color, Color{}) << "a lamp on a vehicle is no sun";
    GameObject* plain = engine.createObject("PlainLight");
    Light* l = plain->addComponent<Light>();
    l->shadows = false;
    l->intensity = 0.6f;
    plain->transform().setEulerAngles({90, 0, 0});
    const render::LightView sun = reader.read(engine, 1280, 720).light;
    EXPECT_FALSE(sun.shadows);
    EXPECT_FLOAT_EQ(sun.intensity, 0.6f);
    EXPECT_NEAR(sun.direction.y, -1, 1e-5f) << "pitched down 90 degrees, it shines straight down";
    // A level's own evening sun, under its level's object, outranks the one at the root.
    GameObject* level = engine.createObject("Level8");
    GameObject* evening = engine.createObject("EveningSun", level);
    Light* e = evening->addComponent<Light>();
    e->sun = true;
    e->intensity = 0.85f;
    EXPECT_FLOAT_EQ(reader.read(engine, 1280, 720).light.intensity, 0.85f);
    // Only the parent is switched off, so the light has to be judged by whether its whole chain of
    // parents is active.
    level->setActive(false);
    EXPECT_FLOAT_EQ(reader.read(engine, 1280, 720).light.intensity, 0.6f) << "hidden with its level, the root's is the sun again";
}

TEST_F(SceneReaderTest, ParticleSystemsAreWaterOrFireWithTheirStrength) {
    // Objects are created in this order and the emitters are expected in the same order, so index
    // i names the same system in both lists.
    const std::pair<const char*, bool> cases[] = {{"fire", false}, {"water", true}};
    std::vector<ParticleSystem*> systems;
    for (const auto& [look, water] : cases) {
        GameObject* o = engine.createObject(look);
        auto* p = o->addComponent<ParticleSystem>();
        p->look = look;
        // Emitting by hand gives three particles at once, without playing the system or running a
        // frame.
        p->emit(3);
        systems.push_back(p);
    }
    render::RenderScene scene = reader.read(engine, 1280, 720);
    ASSERT_EQ(scene.emitters.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(scene.emitters[i].look == render::EmitterLook::Water, cases[i].second) << cases[i].first;
        EXPECT_EQ(scene.emitters[i].particles.size(), 3u) << cases[i].first;
    }
    // A fire's strength is its rate against the most it had; stopped, it is out.
    systems[0]->play();
    systems[0]->rateOverTime = 10;
    // The result is dropped on purpose: this read lets the rate of 10 be seen as the peak. The
    // next rate is then measured against it, 2.5 / 10 = 0.25.
    reader.read(engine, 1280, 720);
    systems[0]->rateOverTime = 2.5f;
    EXPECT_FLOAT_EQ(reader.read(engine, 1280, 720).emitters[0].strength, 0.25f);
    systems[0]->stop();
    EXPECT_FLOAT_EQ(reader.read(engine, 1280, 720).emitters[0].strength, 0);
}

}  // namespace
}  // namespace rr::test
