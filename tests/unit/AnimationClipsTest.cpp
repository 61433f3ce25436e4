// The animators' clips: how a key table turns into a pose over time, what starts a clip, and
// how the drawing (and only the drawing) carries the pose to the object's children.

#include "EngineFixture.h"
#include "platform/animation/AnimationModule.h"
#include "platform/animation/PosedTransform.h"
#include "platform/components/Animator.h"
#include "platform/components/MeshRenderer.h"
#include "platform/render/RenderScene.h"

namespace rr::test {
namespace {

// The tests below reach the clips by their place in the list, so the order here matters: appear is
// 0, fall 1, hop 2, kick 3. Between them the four cover the three ways to start a clip (onShow, a
// bool, a trigger), a loop beside the one-shots, and keys that leave fields out. "box" names
// another controller in place of a list.
const char* kTable = R"({
    "crate": [
        {"clip": "appear", "onShow": true, "length": 1,
         "keys": [{"at": 0, "scale": [0, 0, 0]}, {"at": 1, "scale": [1, 1, 1]}]},
        {"clip": "fall", "bool": "fall", "length": 2,
         "keys": [{"at": 0}, {"at": 1, "position": [0, -4, 0], "rotation": [20, 0, 0]},
                  {"at": 2, "position": [0, -10, 0], "ease": "in"}]},
        {"clip": "hop", "bool": "hop", "length": 0.5, "loop": true,
         "keys": [{"at": 0}, {"at": 0.25, "position": [0, 1, 0], "ease": "out"}, {"at": 0.5, "position": [0, 0, 0], "ease": "in"}]},
        {"clip": "kick", "trigger": "kick", "length": 0.4,
         "keys": [{"at": 0, "rotation": [0, 90, 0]}, {"at": 0.4, "rotation": [0, 0, 0]}]}
    ],
    "box": "crate"
})";

// Parses a table that is expected to be good; a fault in it fails the calling test but still hands
// back whatever was parsed.
AnimationClips clips(const std::string& text = kTable) {
    std::vector<std::string> errors;
    AnimationClips table = AnimationClips::parse(text, "animations.json", errors);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return table;
}

