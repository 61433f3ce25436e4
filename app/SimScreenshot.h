#pragma once
// The simulator's `screenshot FILE [WIDTH HEIGHT]`: what the game shows at that moment, drawn
// through the windowed game's renderer into a PNG of 1280 x 720 (or the size given). Only a
// windowed build draws; in any other the command is a script error.

#include <filesystem>

#include "platform/sim/Script.h"

namespace rr {
class PreferenceStore;
}

namespace rr::sim {
class Simulator;
}

namespace rr::app {

// Adds the command for `run`. A run that takes pictures watches the shown camera from its first
// frame, as the window does, so its pictures show the camera a player would see.
void addScreenshotCommand(sim::Simulator& simulator, const sim::ParsedScript& run,
                          const std::filesystem::path& contentDir, PreferenceStore& prefs);

}  // namespace rr::app
