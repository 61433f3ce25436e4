#pragma once
// Simulator words for the simulated ad networks, their consent flow and the analytics service:
// how the networks behave (switched at any point of a script), what the player does with a
// shown ad or the consent form, and what each network has loaded, shown and recorded.
// docs/scripting.md lists them.

namespace rr::sdk {
class SdkModule;
}

namespace rr::sim {

class Simulator;

// Commands `primary`, `secondary`, `ad`, `app`, `inspector`, `consent`; queries `ads.…`,
// `consent.…`, `analytics.…`.
void addSdkCommands(Simulator& simulator, sdk::SdkModule& sdks);

}  // namespace rr::sim
