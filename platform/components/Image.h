#pragma once
// An image widget: a coloured or textured rectangle, filled from 0 to 1 (health bars, fades).

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

class Image : public Component {
public:
    static void reflect(Reflect<Image>& r);

    Color color;
    float fillAmount = 1.0f;
    std::string sprite;
};

}  // namespace rr
