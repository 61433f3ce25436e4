/*
 * Puts together a game without a display: picks the data folder, opens its store, raises the
 * unlocked level if needed, then builds the engine on top and sets up the game.
 */
#include "app/HeadlessGame.h"

#include "game/GameComponents.h"
#include "game/state/GameConstants.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/window/KeyNames.h"

namespace rr::app {

HeadlessGame::HeadlessGame(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                           int openLevels, bool verbose)
    : contentDir_(contentDir) {
    if (dataDir.empty()) fresh_.emplace("play");
    const std::filesystem::path data = fresh_ ? fresh_->path() : dataDir;
    store_ = openPreferences(data, durabilityIn(fresh_));
    // Only ever raises the number: a kept folder at level 7 stays there when 3 is asked for. This
    // must precede the engine, so that the game starts with it.
    if (store_->getInt(GameConstants::unlockedLevels, 1) < openLevels) {
        store_->setInt(GameConstants::unlockedLevels, openLevels);
        store_->save();
    }
    // The content's own settings of the ad networks: the ads a player meets.
    engine_ = std::make_unique<Engine>(EngineConfig{
        .contentDir = contentDir, .prefs = store_.get(), .platform = &platform_, .dataDir = data, .networkSettings = {}});
    engine_->log().setEcho(verbose);
    setUpGame(*engine_);
}

// Defined here, where Engine and PreferenceStore are complete types. Members go in reverse order:
// engine, store, platform, then the folder.
HeadlessGame::~HeadlessGame() = default;

window::InputBindings HeadlessGame::controls(std::vector<std::string>& errors) const {
    return window::InputBindings::load(contentDir_ / "settings" / "controls.json", errors, window::isKeyName);
}

}  // namespace rr::app
