#pragma once
// Where a fuzz target writes the files its input becomes: $RR_FUZZ_SCRATCH (scripts/fuzz.sh gives
// each target one inside build-fuzz/, emptied at every start), else a fresh folder in the system's
// temporary space. libFuzzer ends a run without the destructors that would remove it.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace rr::fuzz {

inline std::filesystem::path scratchFolder(const std::string& purpose) {
    if (const char* given = std::getenv("RR_FUZZ_SCRATCH"); given && given[0]) {
        const std::filesystem::path folder = std::filesystem::path(given) / purpose;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / ("rescuerig-fuzz-" + purpose + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) abort();
    return pattern;
}

}  // namespace rr::fuzz
