/*
 * Swaps one material of the object's mesh renderer for the skin of the active character. Both
 * onEnable() and start() lead to applySkin(), which reads the chosen index and the purchases
 * afresh on each call, so a change of character shows the next time the object is enabled. The
 * swap can be repeated without harm, because it overwrites the same layer.
 */
#include "game/play/LoadPlayer.h"

#include <fmt/format.h>

#include "game/play/Required.h"
#include "game/state/Characters.h"
#include "game/state/GameConstants.h"
#include "platform/components/MeshRenderer.h"
#include "platform/engine/Engine.h"

namespace rr {

void LoadPlayer::reflect(Reflect<LoadPlayer>& r) {
    r.field("firstSkin", &LoadPlayer::firstSkin)
        .field("secondSkin", &LoadPlayer::secondSkin)
        .field("thirdSkin", &LoadPlayer::thirdSkin)
        .field("fourthSkin", &LoadPlayer::fourthSkin)
        .field("MaterialLayerNumber", &LoadPlayer::MaterialLayerNumber);
}

void LoadPlayer::onEnable() { applySkin(); }

void LoadPlayer::start() { applySkin(); }

std::string LoadPlayer::validate() const {
    const MeshRenderer* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer) return "its object has no MeshRenderer to dress";
    // The negative case is tested first: cast to size_t, -1 would become a huge number and the
    // message would rest on that wrap alone.
    if (MaterialLayerNumber < 0 || static_cast<size_t>(MaterialLayerNumber) >= renderer->materials.size())
        return fmt::format("MaterialLayerNumber {} is not one of the renderer's {} materials", MaterialLayerNumber,
                           renderer->materials.size());
    return {};
}

void LoadPlayer::applySkin() {
    const std::string* skins[] = {&firstSkin, &secondSkin, &thirdSkin, &fourthSkin};
    const int character = GameConstants::activeCharacter;
    // The index picks from an array of four, so anything outside 1 to 4 leaves the scene's
    // materials as they are.
    if (character < 1 || character > 4) return;
    // The index is shared by every selection screen (the vehicle screen writes its car there):
    // a character the player has not bought keeps the skin of the scene.
    if (!ownsCharacter(engine().prefs(), character)) return;
    // Works on a copy, so the renderer's own list is untouched until the layer has passed its
    // check. A missing MeshRenderer ends the call here with an exception.
    std::vector<std::string> materials = required<MeshRenderer>(gameObject()).materials;
    if (MaterialLayerNumber < 0 || static_cast<size_t>(MaterialLayerNumber) >= materials.size()) {
        log().error(fmt::format("LoadPlayer on \"{}\": material layer {} is not one of its {} materials",
                                gameObject().path(), MaterialLayerNumber, materials.size()));
        return;
    }
    // Characters count from 1 and the array from 0: character 3 takes skins[2], the third skin.
    materials[static_cast<size_t>(MaterialLayerNumber)] = *skins[character - 1];
    required<MeshRenderer>(gameObject()).materials = std::move(materials);
}

}  // namespace rr
