/*
 * Registers the group's alpha for access by name.
 */
#include "platform/components/CanvasGroup.h"

#include "platform/engine/Reflection.h"

namespace rr {

void CanvasGroup::reflect(Reflect<CanvasGroup>& r) { r.field("alpha", &CanvasGroup::alpha); }

}  // namespace rr
