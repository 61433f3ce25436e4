#pragma once
// The focus of a player without a touch screen: one of the shown, interactable on-screen buttons,
// moved by the D-pad or Tab and pressed by A or Return, so every button a finger could tap is
// reached from a gamepad or a keyboard. The first move picks the first button drawn; a button
// that goes away takes the focus with it.

#include <vector>

#include "platform/components/Button.h"
#include "platform/engine/Ref.h"
#include "platform/render/WidgetLayout.h"
#include "platform/window/InputBindings.h"

namespace rr::window {

class ButtonFocus {
public:
    // Moves the focus over the buttons of `widgets`; returns the button to click for a Press,
    // else null.
    Button* move(FocusMove move, const std::vector<render::WidgetBox>& widgets);
    // The focused button, when it is still among `widgets`.
    const Button* focused(const std::vector<render::WidgetBox>& widgets);

private:
    Ref<Button> focused_;
};

}  // namespace rr::window
