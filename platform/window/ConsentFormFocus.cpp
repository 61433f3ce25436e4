/*
 * Keeps the focused button's index for one consent form; move calls focused first, so a different
 * form drops the old index before a press can use it.
 */
#include "platform/window/ConsentFormFocus.h"

namespace rr::window {

int ConsentFormFocus::focused(const std::optional<render::ConsentFormBox>& form) {
    if (!form || form->form != form_) {
        index_ = -1;
        form_ = form ? form->form : sdk::ConsentForm::None;
    }
    return index_;
}

std::optional<sdk::ConsentAnswer> ConsentFormFocus::move(FocusMove move, const render::ConsentFormBox& form) {
    focused(form);
    const int count = static_cast<int>(form.buttons.size());
    if (count == 0) return std::nullopt;
    if (move == FocusMove::Press) {
        if (index_ < 0 || index_ >= count) return std::nullopt;
        return form.buttons[index_].answer;
    }
    // Back adds count - 1 to stay non-negative: with three buttons, back from 0 gives (0 + 2) % 3
    // = 2.
    const bool back = move == FocusMove::Up || move == FocusMove::Left || move == FocusMove::Previous;
    if (index_ < 0) index_ = 0;
    else index_ = (index_ + (back ? count - 1 : 1)) % count;
    return std::nullopt;
}

}  // namespace rr::window
