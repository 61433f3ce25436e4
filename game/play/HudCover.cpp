/*
 * Hides the HUD groups and world markers in the same frame that a listed panel shows, and
 * afterwards raises the groups' alpha step by step while the markers return at once.
 */
#include "game/play/HudCover.h"

#include <algorithm>

#include "platform/components/CanvasGroup.h"
#include "platform/components/MeshRenderer.h"
#include "platform/engine/Engine.h"

namespace rr {

void HudCover::reflect(Reflect<HudCover>& r) {
    r.field("hud", &HudCover::hud)
        .field("markers", &HudCover::markers)
        .field("panels", &HudCover::panels)
        .field("fadeSeconds", &HudCover::fadeSeconds);
}

void HudCover::lateUpdate() {
    const bool panelUp =
        std::any_of(panels.begin(), panels.end(), [](const Ref<GameObject>& p) { return p && p->activeInHierarchy(); });
    // Real time: the panels that stop the game stop its clock.
    const float step = fadeSeconds > 0 ? engine().time().unscaledDeltaTime() / fadeSeconds : 1.0f;
    // With fadeSeconds at 0.15 and frames of 0.03 s, each step is 0.2 and the return takes five
    // frames.
    for (const Ref<CanvasGroup>& group : hud)
        group->alpha = panelUp ? 0.0f : std::min(1.0f, group->alpha + step);
    for (const Ref<MeshRenderer>& marker : markers)
        if (marker->enabled() == panelUp) marker->setEnabled(!panelUp);
}

}  // namespace rr
