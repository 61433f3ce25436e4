/*
 * Exposes the label's text and its styling to reflection, with no other behaviour.
 */
#include "platform/components/Text.h"

#include "platform/engine/Reflection.h"

namespace rr {

void Text::reflect(Reflect<Text>& r) {
    r.field("text", &Text::text).field("color", &Text::color).field("fontSize", &Text::fontSize).field("bold", &Text::bold);
}
}  // namespace rr
