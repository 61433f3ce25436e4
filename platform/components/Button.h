#pragma once
// A button of the screen, bound to one named operation of a component, with an optional
// argument written as text. A button that acts while it is held (the robot's fire button) also
// names `holdOperation`, an operation of the same component taking a bool: true when a finger
// goes down on the button, false when it lifts.

#include <string>

#include "platform/engine/Component.h"

namespace rr {

class Button : public Component {
public:
    static void reflect(Reflect<Button>& r);

    // What a tap does: runs the bound operation, if the button is shown and interactable.
    void click();
    // The finger or the focus holding the button down, and letting it go.
    void press();
    void release();
    std::string validate() const override;
    // How many taps have run the bound operation.
    int clicks() const { return clicks_; }

    Ref<Component> target;
    std::string operation;
    std::string argument;
    std::string holdOperation;
    bool interactable = true;

private:
    int clicks_ = 0;
};

}  // namespace rr
