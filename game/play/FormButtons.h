#pragma once
// The control panels' form buttons (Fly, Robot, Truck), shown only on a level that lets the
// player switch forms. A level without a starting form of its own (the gate escape, the square)
// is built for the scene's fire truck alone: its buttons are hidden as the scene starts, and
// stay hidden as the panels they sit on come and go.

#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class FormButtons : public Component {
public:
    static void reflect(Reflect<FormButtons>& r);

    std::vector<Ref<GameObject>> buttons;

    void start() override;
};

}  // namespace rr
