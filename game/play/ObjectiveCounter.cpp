/*
 * Works out the remaining count anew each frame from the active level's table row and the shared
 * enemyDeadCount, so it keeps no tally of its own and follows any change of level or count.
 */
#include "game/play/ObjectiveCounter.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/play/LevelTable.h"
#include "game/state/GameConstants.h"
#include "platform/components/Image.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"

namespace rr {

void ObjectiveCounter::reflect(Reflect<ObjectiveCounter>& r) {
    r.field("text", &ObjectiveCounter::text)
        .field("counter", &ObjectiveCounter::counter)
        .field("chip", &ObjectiveCounter::chip)
        .field("targetsSprite", &ObjectiveCounter::targetsSprite)
        .field("knockDownsSprite", &ObjectiveCounter::knockDownsSprite);
}

void ObjectiveCounter::update() {
    const LevelInfo* level = levelInfo(GameConstants::activeLevel);
    // Targets that win the level take precedence over the asked count. Level 4 counts its 3
    // targets, level 10 has none and falls back to its asked 5, and level 9 has neither, so its
    // counter is hidden.
    const std::optional<int>* goal = level ? (level->targets ? &level->targets : &level->askedCount) : nullptr;
    const bool counted = goal && goal->has_value();
    if (counter->activeSelf() != counted) counter->setActive(counted);
    if (!counted) return;
    if (chip) {
        const std::string& sprite = level->targets ? targetsSprite : knockDownsSprite;
        if (chip->sprite != sprite) chip->sprite = sprite;
    }
    const int total = **goal;
    // Clamped because the dead count may pass the total: with 3 targets, 1 down reads "2 / 3" and
    // 4 down still reads "0 / 3".
    const int left = std::clamp(total - GameConstants::enemyDeadCount, 0, total);
    text->text = readOut_.of({left, total}, [&] { return fmt::format("{} / {}", left, total); });
}

}  // namespace rr
