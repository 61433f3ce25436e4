#pragma once
// Keeps the play screen's HUD (the controls, read-outs and tips, the missions' own buttons, the
// cut scene's Skip) out of sight while any of its panels is up (pause, win, failure, the
// settings), so a panel stands alone on the dimmed world: the HUD's canvas groups fade out as
// the first panel opens and back in as the last one closes, and the markers drawn in the world
// over the player (the direction arrows) leave the picture meanwhile. Only the drawing changes:
// the HUD's objects stay shown or hidden as the game has them.

#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class CanvasGroup;
class MeshRenderer;

class HudCover : public Component {
public:
    static void reflect(Reflect<HudCover>& r);

    std::vector<Ref<CanvasGroup>> hud;  // the play controls, and the settings gear beside them
    std::vector<Ref<MeshRenderer>> markers;
    std::vector<Ref<GameObject>> panels;
    float fadeSeconds = 0.15f;

    void lateUpdate() override;
};

}  // namespace rr
