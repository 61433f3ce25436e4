// The level manager's test mode, on the real gameplay scene: switched on in the scene, it plays
// its level and character whatever the menus chose, and the whole scene sees them from its
// first start on. Scripts cannot change a scene's values before it loads, so this lives here.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/GameComponents.h"
#include "game/play/LevelManager.h"
#include "game/state/Characters.h"
#include "game/state/GameConstants.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "platform/prefs/PreferenceStore.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

class LevelManagerTestMode : public ::testing::Test {
protected:
    LevelManagerTestMode()
        : dir_(fs::temp_directory_path() / ("rr-testmode-" + std::to_string(getpid()))),
          prefs_(dir_ / "prefs.db"),
          engine_({RR_CONTENT_DIR, &prefs_, nullptr, {}, {}}) {
        engine_.log().setEcho(false);
        setUpGame(engine_);
    }
    ~LevelManagerTestMode() override {
        GameConstants::activeLevel = 1;
        GameConstants::activeCharacter = 0;
        fs::remove_all(dir_);
    }

    // Loads the gameplay scene with the level manager's values changed as a scene file would.
    void loadWithTestMode(bool testMode, int level, int character) {
        SceneLoader::Result scene = engine_.sceneLoader().build("GamePlay-ori");
        ASSERT_TRUE(scene.ok());
        for (GameObject* root : scene.roots)
            if (auto* lm = root->getComponent<LevelManager>()) {
                lm->testMode = testMode;
                lm->level = level;
                lm->character = character;
            }
        engine_.commitStaged(scene.roots);
    }
    void runFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_.frame(1.0 / 60);
    }
    GameObject& at(const char* path) {
        GameObject* o = engine_.findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    fs::path dir_;
    PreferenceStore prefs_;
    Engine engine_;
};

TEST_F(LevelManagerTestMode, OverridesTheMenusChoiceForTheWholeScene) {
    GameConstants::activeLevel = 2;
    GameConstants::activeCharacter = 1;
    prefs_.setInt(characterBoughtKey(3), 1);  // only an owned character's skin reaches play
    loadWithTestMode(true, 6, 3);
    EXPECT_EQ(GameConstants::activeLevel, 6);
    EXPECT_EQ(GameConstants::activeCharacter, 3);
    runFor(7.2);
    EXPECT_TRUE(at("Levels/Level6").activeSelf());
    EXPECT_FALSE(at("Levels/Level2").activeSelf());
    EXPECT_EQ(at("Canvas/MainCanvas/TimeText").getComponent<Text>()->text, "5:23");
    EXPECT_TRUE(at("Player/FireTruck").activeSelf());
    EXPECT_EQ(at("Player/FireTruck").getComponent<MeshRenderer>()->materials[1], "fire_truck_paint_3");
    EXPECT_EQ(at("Canvas/Dialog/Panel/Message").getComponent<Text>()->text,
              "Two Cars Collided with each Other, Goto the Crash Site & Put out the Fire!");
}

TEST_F(LevelManagerTestMode, OffLeavesTheMenusChoice) {
    GameConstants::activeLevel = 2;
    GameConstants::activeCharacter = 1;
    loadWithTestMode(false, 6, 3);
    runFor(7.2);
    EXPECT_EQ(GameConstants::activeLevel, 2);
    EXPECT_EQ(GameConstants::activeCharacter, 1);
    EXPECT_TRUE(at("Levels/Level2").activeSelf());
    EXPECT_TRUE(at("Player/FlyingFireTruck").activeSelf());
    EXPECT_EQ(at("Player/FlyingFireTruck").getComponent<MeshRenderer>()->materials[1], "flying_fire_truck_paint_1");
}

}  // namespace
}  // namespace rr
