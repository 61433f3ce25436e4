/*
 * Reads, sets and lists the fields of GameConstants by name, with values passed as text. One table
 * pairs each name with a typed pointer to the static field, and all three public functions go
 * through it, so one new row makes a field reachable everywhere. The table holds addresses, not
 * copies: reads give the current value and writes reach the running game at once.
 */
#include "game/state/GameStateFields.h"

#include <stdexcept>
#include <variant>

#include "game/state/GameConstants.h"

namespace rr {

namespace {
using FieldPtr = std::variant<int*, bool*, std::string*>;

struct Named {
    const char* name;
    FieldPtr field;
};

// Built on the first call and kept until the program ends, so the pointers findField returns into
// it stay valid.
const std::vector<Named>& fields() {
    using G = GameConstants;
    // kHitsThatFail has no row because it is a constant, which an int* can't point to.
    static const std::vector<Named> table = {
        {"activeLevel", &G::activeLevel},
        {"activeMode", &G::activeMode},
        {"activeCharacter", &G::activeCharacter},
        {"activeControlType", &G::activeControlType},
        {"isLevelComplete", &G::isLevelComplete},
        {"isLevelFail", &G::isLevelFail},
        {"enemyDeadCount", &G::enemyDeadCount},
        {"hitCount", &G::hitCount},
        {"firstObjectiveCleared", &G::firstObjectiveCleared},
        {"isWaterOn", &G::isWaterOn},
        {"isRobot", &G::isRobot},
        {"isHeliInAir", &G::isHeliInAir},
        {"isHeliActive", &G::isHeliActive},
        {"rateUsCount", &G::rateUsCount},
        {"policyPanelOn", &G::policyPanelOn},
        {"firstTimeCheck", &G::firstTimeCheck},
        {"unlockedLevels", &G::unlockedLevels},
        {"rateUs", &G::rateUs},
        {"ambulance", &G::ambulance},
        {"privacy", &G::privacy},
        {"heli", &G::heli},
        {"currency", &G::currency},
        {"tutorial1", &G::tutorial1},
        {"tutorial2", &G::tutorial2},
        {"tutorial3", &G::tutorial3},
        {"tutorial4", &G::tutorial4},
        {"isSoundActive", &G::isSoundActive},
        {"isShadowActive", &G::isShadowActive},
        {"musicVolume", &G::musicVolume},
        {"effectsVolume", &G::effectsVolume},
        {"rateUsLink", &G::rateUsLink},
        {"moreAppsLink", &G::moreAppsLink},
    };
    return table;
}

const Named* findField(const std::string& name) {
    for (const Named& n : fields())
        if (name == n.name) return &n;
    return nullptr;
}
}  // namespace

std::optional<std::string> readGameState(const std::string& name) {
    const Named* n = findField(name);
    if (!n) return std::nullopt;
    if (auto* i = std::get_if<int*>(&n->field)) return std::to_string(**i);
    if (auto* b = std::get_if<bool*>(&n->field)) return std::string(**b ? "true" : "false");
    // With int* and bool* ruled out above, only std::string* is left, so this get can't throw.
    return *std::get<std::string*>(n->field);
}

// A refused value leaves the field as it was. String fields take any text, the empty one included,
// and that covers the preference keys.
std::string writeGameState(const std::string& name, const std::string& value) {
    const Named* n = findField(name);
    if (!n) return "GameConstants has no field \"" + name + "\"";
    if (auto* i = std::get_if<int*>(&n->field)) {
        try {
            size_t used = 0;
            // stoi stops at the first character that doesn't fit: "12x" gives 12 with used at 2 of
            // 3, which the next check refuses. Text without a number, or a number too big for int,
            // throws and ends in the same error text.
            const int v = std::stoi(value, &used);
            if (used != value.size()) throw std::invalid_argument(value);
            **i = v;
            return {};
        } catch (const std::exception&) {
            return "GameConstants." + name + " takes a whole number, not \"" + value + "\"";
        }
    }
    if (auto* b = std::get_if<bool*>(&n->field)) {
        // The match is exact, so "True" and "1" are refused too.
        if (value != "true" && value != "false") return "GameConstants." + name + " takes true or false";
        **b = value == "true";
        return {};
    }
    *std::get<std::string*>(n->field) = value;
    return {};
}

std::vector<std::string> gameStateFieldNames() {
    std::vector<std::string> names;
    for (const Named& n : fields()) names.emplace_back(n.name);
    return names;
}

}  // namespace rr
