#pragma once
// Where the primary network's consent forms show on the screen: a card over a shade with the
// form's title, its text and its answers as buttons, as the simulated SDK's form offers them:
// Consent and Do not consent on both forms, and a close button on the privacy options form,
// which may be left without a new choice. Sizes are those of a 1280 x 720 screen, scaled.

#include <optional>
#include <string>
#include <vector>

#include "platform/render/WidgetLayout.h"
#include "platform/sdk/ConsentTypes.h"

namespace rr::sdk {
class PrimaryConsent;
}

namespace rr::render {

struct ConsentFormButton {
    ScreenRect rect;
    std::string label;
    std::string icon;  // the close button's cross; none for the others
    sdk::ConsentAnswer answer;
    bool primary = false;
};

struct ConsentFormBox {
    sdk::ConsentForm form = sdk::ConsentForm::None;
    ScreenRect card, titleRect, textRect;
    std::string title, text;
    float titlePixels = 32, textPixels = 22;
    std::vector<ConsentFormButton> buttons;  // in the order the focus steps through them
};

// The form on screen, if any.
std::optional<ConsentFormBox> consentFormBox(const sdk::PrimaryConsent& consent, int width, int height);
// The index of the button under the point, or -1.
int consentButtonAt(const ConsentFormBox& form, float x, float y);

}  // namespace rr::render
