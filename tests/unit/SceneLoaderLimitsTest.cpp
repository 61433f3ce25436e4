// Content that would crash, exhaust the machine or be read as garbage: each is one clear error
// that names the file and the place, and the load builds nothing. Files kept parsed from load to
// load are read again once they change.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/SceneLoader.h"
#include "tests/unit/EngineFixture.h"
#include "tests/unit/TempFolder.h"

namespace rr::test {
namespace {

using ::testing::HasSubstr;

// Each test writes its scenes and prefabs into a temporary folder of its own, has the engine's
// loader build a scene from them, and compares the errors as text. Most go through errorsOf(),
// which stages a scene without making it the running one. The test of changed files loads for
// real, because it needs to read the built object.
class SceneLoaderLimitsTest : public ::testing::Test {
protected:
    // config() is called while the members are still being set up. It may use `content`, which is
    // declared first and so already exists, but not `engine`.
    SceneLoaderLimitsTest() : engine(config()) {
        registerPlatformComponents(engine.types());
        // A scene names its components by type, so Tester has to be registered before the first
        // build.
        engine.types().add<Tester>("Tester");
        engine.log().setEcho(false);
    }

    EngineConfig config() {
        EngineConfig c;
        c.contentDir = content.path();
        return c;
    }

    // The errors of building `scene`, with whatever was staged thrown away.
    std::vector<std::string> errorsOf(const std::string& scene) {
        SceneLoader::Result result = engine.sceneLoader().build(scene);
        // A build leaves its objects staged. Throwing them away here keeps one case from leaving
        // objects behind for the next.
        engine.discardStaged(result.roots);
        return result.errors;
    }

    // The order of these two members matters: the folder must exist before the engine is given its
    // path, and being destroyed last it also outlives the engine.
    TempFolder content{"content"};
    Engine engine;
};

// One object holding `components`, as a scene file.
std::string sceneWith(const std::string& components) {
    // The text is pasted in as it is, so several components are given separated by commas. The
    // object sits one level down so that an error has to give its full path, "Stage/Prop".
    return R"({"objects": [{"name": "Stage", "children": [{"name": "Prop", "components": [)" + components + "]}]}]}";
}

// The limits differ by who reads the number. 1e400 is beyond a double, so the JSON parser refuses
// it with a line and a column. 1e300 is a valid double and passes the parser, but a float ends
// near 3.4e38, so the field refuses it and the error names the object.
TEST_F(SceneLoaderLimitsTest, ANumberTooLargeForItsFieldIsAnErrorAtTheField) {
    struct Case {
        const char* scene;
        std::string text;
        // Pieces that must all be found in the one error.
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"Overflow", "{\"objects\": [\n  {\"name\": \"Prop\", \"position\": [0, 1e400, 0]}]}",
         {"scenes/Overflow.json:2:36: not valid JSON: number overflow parsing '1e400'"}},
        {"FontSize", sceneWith(R"({"type": "Text", "fontSize": 1e10})"),
         {"scenes/FontSize.json: object \"Stage/Prop\": Text.fontSize: ", "too large for a whole number"}},
        {"Count", sceneWith(R"({"type": "Tester", "count": 10000000000})"),
         {"object \"Stage/Prop\": Tester.count: 10000000000 is too large for a whole number"}},
        {"Negative", sceneWith(R"({"type": "Tester", "count": -3000000000})"),
         {"object \"Stage/Prop\": Tester.count: -3000000000 is too large for a whole number"}},
        {"Speed", sceneWith(R"({"type": "Tester", "speed": 1e300})"),
         {"object \"Stage/Prop\": Tester.speed: ", "too large for a number"}},
        {"Offset", sceneWith(R"({"type": "Tester", "offset": [0, -1e39, 0]})"),
         {"object \"Stage/Prop\": Tester.offset: ", "too large for a number"}},
        {"Scale", R"({"objects": [{"name": "Prop", "scale": [1, 1, 5e38]}]})",
         {"scenes/Scale.json: object \"Prop\": \"scale\": ", "too large for a number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        content.write(std::string("scenes/") + c.scene + ".json", c.text);
        const std::vector<std::string> errors = errorsOf(c.scene);
        // Exactly one error is expected, and the check has to stop the test, since errors[0] is
        // read next.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        for (const std::string& s : c.says) EXPECT_THAT(errors[0], HasSubstr(s));
    }
    // The largest values that fit still load.
    content.write("scenes/Fits.json", sceneWith(R"({"type": "Tester", "count": 2147483647, "speed": 3.4e38})"));
    // 2147483647 is the largest 32-bit whole number, and 3.4e38 lies just under the largest float.
    EXPECT_TRUE(errorsOf("Fits").empty());
}

// `depth` objects, each the only child of the one before.
std::string nested(int depth) {
    // The opening parts are written first and then as many closing ones, so the innermost object
    // has an empty list of children. No recursion is used, which matters for the depth of 20000
    // below.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "Level", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

TEST_F(SceneLoaderLimitsTest, NestingBeyondTheLimitsIsAnErrorNotACrash) {
    // One level too many for objects, yet shallow enough for the parser: each object adds two
    // levels of JSON, itself and its list, so 65 of them with the outer two make 132, under the
    // 200 allowed.
    content.write("scenes/Deep.json", "{\"objects\": [" + nested(SceneLoader::kMaxObjectDepth + 1) + "]}");
    std::vector<std::string> errors = errorsOf("Deep");
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("scenes/Deep.json: object \"Level/Level/"));
    EXPECT_THAT(errors[0], HasSubstr("children nest deeper than 64 levels"));

    // Here the parser's own limit is met first, long before any object is built, so the error
    // gives a line and a column and no object path.
    content.write("scenes/Deepest.json", "{\"objects\": [" + nested(20000) + "]}");
    errors = errorsOf("Deepest");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("scenes/Deepest.json:1:"));
    EXPECT_THAT(errors[0], HasSubstr("not valid JSON: nested deeper than 200 levels"));

    // Exactly the limit of 64 is still allowed.
    content.write("scenes/Fits.json", "{\"objects\": [" + nested(SceneLoader::kMaxObjectDepth) + "]}");
    EXPECT_TRUE(errorsOf("Fits").empty());
}

// A prefab is followed while its text is being built, so a loop must be noticed from the chain of
// names, both when a prefab holds itself and when two hold each other.
TEST_F(SceneLoaderLimitsTest, APrefabThatIncludesItselfIsAnError) {
    content.write("prefabs/Mirror.json", R"({"name": "Mirror", "children": [{"prefab": "Mirror"}]})");
    content.write("prefabs/Ping.json", R"({"name": "Ping", "children": [{"prefab": "Pong"}]})");
    content.write("prefabs/Pong.json", R"({"name": "Pong", "children": [{"prefab": "Ping"}]})");
    content.write("scenes/Mirror.json", R"({"objects": [{"prefab": "Mirror"}]})");
    content.write("scenes/PingPong.json", R"({"objects": [{"prefab": "Ping"}]})");
    std::vector<std::string> errors = errorsOf("Mirror");
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0], "prefabs/Mirror.json: prefab \"Mirror\" includes itself (Mirror > Mirror)");
    errors = errorsOf("PingPong");
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    // The file named is the one that closes the loop: Pong.json is where Ping is asked for a
    // second time.
    EXPECT_EQ(errors[0], "prefabs/Pong.json: prefab \"Ping\" includes itself (Ping > Pong > Ping)");
}

