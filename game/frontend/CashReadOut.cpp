/*
 * Reads the stored cash every frame and writes it to the label, easing towards it after the label
 * appears. While the label is hidden the starting amount follows the cash, and it is held once the
 * label shows.
 */
#include "game/frontend/CashReadOut.h"

#include <algorithm>
#include <cmath>

#include "game/frontend/Settings.h"
#include "game/state/GameConstants.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace rr {

void CashReadOut::reflect(Reflect<CashReadOut>& r) {
    r.field("text", &CashReadOut::text)
        .field("prefix", &CashReadOut::prefix)
        .field("countUp", &CashReadOut::countUp)
        .field("countSeconds", &CashReadOut::countSeconds);
}

void CashReadOut::update() {
    const float cash = engine().prefs().getFloat(GameConstants::currency, 0.0f);
    const bool shown = text->gameObject().activeInHierarchy();
    // The first update also takes the current cash, so a label visible from the start does not
    // count up from 0.
    if (!shown || !seen_) from_ = cash;
    seen_ = true;
    if (shown && !wasShown_) shownFor_ = 0;
    wasShown_ = shown;
    float showing = cash;
    if (countUp && shown && countSeconds > 0) {
        shownFor_ += engine().time().unscaledDeltaTime();
        const float t = std::clamp(shownFor_ / countSeconds, 0.0f, 1.0f);
        // Fast at first, slowing at the end: halfway through, 1000 to 1400 shows 1300, as eased is
        // 0.75.
        const float eased = 1 - (1 - t) * (1 - t);
        // Whole steps while counting, so the digits do not flicker through fractions.
        showing = t < 1 ? std::round(from_ + (cash - from_) * eased) : cash;
    }
    text->text = prefix + cash_.of(showing);
}

}  // namespace rr
