#pragma once
// How the game's pictures are drawn outside the window (the simulator's screenshots and the
// render benchmark): the content's materials, and shadows as the player's settings have them.
// Windowed builds only.

#ifdef RR_HAS_WINDOW

#include <filesystem>

#include "platform/window/SdlOffscreen.h"

namespace rr {
class PreferenceStore;
}

namespace rr::app {

// `prefs` must outlive what is drawn with the settings.
window::DrawSettings drawSettings(const std::filesystem::path& contentDir, PreferenceStore& prefs);

}  // namespace rr::app

#endif
