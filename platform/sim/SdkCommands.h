#pragma once
// Simulator words for the simulated ad networks, their consent flow and the analytics service:
// how the networks behave (switched at any point of a script), what the player does with a
// shown ad or the consent form, and what each network has loaded, shown and recorded.
// docs/scripting.md lists them.

#include <filesystem>
#include <string>

namespace rr::sdk {
class SdkModule;
}

namespace rr::sim {

class Simulator;
struct ParsedScript;

// Commands `primary`, `secondary`, `ad`, `app`, `inspector`, `consent`; queries `ads.…`,
// `consent.…`, `analytics.…`.
void addSdkCommands(Simulator& simulator, sdk::SdkModule& sdks);

// Plays the earlier run that a script's `consent stored …` describes: the primary network of that
// run gathers the consent and keeps it in `dataDir`, where this run's network finds it at launch.
// Returns an error text, empty on success (also when the script names no stored consent).
std::string playEarlierRun(const ParsedScript& script, const std::filesystem::path& contentDir,
                           const std::filesystem::path& dataDir);

}  // namespace rr::sim
