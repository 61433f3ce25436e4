/*
 * Derives the caption each frame from which objects are active, keeping no state of its own.
 */
#include "game/frontend/SelectionCaption.h"

#include <fmt/format.h>

#include "platform/components/Text.h"
#include "platform/engine/Engine.h"

namespace rr {

void SelectionCaption::reflect(Reflect<SelectionCaption>& r) {
    r.field("items", &SelectionCaption::items)
        .field("names", &SelectionCaption::names)
        .field("nameText", &SelectionCaption::nameText)
        .field("ownedTag", &SelectionCaption::ownedTag)
        .field("notOwned", &SelectionCaption::notOwned);
}

std::string SelectionCaption::validate() const {
    // No names at all is valid; otherwise the counts must match, since a name is found by its
    // item's index.
    if (!names.empty() && names.size() != items.size())
        return fmt::format("names: {} names for {} items", names.size(), items.size());
    return {};
}

// Late, so it follows what the screen showed in this frame.
void SelectionCaption::lateUpdate() {
    bool shown = false;
    // Stops at the first active item, so if two are up during a change, the earlier one gives the
    // name.
    for (size_t i = 0; i < items.size() && !shown; ++i) {
        if (!items[i] || !items[i]->activeSelf()) continue;
        shown = true;
        if (i < names.size() && nameText) nameText->text = names[i];
    }
    const bool owned = shown && (!notOwned || !notOwned->activeSelf());
    // Touches the tag only when its state differs, which spares a setActive call in every frame.
    if (ownedTag && ownedTag->activeSelf() != owned) ownedTag->setActive(owned);
}

}  // namespace rr
