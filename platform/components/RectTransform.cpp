/*
 * Exposes the layout numbers of a screen widget to reflection and checks its size; the placement
 * itself is not computed here.
 */
#include "platform/components/RectTransform.h"

#include "platform/engine/Reflection.h"

namespace rr {

void RectTransform::reflect(Reflect<RectTransform>& r) {
    r.field("anchorX", &RectTransform::anchorX)
        .field("anchorY", &RectTransform::anchorY)
        .field("pivotX", &RectTransform::pivotX)
        .field("pivotY", &RectTransform::pivotY)
        .field("width", &RectTransform::width)
        .field("height", &RectTransform::height)
        .field("offsetX", &RectTransform::offsetX)
        .field("offsetY", &RectTransform::offsetY);
}

// Zero passes because it means stretching on that axis. When both sizes are negative, only the
// width is reported.
std::string RectTransform::validate() const {
    if (width < 0) return "width must not be negative";
    if (height < 0) return "height must not be negative";
    return {};
}

}  // namespace rr
