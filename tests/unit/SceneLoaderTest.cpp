// Scene and prefab files: what they build, and what each fault in them reports.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/components/Button.h"
#include "platform/components/ParticleSystem.h"
#include "platform/components/Text.h"
#include "platform/engine/SceneLoader.h"
#include "tests/unit/EngineFixture.h"

namespace rr::test {
namespace {

using ::testing::HasSubstr;

// Compares by the distance between the two points, so the error of the three parts together must
// stay within 1e-5. A part that is not a number fails too, since the distance is then not a number
// either.
void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-5f) << "actual (" << actual.x << ", " << actual.y << ", "
                                                              << actual.z << ")";
}

// Nothing is added to the shared fixture. The tests load scene files kept with the tests, look
// objects up by path with object() and tester(), and read with take() what the testers have
// recorded since it was last called.
class SceneLoaderTest : public EngineTest {};

// Content.json: Manager, Truck with a hidden Ladder, two instances of prefabs/Fire.json, and a
// Canvas with two buttons.
TEST_F(SceneLoaderTest, BuildsObjectsFieldsAndReferences) {
    // One file exercises the kinds of value a field can hold, so the checks below go from the
    // object's own properties to plain fields and then to references.
    load("Content");
    GameObject& manager = object("Manager");
    EXPECT_EQ(manager.tag(), "GameController");
    expectNear(manager.transform().localPosition(), {1, 2, 3});
    expectNear(manager.transform().forward(), {1, 0, 0});
    expectNear(manager.transform().localScale(), {2, 2, 2});

    Tester& boss = tester("Manager");
    EXPECT_EQ(boss.label, "Boss");
    EXPECT_EQ(boss.count, 3);
    // 2.5 has an exact float form, so plain equality is enough here.
    EXPECT_EQ(boss.speed, 2.5f);
    EXPECT_TRUE(boss.flag);
    expectNear(boss.offset, {1, 2, 3});
    EXPECT_EQ(boss.target.get(), &tester("Truck"));
    // The ladder is hidden, as checked further down, and a reference to it must resolve all the
    // same.
    EXPECT_EQ(boss.anchor.get(), &object("Truck/Ladder").transform());
    EXPECT_EQ(boss.holder.get(), &object("Canvas"));
    // A null entry keeps its place in the list, so the size is 3 although only two entries point
    // to something.
    ASSERT_EQ(boss.crew.size(), 3u);
    EXPECT_EQ(boss.crew[0].get(), &tester("Truck"));
    EXPECT_EQ(boss.crew[1].get(), &tester("Fire1/Flames")) << "the first component of the field's type";
    EXPECT_FALSE(boss.crew[2]);

    const Text* text = manager.getComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Ready");
    EXPECT_EQ(text->fontSize, 30);
    EXPECT_EQ(text->color, (Color{1, 0, 0, 1}));

    EXPECT_EQ(tester("Truck").count, 4) << "a whole number written with a point";
    // Hidden by its own flag, while its parent stays active.
    EXPECT_FALSE(object("Truck/Ladder").activeSelf());
    EXPECT_TRUE(object("Truck").activeInHierarchy());
}

// Both fires come from one prefab. Fire1 shows the prefab's own values, and Fire2 shows that its
// overrides change that instance alone.
TEST_F(SceneLoaderTest, PrefabInstancesAreApartWithTheirOwnReferencesAndOverrides) {
    load("Content");
    struct Instance {
        const char* name;
        Vec3 flamesAt;
        const char* label;
        float rate, lifetime;
        Tester* flamesTarget;
    };
    // The table is filled after load(), because it holds a pointer to the Truck's tester in the
    // loaded scene.
    const Instance instances[] = {{"Fire1", {3, 1, 2}, "", 40, 1, nullptr},
                                  {"Fire2", {0, 1, 0}, "SecondFire", 10, 2, &tester("Truck")}};
    for (const Instance& i : instances) {
        SCOPED_TRACE(i.name);
        GameObject& root = object(i.name);
        const std::string flames = std::string(i.name) + "/Flames";
        EXPECT_EQ(root.tag(), "Hazard");
        // This is the place in the world, so it includes where the instance itself was put: the
        // same child ends up somewhere else under each root.
        expectNear(object(flames).transform().position(), i.flamesAt);
        Tester& fire = tester(i.name);
        EXPECT_EQ(fire.label, i.label);
        // Were the path looked up from the scene's root, both instances could end up pointing at
        // the same flames.
        EXPECT_EQ(fire.target.get(), &tester(flames)) << "references inside a prefab stay inside its instance";
        EXPECT_EQ(fire.anchor.get(), &root.transform()) << "\".\" is the instance's root";
        EXPECT_EQ(fire.holder.get(), &object(flames));
        const ParticleSystem* particles = object(flames).getComponent<ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        EXPECT_EQ(particles->rateOverTime, i.rate);
        EXPECT_EQ(particles->lifetime, i.lifetime);
        EXPECT_EQ(tester(flames).target.get(), i.flamesTarget) << "an override may point into the scene";
    }
}

// Two buttons on one object cover both kinds of operation, one without an argument and one with.
TEST_F(SceneLoaderTest, ButtonsRunTheOperationTheyAreBoundTo) {
    load("Content");
    std::vector<Button*> buttons = object("Canvas/Play").getComponents<Button>();
    ASSERT_EQ(buttons.size(), 2u);
    // Empties the record of whatever loading left in it, so the next take() holds only what the
    // click caused.
    take();
    buttons[0]->click();
    EXPECT_EQ(take(), (std::vector<std::string>{"Boss.ping"}));
    buttons[1]->click();
    // The file gives Boss a count of 3, so 9 can only have come from the click.
    EXPECT_EQ(tester("Manager").count, 9) << "the argument is parsed for the operation";
    EXPECT_TRUE(errors().empty()) << logText();
}

