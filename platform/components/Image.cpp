/*
 * Registers the widget's colour, fill and sprite name; it draws nothing itself.
 */
#include "platform/components/Image.h"

#include "platform/engine/Reflection.h"

namespace rr {

void Image::reflect(Reflect<Image>& r) {
    r.field("color", &Image::color).field("fillAmount", &Image::fillAmount).field("sprite", &Image::sprite);
}
}  // namespace rr