// Compares axis by axis within 1e-4, since blended positions and angles are not exact; `what`
// tells in the failure which sample was off.
void expectVec(const Vec3& got, const Vec3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

// Samples the clips directly through evaluateClip, with no engine or animator, so a failure here
// points at the blending and not at the clocks.
TEST(AnimationClipsTest, KeysBlendByTheirEaseAndHoldAtTheEnds) {
    const AnimationClips table = clips();
    const Clip& fall = table.controller("crate")[1];
    const Clip& hop = table.controller("crate")[2];
    struct Case {
        const Clip* clip;
        double at;
        Vec3 position, rotation;
    };
    // The ease belongs to the key being approached. Fall at 1.5 is half way from -4 to -10 with
    // "in": 0.5 squared is 0.25, so -4 - 6 * 0.25 = -5.5. Hop at 0.125 is half way to 1 with
    // "out": 1 - 0.5 squared = 0.75. Hop at 0.625 wraps to 0.125. Fall's last key gives no
    // rotation, so the 20 degrees of the key before it hold to the end.
    const Case cases[] = {
        {&fall, -1, {0, 0, 0}, {0, 0, 0}},       // before the start: the first key
        {&fall, 0.5, {0, -2, 0}, {10, 0, 0}},    // linear half way
        {&fall, 1.5, {0, -5.5, 0}, {20, 0, 0}},  // eased in: a quarter of the way at half time
        {&fall, 2, {0, -10, 0}, {20, 0, 0}},     // a one-shot ends on its last key...
        {&fall, 60, {0, -10, 0}, {20, 0, 0}},    // ...and stays there
        {&hop, 0.125, {0, 0.75, 0}, {0, 0, 0}},  // eased out
        {&hop, 0.25, {0, 1, 0}, {0, 0, 0}},
        {&hop, 0.625, {0, 0.75, 0}, {0, 0, 0}},  // a loop wraps at its length
        {&hop, 10.25, {0, 1, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Pose p = evaluateClip(*c.clip, c.at);
        const std::string what = c.clip->name + " at " + std::to_string(c.at);
        expectVec(p.position, c.position, what);
        expectVec(p.rotation, c.rotation, what);
        // Neither clip keys the scale, which must then stay at 1 and not fall to 0, or the object
        // would vanish.
        expectVec(p.scale, {1, 1, 1}, what);
    }
}

// Sharing gives the same clips in the same order under the second name, while a name the table
// lacks yields an empty list and no failure.
TEST(AnimationClipsTest, AControllerMayShareAnothersClips) {
    const AnimationClips table = clips();
    ASSERT_EQ(table.controller("box").size(), 4u);
    EXPECT_EQ(table.controller("box")[1].name, "fall");
    EXPECT_TRUE(table.controller("nobody").empty());
}

// One fault must give exactly one error, which begins with the file and the place, and must leave
// the crate controller without clips, so a half-read list is never played.
TEST(AnimationClipsTest, ABadTableNamesTheFileThePlaceAndTheFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Syntax faults are placed by line and column (the stray brace is the 12th character), faults
    // of content by controller, clip and key. The huge numbers fail at two stages: 1e400 overflows
    // a double, so the JSON parser refuses it, whereas 1e39 parses but is beyond a float's range
    // of about 3.4e38 and is refused as a field value.
    const Case cases[] = {
        {R"({"crate": [{"clip": "fall", "bool": "fall", "length": 2, "keys": [{"at": 0}, {"at": 3}]}]})",
         "animations.json: crate[0] \"fall\": keys[1].at: takes seconds from 0 to the clip's length 2"},
        {R"({"crate": [{"clip": "a", "length": 1, "keys": [{"at": 0}]}]})",
         "animations.json: crate[0] \"a\": takes one start: \"onShow\": true, \"bool\": NAME or \"trigger\": NAME"},
        {R"({"crate": [{"clip": "a", "onShow": true, "bool": "x", "length": 1, "keys": [{"at": 0}]}]})",
         "animations.json: crate[0] \"a\": takes one start"},
        {R"({"crate": [{"clip": "a", "onShow": true, "length": 0, "keys": [{"at": 0}]}]})",
         "animations.json: crate[0] \"a\": length: takes seconds above 0"},
        {R"({"crate": [{"clip": "a", "onShow": true, "length": 1, "keys": []}]})",
         "animations.json: crate[0] \"a\": keys: takes a list of one key or more"},
        {R"({"crate": [{"clip": "a", "onShow": true, "length": 1, "keys": [{"at": 0.5}, {"at": 0.2}]}]})",
         "animations.json: crate[0] \"a\": keys[1].at: 0.2 comes before the key before it (0.5)"},
        {R"({"crate": [{"clip": "a", "onShow": true, "length": 1, "keys": [{"at": 0, "scale": [1, 1]}]}]})",
         "animations.json: crate[0] \"a\": keys[0].scale: takes [x, y, z]"},
        {R"({"crate": [{"clip": "a", "onShow": true, "length": 1, "keys": [{"at": 0, "ease": "bounce"}]}]})",
         "animations.json: crate[0] \"a\": keys[0].ease: takes linear, in, out or inOut"},
        {R"({"crate": [{"onShow": true, "length": 1, "keys": [{"at": 0}]}]})",
         "animations.json: crate[0]: clip: takes the clip's name"},
        {R"({"crate": [{"clip": "b", "onShow": true, "lenght": 1}]})", "animations.json: crate[0] \"b\": has no key \"lenght\""},
        {R"({"crate": {"clip": "a"}})", "animations.json: crate: takes a list of clips, or the name of a controller to share"},
        {R"({"box": "crate"})", "animations.json: box: \"crate\" is not a controller with a list of clips"},
        {R"({"crate": [}})", "animations.json:1:12: not valid JSON: syntax error"},
        {"{\"crate\": [{\"clip\": \"a\",\n  \"length\": 1e400}]}", "animations.json:2:13: not valid JSON: number overflow"},
        {R"({"crate": [{"clip": "a", "onShow": true, "length": 1e39, "keys": [{"at": 0}]}]})",
         "animations.json: crate[0] \"a\": length: takes seconds above 0"},
        {R"({"crate": [{"clip": "a", "onShow": true, "length": 1, "keys": [{"at": -1e300}]}]})",
         "animations.json: crate[0] \"a\": keys[0].at: takes seconds from 0"},
        {R"({"crate": [{"clip": "a", "onShow": true, "length": 1, "keys": [{"at": 0, "position": [0, 1e39, 0]}]}]})",
         "animations.json: crate[0] \"a\": keys[0].position: takes [x, y, z]"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const AnimationClips table = AnimationClips::parse(c.text, "animations.json", errors);
        // An assertion, not an expectation, because the next line reads errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // rfind from position 0 matches only at the start, so an expected text may stop short of
        // the full message, as "takes one start" does.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        EXPECT_TRUE(table.controller("crate").empty()) << c.text;
    }
}

// Having no table is allowed and reports nothing, unlike a table that is present but faulty.
TEST(AnimationClipsTest, AMissingFileMovesNothing) {
    std::vector<std::string> errors;
    const AnimationClips table = AnimationClips::load("/nonexistent/animations.json", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(table.controller("crate").empty());
}

// Runs animators inside the engine with the table above. The module is added in the constructor,
// before a test creates its first object, so the clips are there when an animator is shown.
class AnimatorPoseTest : public EngineTest {
protected:
    AnimatorPoseTest() { engine.addModule(std::make_unique<AnimationModule>(clips())); }

    // An animated object, shown at the current time.
    Animator& spawnAnimated(const std::string& name, const std::string& controller = "crate") {
        // The object is hidden while its animator is set up, because showing it is what starts the
        // onShow clip: the controller's name has to be in place by then.
        GameObject* o = engine.createObject(name);
        o->setActive(false);
        auto* a = o->addComponent<Animator>();
        a->controller = controller;
        a->parameters = {"fall", "hop"};
        o->setActive(true);
        return *a;
    }
    // Frames of 0.02 s for that long.
    void play(double seconds) { run(static_cast<int>(seconds / kFrame + 0.5)); }
};

// The pose is right as soon as the object is shown, before a frame has run: scale 0, so no
// full-size crate flashes up. Hiding drops the clip and returns the pose to its default.
TEST_F(AnimatorPoseTest, ShowingTheObjectStartsItsShowClip) {
    Animator& a = spawnAnimated("Crate");
    EXPECT_EQ(a.playingClip()->name, "appear");
    expectVec(a.pose().scale, {0, 0, 0}, "shown");
    play(0.5);
    expectVec(a.pose().scale, {0.5, 0.5, 0.5}, "half way");
    play(1);
    expectVec(a.pose().scale, {1, 1, 1}, "ended");
    // Shown again, it plays again from its start.
    a.gameObject().setActive(false);
    EXPECT_EQ(a.playingClip(), nullptr);
    EXPECT_EQ(a.pose(), Pose{});
    a.gameObject().setActive(true);
    expectVec(a.pose().scale, {0, 0, 0}, "shown again");
}

// Started clips stack up: the latest plays, and when its bool goes false the one started before it
// shows again.
TEST_F(AnimatorPoseTest, ABoolStartsItsClipAndTheLatestStartedPlays) {
    Animator& a = spawnAnimated("Crate");
    play(1);
    a.setBool("fall", true);
    EXPECT_EQ(a.playingClip()->name, "fall");
    play(1);
    expectVec(a.pose().position, {0, -4, 0}, "a second into the fall");
    // Set again while true, it does not start over.
    a.setBool("fall", true);
    // A restart would put the position back at 0.
    expectVec(a.pose().position, {0, -4, 0}, "set twice");
    a.setBool("hop", true);
    EXPECT_EQ(a.playingClip()->name, "hop");
    // The fall's clock runs on beneath the hop: 1 + 1.2 = 2.2 seconds is past its length of 2, so
    // it comes back at its last key, -10, and not at -4 where the hop covered it.
    play(1.2);
    a.setBool("hop", false);
    EXPECT_EQ(a.playingClip()->name, "fall");
    expectVec(a.pose().position, {0, -10, 0}, "the fall, ended");
    a.setBool("fall", false);
    // The appear clip ended long ago but still counts as playing, holding its last key, so
    // playingClip() is not null here.
    EXPECT_EQ(a.playingClip()->name, "appear");
}

// The kick turns from 90 degrees to 0 in 0.4 seconds, so 0.2 seconds give 45. Firing it again
// starts from 90 even though the first kick had not ended.
TEST_F(AnimatorPoseTest, ATriggerRestartsItsClipAndGameTimeDrivesIt) {
    Animator& a = spawnAnimated("Crate");
    a.setTrigger("kick");
    play(0.2);
    expectVec(a.pose().rotation, {0, 45, 0}, "half a kick");
    // A paused game holds the pose.
    engine.time().setTimeScale(0);
    play(1);
    expectVec(a.pose().rotation, {0, 45, 0}, "paused");
    engine.time().setTimeScale(1);
    a.setTrigger("kick");
    expectVec(a.pose().rotation, {0, 90, 0}, "kicked again");
    // Both firings stay on record after the clip has used them.
    EXPECT_EQ(a.triggers().size(), 2u);
}

// A bool set while hidden is remembered, but its clip's clock starts only on showing, and the fall
// then wins over the appear clip that showing also starts.
TEST_F(AnimatorPoseTest, ABoolSetWhileHiddenStartsWhenShownAndSpeedScalesTime) {
    Animator& a = spawnAnimated("Crate", "box");
    a.speed = 2;
    a.gameObject().setActive(false);
    a.setBool("fall", true);
    play(5);
    a.gameObject().setActive(true);
    // Had the fall run during the 5 hidden seconds, it would already be at -10.
    expectVec(a.pose().position, {0, 0, 0}, "shown");
    // 0.5 seconds at speed 2 is 1 second of the clip, the key at -4.
    play(0.5);
    expectVec(a.pose().position, {0, -4, 0}, "half a second at double speed");
    a.setEnabled(false);
    EXPECT_EQ(a.pose(), Pose{});
}

// The pose is applied on the way to the render scene and never written to the transforms, so code
// that reads positions sees the crate unmoved.
TEST_F(AnimatorPoseTest, OnlyTheDrawingMovesAndItCarriesTheChildren) {
    Animator& a = spawnAnimated("Crate");
    a.gameObject().transform().setPosition({10, 0, 0});
    a.gameObject().transform().setEulerAngles({0, 90, 0});
    GameObject* lid = engine.createObject("Lid", &a.gameObject());
    lid->transform().setLocalPosition({0, 1, 0});
    lid->addComponent<MeshRenderer>();
    GameObject* loose = engine.createObject("Loose");
    loose->transform().setPosition({3, 0, 0});
    loose->addComponent<MeshRenderer>();
    play(1.5);
    a.setBool("fall", true);
    play(2);

    // The transforms stay where they were put.
    expectVec(lid->transform().position(), {10, 1, 0}, "lid transform");
    render::MaterialTable materials;
    render::SceneReader reader(materials);
    const render::RenderScene scene = reader.read(engine, 1280, 720);
    // The crate has no renderer of its own, so the two meshes are the lid and the loose object,
    // read in the order they were created.
    ASSERT_EQ(scene.meshes.size(), 2u);
    const glm::mat4& drawnLid = scene.meshes[0].model;
    const glm::mat4& drawnLoose = scene.meshes[1].model;
    // The lid falls with the crate and tilts forward about the crate's own right axis; the
    // crate faces world +X.
    const float tilt = glm::radians(20.0f);
    // Column 3 of the matrix is the translation. Tilting the lid's offset (0, 1, 0) by 20 degrees
    // gives cos 20 up and sin 20 forward, and forward is +X after the 90 degree turn: about
    // (10.34, -9.06, 0).
    expectVec(Vec3(drawnLid[3]), Vec3(10 + std::sin(tilt), -10 + std::cos(tilt), 0), "lid drawn");
    expectVec(Vec3(drawnLoose[3]), {3, 0, 0}, "an object without an animator");
    // With no animator above it the given matrix comes back untouched; mat4(2) is neither the
    // identity nor the object's own matrix, so returning either would show.
    EXPECT_EQ(posedWorld(loose->transform(), glm::mat4(2)), glm::mat4(2));
}

}  // namespace
}  // namespace rr::test
