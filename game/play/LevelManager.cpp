/*
 * Turns on the root object of the active level and puts the player at that level's start point. In
 * awake(), test mode first overwrites the shared level and character, so that start(), which runs
 * later, loads the chosen level. Levels count from 1 and the lists from 0.
 */
#include "game/play/LevelManager.h"

#include <fmt/format.h>

#include "game/play/GamePlayManager.h"
#include "game/play/Required.h"
#include "game/state/GameConstants.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
constexpr int kLevelCount = 10;
constexpr int kTrafficFreeLevel = 3;
}  // namespace

void LevelManager::reflect(Reflect<LevelManager>& r) {
    r.field("testMode", &LevelManager::testMode)
        .field("gpm", &LevelManager::gpm)
        .field("levels", &LevelManager::levels)
        .field("startingPoints", &LevelManager::startingPoints)
        .field("firstWalker", &LevelManager::firstWalker)
        .field("secWalker", &LevelManager::secWalker)
        .field("firstHeliWalker", &LevelManager::firstHeliWalker)
        .field("secHeliWalker", &LevelManager::secHeliWalker)
        .field("level", &LevelManager::level)
        .field("character", &LevelManager::character)
        .op("loadLevel", &LevelManager::loadLevel)
        .op("startFade", &LevelManager::startFade)
        .op("test", &LevelManager::test);
}

void LevelManager::awake() {
    if (!testMode) return;
    GameConstants::activeLevel = level;
    GameConstants::activeCharacter = character;
}

std::string LevelManager::validate() const {
    // Longer lists pass; only an entry missing for one of the 10 levels is reported.
    if (levels.size() < kLevelCount || startingPoints.size() < kLevelCount)
        return fmt::format("levels and startingPoints need an entry for each of the {} levels (they have {} and {})",
                           kLevelCount, levels.size(), startingPoints.size());
    return {};
}

void LevelManager::start() { loadLevel(); }

void LevelManager::loadLevel() {
    const int n = GameConstants::activeLevel;
    // A number outside 1 to 10 is passed over without a message, while a listed level that lacks
    // its entry is logged below.
    if (n < 1 || n > kLevelCount) return;
    const auto index = static_cast<size_t>(n - 1);
    if (index >= levels.size() || index >= startingPoints.size()) {
        log().error(fmt::format("Level {} has no root object or no start point in this scene", n));
        return;
    }
    levels[index]->setActive(true);
    if (n == kTrafficFreeLevel) gpm->traffic->setActive(false);
    // Places whichever form is the player at this moment; GamePlayManager::setStartPlayer uses the
    // same point after it has chosen the form.
    placeAt(*gpm->player, startingPoints[index]->transform());
}

void LevelManager::startFade() {
    gpm->fadeIn(1.5f);
    // Nothing of this name is here to run: the engine reports the call and carries on.
    invoke("startGame", 1);
}

void LevelManager::test() { GameConstants::isHeliInAir = true; }

}  // namespace rr
