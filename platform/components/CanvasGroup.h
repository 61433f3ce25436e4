#pragma once
// Fades a group of screen widgets as one: every widget under the group's object is drawn at
// `alpha` times its own colour, and at 0 the group is left out of the screen altogether (not
// drawn, no taps) while its objects stay shown, so what the game reads of them does not change.

#include "platform/engine/Component.h"

namespace rr {

class CanvasGroup : public Component {
public:
    static void reflect(Reflect<CanvasGroup>& r);

    float alpha = 1;
};

}  // namespace rr
