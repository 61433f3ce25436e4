#pragma once
// How an image's sprite is drawn: its base colour, the shape of the skin it takes, and the icon
// drawn on it. Sprites are named by the scenes' images and described in the sprites table of
// content/settings/materials.json.

#include <string>

#include "platform/engine/Math.h"

namespace rr::render {

enum class WidgetLook {
    Flat,      // a plain rectangle, filled from the left by the image's fillAmount
    Card,      // a panel: rounded corners and a soft shadow under it
    Button,    // a rounded button with a small shadow; darker and a little smaller while pressed
    Outlined,  // a see-through rounded button with a white outline (the secondary buttons)
    Round,     // a circle, or a pill when the box is not square
    Bar,       // a pill-shaped gauge on a dark track, filled from the left by fillAmount
};

// The look's name in the sprites table; null for a name that is none.
const char* lookName(WidgetLook look);
bool lookFromName(const std::string& name, WidgetLook& out);

struct SpriteStyle {
    Color color;
    WidgetLook look = WidgetLook::Flat;
    // An icon of Icons.h: alone in the colour on a flat look, else in iconColor on the look's shape.
    std::string icon;
    Color iconColor;
};

}  // namespace rr::render
