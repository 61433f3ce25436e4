/*
 * Makes and removes temporary data folders and opens the preference store inside a data folder.
 */
#include "app/DataFolder.h"

#include <stdlib.h>

#include <iostream>
#include <stdexcept>

namespace rr::app {

TemporaryFolder::TemporaryFolder(const std::string& purpose) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("rescuerig-" + purpose + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so the pattern must be a writable string, and path_ takes
    // it only afterwards, when it holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

PreferenceStore::Durability durabilityIn(const std::optional<TemporaryFolder>& fresh) {
    return fresh ? PreferenceStore::Durability::Process : PreferenceStore::Durability::PowerCut;
}

std::unique_ptr<PreferenceStore> openPreferences(const std::filesystem::path& dataDir,
                                                 PreferenceStore::Durability durability) {
    // A folder that cannot be made is the store's to report: it then runs without saving.
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    return std::make_unique<PreferenceStore>(dataDir / "prefs.db",
                                             [](const std::string& error) { std::cerr << error << "\n"; },
                                             PreferenceStore::kBusyTimeoutMs, durability);
}

}  // namespace rr::app
