#pragma once
// The subcommands of the rescuerig executable.

#include <filesystem>
#include <string>
#include <vector>

namespace rr::app {

struct SimOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;  // empty: a fresh temporary folder per script
    std::filesystem::path networkSettings;  // empty: the content's own settings/networks.json
    std::vector<std::string> scripts;
    bool verbose = false;
};

int runSimulator(const SimOptions& options);
int runValidate(const std::filesystem::path& contentDir);
// Prints the report of the analytics event log kept in `dataDir`; 1 when there is none.
int runAnalyticsReport(const std::filesystem::path& dataDir);

}  // namespace rr::app