// The scene is built without being loaded, because the warnings are read from the build's result.
TEST_F(SceneLoaderTest, ReferencesLeftOutAreWarnedAboutThoseWrittenAsNullAreEmptyOnPurpose) {
    SceneLoader::Result result = engine.sceneLoader().build("Content");
    // Empty references are only warnings and do not make the build fail.
    EXPECT_TRUE(result.ok());
    const auto warned = [&](const std::string& text) {
        // Looks for the text anywhere in a warning, so a check may leave out the file name.
        for (const std::string& w : result.warnings)
            if (w.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(warned("scenes/Content.json: object \"Truck\": Tester.target is empty"));
    EXPECT_TRUE(warned("object \"Fire1/Flames\": Tester.target is empty"));
    // The same child of the same prefab is warned about in Fire1, so the override in Fire2 must be
    // applied before empty references are looked for.
    EXPECT_FALSE(warned("object \"Fire2/Flames\": Tester.target")) << "set by the instance";
    EXPECT_FALSE(warned("object \"Truck\": Tester.holder")) << "written as null";
    EXPECT_FALSE(warned("object \"Manager\": Tester.crew")) << "a null entry of a list";
    // The staged objects were never made part of the running scene, so the test has to throw them
    // away itself.
    engine.discardStaged(result.roots);
}

// The scene asked for is "Alias", but the object found belongs to the scene it stands for.
TEST_F(SceneLoaderTest, AnAliasLoadsTheSceneItNames) {
    load("Alias");
    EXPECT_NE(engine.findByPath("Next"), nullptr);
    take();
    run();
    // One frame calls the three in this order, and a single entry of each shows that the scene was
    // loaded once.
    EXPECT_EQ(take(), (std::vector<std::string>{"Next.start", "Next.update", "Next.lateUpdate"}));
}

// Each file has one fault; its one error names the file, the object and the field.
struct FaultCase {
    const char* scene;
    // Each piece must be in the error: the file, the place in it, and what is wrong.
    std::vector<std::string> says;
};

// A good scene is loaded once and each faulty one is then tried over it, so damage left by one
// fault would also show in the cases after it.
TEST_F(SceneLoaderTest, EachContentFaultIsOneErrorThatSaysWhereAndLeavesTheRunningSceneAlone) {
    const FaultCase cases[] = {
        {"BadType", {"scenes/BadType.json", "object \"Stage/Prop\"", "unknown component type \"Teleporter\""}},
        {"BadField", {"scenes/BadField.json", "object \"Stage/Prop\"", "Tester has no field \"colour\""}},
        {"BadValue", {"scenes/BadValue.json", "object \"Stage/Prop\"", "Tester.count", "expected a whole number"}},
        {"BadVector", {"scenes/BadVector.json", "object \"Stage/Prop\"", "Tester.offset", "[x, y, z]"}},
        {"BadPosition", {"scenes/BadPosition.json", "object \"Stage/Prop\"", "\"position\"", "[x, y, z]"}},
        {"BadRef", {"scenes/BadRef.json", "object \"Stage/Prop\"", "Tester.target", "\"Stage/Nobody\" points to no object"}},
        {"BadRefType", {"scenes/BadRefType.json", "object \"Stage/Prop\"", "Tester.target", "\"Stage:Text\""}},
        {"BadButton",
         {"scenes/BadButton.json", "object \"Stage/Prop\"", "Button: operation \"explode\"", "Tester has no such"}},
        {"BadArgument", {"scenes/BadArgument.json", "object \"Stage/Prop\"", "Button: argument \"nine\""}},
        {"BadClip", {"scenes/BadClip.json", "object \"Stage/Prop\"", "AudioSource: clip \"trumpet\"", "siren"}},
        {"BadJson", {"scenes/BadJson.json:3:42", "not valid JSON"}},
        {"BadPrefabSet", {"scenes/BadPrefabSet.json", "object \"Fire1\"", "\"Flames:ParticleSystem.colour\""}},
        {"BadPrefabValue",
         {"scenes/BadPrefabValue.json", "object \"Fire1\"", "ParticleSystem.rateOverTime", "expected a number"}},
        {"BadInPrefab", {"prefabs/Broken.json", "object \"Stage/Wreck\"", "Tester.target", "\"Nowhere\""}},
        {"LoopA", {"scenes/LoopA.json", "\"alias\""}},
    };
    load("Other");
    // Kept for the whole loop: comparing this pointer shows that the very same object is still
    // there, not a new one built from the same file.
    GameObject* next = &object("Next");
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.scene);
        // The log keeps the errors of earlier cases, so a case is judged by how many it adds.
        const size_t before = errors().size();
        EXPECT_FALSE(engine.loadSceneNow(c.scene));
        const std::vector<std::string> errs = errors();
        // Stops the test if no error was added, since back() would then read an older one or an
        // empty list.
        ASSERT_EQ(errs.size(), before + 1) << logText();
        for (const std::string& s : c.says) EXPECT_THAT(errs.back(), HasSubstr(s));
        EXPECT_EQ(engine.sceneName(), "Other");
        // The list of roots must hold Next and nothing else, so a half-built object from the
        // faulty scene would show up here.
        EXPECT_EQ(engine.rootObjects(), std::vector<GameObject*>{next}) << "nothing of the faulty file is left";
    }
    take();
    run();
    // No frame has run since Other was loaded, so its start is still due, and it must come once
    // despite the failed loads in between.
    EXPECT_EQ(take(), (std::vector<std::string>{"Next.start", "Next.update", "Next.lateUpdate"}));
}

}  // namespace
}  // namespace rr::test
