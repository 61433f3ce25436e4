#pragma once
// Where a run of the game keeps its files: the player's own folder, one named on the command
// line, or a fresh temporary one for runs that must start from a new player.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/PreferenceStore.h"

namespace rr::app {

// A fresh folder under the system's temporary space, removed with everything in it when this goes.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& purpose);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// What a store must survive in the data folder of a run: a fresh temporary one goes with the run.
PreferenceStore::Durability durabilityIn(const std::optional<TemporaryFolder>& fresh);

// The preference store of a data folder (made if missing); its errors go to standard error.
// A store in a TemporaryFolder needs to last only as long as the process.
std::unique_ptr<PreferenceStore> openPreferences(
    const std::filesystem::path& dataDir,
    PreferenceStore::Durability durability = PreferenceStore::Durability::PowerCut);

}  // namespace rr::app
