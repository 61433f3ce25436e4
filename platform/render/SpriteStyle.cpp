/*
 * Converts widget looks to and from their names by a linear search of one shared table, so the two
 * directions cannot disagree.
 */
#include "platform/render/SpriteStyle.h"

#include <array>
#include <utility>

namespace rr::render {

namespace {
// A new look needs a row here and the array's size raised with it; a size larger than the rows
// would leave a null name, which lookFromName must not compare.
constexpr std::array<std::pair<WidgetLook, const char*>, 6> kLooks = {{{WidgetLook::Flat, "flat"},
                                                                     {WidgetLook::Card, "card"},
                                                                     {WidgetLook::Button, "button"},
                                                                     {WidgetLook::Outlined, "outlined"},
                                                                     {WidgetLook::Round, "round"},
                                                                     {WidgetLook::Bar, "bar"}}};
}  // namespace

const char* lookName(WidgetLook look) {
    for (const auto& [l, name] : kLooks)
        if (l == look) return name;
    return nullptr;
}

bool lookFromName(const std::string& name, WidgetLook& out) {
    for (const auto& [l, n] : kLooks)
        if (name == n) {
            // Written on a match alone, so after a false return the caller's value stands.
            out = l;
            return true;
        }
    return false;
}

}  // namespace rr::render
