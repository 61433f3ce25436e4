/*
 * Rearranges the win card once, the first time it is enabled, from two facts: whether the level
 * table has a next level, and whether the Next button is hidden. With Next showing, at most the
 * Unlock button is removed; with it hidden, the other buttons move up into the freed places and
 * the card gets shorter. The state of Next must therefore be settled before the card is enabled.
 */
#include "game/play/WinCardButtons.h"

#include <fmt/format.h>

#include <utility>

#include "game/play/LevelTable.h"
#include "game/state/GameConstants.h"
#include "platform/components/Image.h"
#include "platform/components/RectTransform.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
// Dereferences without a check and so relies on the object having a RectTransform, which
// validate() tests for the buttons that are set and for the card.
RectTransform& rectOf(GameObject& o) { return *o.getComponent<RectTransform>(); }

// Where a widget sits, kept apart from its component.
struct Place {
    float anchorX, anchorY, pivotX, pivotY, width, height, offsetX, offsetY;
};

Place placeOf(GameObject& o) {
    const RectTransform& r = rectOf(o);
    return {r.anchorX, r.anchorY, r.pivotX, r.pivotY, r.width, r.height, r.offsetX, r.offsetY};
}

void putAt(GameObject& o, const Place& p) {
    RectTransform& r = rectOf(o);
    r.anchorX = p.anchorX, r.anchorY = p.anchorY, r.pivotX = p.pivotX, r.pivotY = p.pivotY;
    r.width = p.width, r.height = p.height, r.offsetX = p.offsetX, r.offsetY = p.offsetY;
}
}  // namespace

void WinCardButtons::reflect(Reflect<WinCardButtons>& r) {
    r.field("next", &WinCardButtons::next)
        .field("restart", &WinCardButtons::restart)
        .field("mainMenu", &WinCardButtons::mainMenu)
        .field("unlock", &WinCardButtons::unlock)
        .field("primarySprite", &WinCardButtons::primarySprite);
}

std::string WinCardButtons::validate() const {
    // The buttons are moved by their RectTransforms and Main Menu takes Next's look.
    const std::pair<const char*, const Ref<GameObject>*> buttons[] = {
        {"next", &next}, {"restart", &restart}, {"mainMenu", &mainMenu}, {"unlock", &unlock}};
    // Only buttons that are set are examined here; an unset reference is passed over, not
    // reported.
    for (const auto& [field, button] : buttons)
        if (*button && !(*button)->getComponent<RectTransform>())
            return fmt::format("{}: \"{}\" has no RectTransform to move it by", field, (*button)->path());
    if (mainMenu && (!mainMenu->getComponent<Image>() || !mainMenu->getComponent<Text>()))
        return fmt::format("mainMenu: \"{}\" needs an Image and a Text to stand in for Next", mainMenu->path());
    if (!gameObject().getComponent<RectTransform>()) return "the card has no RectTransform to shrink";
    return {};
}

void WinCardButtons::onEnable() {
    // The level decides once; the card may be shown again over the same level.
    if (arranged_) return;
    // Set before the early return below as well, so hiding Next after the first showing no longer
    // changes the layout. It also keeps the height from being reduced a second time.
    arranged_ = true;
    // On level 9 the lookup of 10 finds a row; on level 10 the lookup of 11 gives null and Unlock
    // is hidden.
    const bool opensALevel = levelInfo(GameConstants::activeLevel + 1) != nullptr;
    if (!opensALevel) unlock->setActive(false);
    if (next->activeSelf()) return;

    // All three places are copied before anything moves: Main Menu takes Next's place and Unlock
    // then takes the one Main Menu had, which would be lost by that time.
    const Place nextPlace = placeOf(*next), menuPlace = placeOf(*mainMenu), unlockPlace = placeOf(*unlock);
    putAt(*mainMenu, nextPlace);
    mainMenu->getComponent<Image>()->sprite = primarySprite;
    // Next's font size is taken over only if Next carries its own Text; otherwise Main Menu keeps
    // its size.
    if (const Text* nextText = next->getComponent<Text>()) mainMenu->getComponent<Text>()->fontSize = nextText->fontSize;
    if (opensALevel) {
        putAt(*unlock, menuPlace);
    } else {
        RectTransform& alone = rectOf(*restart);
        // Centres the button on its anchor by its own middle, leaving its width, anchor and
        // vertical place unchanged.
        alone.pivotX = 0.5f, alone.offsetX = 0;
    }
    // The Unlock row below the others is empty now.
    rectOf(gameObject()).height -= unlockPlace.offsetY - menuPlace.offsetY;
}

}  // namespace rr
