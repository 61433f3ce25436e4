#pragma once
// The focus of a player without a touch screen on the consent forms: it steps through the form's
// buttons (any way forward or back, round), and its press gives the focused button's answer. The
// first move takes the first button; a new form starts with none focused.

#include <optional>

#include "platform/render/ConsentOverlay.h"
#include "platform/window/InputBindings.h"

namespace rr::window {

class ConsentFormFocus {
public:
    // Moves over the form's buttons; returns the answer a Press gives, else none.
    std::optional<sdk::ConsentAnswer> move(FocusMove move, const render::ConsentFormBox& form);
    // The focused button of the form on screen, or -1 (none, or no form).
    int focused(const std::optional<render::ConsentFormBox>& form);

private:
    int index_ = -1;
    sdk::ConsentForm form_ = sdk::ConsentForm::None;
};

}  // namespace rr::window
