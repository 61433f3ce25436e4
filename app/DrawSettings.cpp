/*
 * Builds the settings for drawing off screen.
 */
#include "app/DrawSettings.h"

#ifdef RR_HAS_WINDOW

#include "game/state/GameConstants.h"
#include "platform/prefs/PreferenceStore.h"

namespace rr::app {

window::DrawSettings drawSettings(const std::filesystem::path& contentDir, PreferenceStore& prefs) {
    window::DrawSettings settings;
    settings.materials = contentDir / "settings" / "materials.json";
    // Looks the preference up at each call, so a changed setting takes effect; a missing one
    // counts as on.
    settings.shadowsWanted = [&prefs] { return prefs.getInt(GameConstants::isShadowActive, 1) == 1; };
    return settings;
}

}  // namespace rr::app

#endif
