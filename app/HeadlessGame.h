#pragma once
// A game without a display on a preference store: a fresh temporary one, or a kept data folder,
// with levels 1 to `openLevels` opened before it starts (as a player who has got that far), the
// content's own ad networks and controls, and the start-up scene loaded.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "platform/engine/Platform.h"
#include "platform/window/InputBindings.h"

namespace rr {
class Engine;
class PreferenceStore;
}  // namespace rr

namespace rr::app {

class HeadlessGame {
public:
    HeadlessGame(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir, int openLevels,
                 bool verbose);
    ~HeadlessGame();

    Engine& engine() { return *engine_; }
    PreferenceStore& prefs() { return *store_; }
    // The content's controls file; its errors, if any, in `errors`.
    window::InputBindings controls(std::vector<std::string>& errors) const;

private:
    std::filesystem::path contentDir_;
    std::optional<TemporaryFolder> fresh_;
    HeadlessPlatform platform_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace rr::app
