#pragma once
// A text label of the screen.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

class Text : public Component {
public:
    static void reflect(Reflect<Text>& r);

    std::string text;
    Color color;
    int fontSize = 24;
    bool bold = true;  // titles, buttons and the HUD; body text reads lighter in the regular face
};

}  // namespace rr
