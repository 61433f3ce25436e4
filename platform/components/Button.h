#pragma once
// A button of the screen, bound to one named operation of a component, with an optional
// argument written as text.

#include <string>

#include "platform/engine/Component.h"

namespace rr {

class Button : public Component {
public:
    static void reflect(Reflect<Button>& r);

    // What a tap does: runs the bound operation, if the button is shown and interactable.
    void click();
    std::string validate() const override;

    Ref<Component> target;
    std::string operation;
    std::string argument;
    bool interactable = true;
};

}  // namespace rr