TEST_F(SceneLoaderLimitsTest, AFileChangedBetweenLoadsIsReadAgain) {
    // Counts of one digit give texts of equal length, so the size of the file cannot reveal the
    // change from 1 to 2.
    const auto sign = [](int count) {
        return R"({"name": "Sign", "components": [{"type": "Tester", "count": )" + std::to_string(count) + "}]}";
    };
    content.write("scenes/Street.json", R"({"objects": [{"prefab": "Sign"}]})");
    // A failed load gives -1. Without that check the Sign of the scene still running would be
    // found and its old count returned.
    const auto countAfterLoad = [this]() -> int {
        if (!engine.loadSceneNow("Street")) return -1;
        return engine.findByPath("Sign")->getComponent<Tester>()->count;
    };
    content.write("prefabs/Sign.json", sign(1));
    EXPECT_EQ(countAfterLoad(), 1);
    // Nothing was written in between, so this load may use what was kept and must give the same
    // answer.
    EXPECT_EQ(countAfterLoad(), 1);
    content.write("prefabs/Sign.json", sign(2));  // the same size, at once
    EXPECT_EQ(countAfterLoad(), 2);
    // Cut off in the middle, so it does not parse. The scene file itself is unchanged, and the
    // fault must still be noticed through the prefab.
    content.write("prefabs/Sign.json", "{\"name\": ");
    EXPECT_EQ(countAfterLoad(), -1);
    content.write("prefabs/Sign.json", sign(2));
    EXPECT_EQ(countAfterLoad(), 2) << "a file read again after a fault is parsed again";
}

// The files are tiny, but the objects multiply: 1 + 10 + 100 + 1000 + 10000 + 100000 is 111111,
// just past the bound. Depth is no obstacle, being only six.
TEST_F(SceneLoaderLimitsTest, ALoadStopsAtItsBoundOfObjects) {
    // Each prefab holds ten of the next: a million objects in six files.
    for (int level = 0; level < 6; ++level) {
        std::string children;
        // Fan5 gets no children, which ends the chain.
        for (int i = 0; i < 10 && level < 5; ++i)
            children += (i ? ", " : "") + std::string(R"({"prefab": "Fan)") + std::to_string(level + 1) + "\"}";
        content.write("prefabs/Fan" + std::to_string(level) + ".json",
                      R"({"name": "Fan", "children": [)" + children + "]}");
    }
    content.write("scenes/Fan.json", R"({"objects": [{"prefab": "Fan0"}]})");
    const std::vector<std::string> errors = errorsOf("Fan");
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("the scene builds more than 100000 objects"));
    // The objects made before the bound was met must not appear in the running scene.
    EXPECT_TRUE(engine.rootObjects().empty());
}

TEST_F(SceneLoaderLimitsTest, ANameLongerThanAFileNameMayBeIsRefused) {
    // With ".json" added, 250 letters make 255, the longest file name common file systems take.
    const std::string longName(300, 'a');
    // No such scene file is written: the name alone must be refused. ElementsAre with one matcher
    // also checks that there is no second error.
    EXPECT_THAT(errorsOf(longName), ::testing::ElementsAre(HasSubstr("a scene name is at most 250 characters, this one has 300")));
    content.write("scenes/LongPrefab.json", R"({"objects": [{"prefab": ")" + longName + "\"}]}");
    EXPECT_THAT(errorsOf("LongPrefab"),
                ::testing::ElementsAre(HasSubstr("scenes/LongPrefab.json: \"prefab\" \"aaaa")));
    // The same fault is built a second time to check another part of its message.
    EXPECT_THAT(errorsOf("LongPrefab"), ::testing::ElementsAre(HasSubstr("a prefab name is at most 250 characters")));
    content.write("scenes/LongAlias.json", R"({"alias": ")" + longName + "\"}");
    // An alias names a scene, so it falls under the scene's limit and its wording.
    EXPECT_THAT(errorsOf("LongAlias"), ::testing::ElementsAre(HasSubstr("a scene name is at most 250 characters")));
}

}  // namespace
}  // namespace rr::test
