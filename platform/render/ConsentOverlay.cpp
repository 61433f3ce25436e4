/*
 * Lays out the consent form now showing as a card in the middle of the screen, with its wording
 * and answer buttons, and finds the button under a point. The rectangles are in screen pixels, so
 * the hit test needs its point in the same pixels. The box is a snapshot: it has to be built again
 * when the form or the screen size changes.
 */
#include "platform/render/ConsentOverlay.h"

#include <algorithm>

#include "platform/sdk/PrimaryConsent.h"

namespace rr::render {

namespace {

constexpr float kCardWidth = 660, kCardHeight = 390;
constexpr float kButtonWidth = 264, kButtonHeight = 64, kGap = 20, kClose = 52;

}  // namespace

std::optional<ConsentFormBox> consentFormBox(const sdk::PrimaryConsent& consent, int width, int height) {
    const sdk::ConsentForm shown = consent.shownForm();
    if (shown == sdk::ConsentForm::None) return std::nullopt;
    const float sw = static_cast<float>(width), sh = static_cast<float>(height);
    const float s = std::min(sw / WidgetLayout::kReferenceWidth, sh / WidgetLayout::kReferenceHeight);
    ConsentFormBox box;
    box.form = shown;
    // At scale 1 on a 1280 x 720 screen the card starts at ((1280 - 660) / 2, (720 - 390) / 2) =
    // (310, 165).
    box.card = {(sw - kCardWidth * s) / 2, (sh - kCardHeight * s) / 2, kCardWidth * s, kCardHeight * s};
    const ScreenRect& c = box.card;
    box.titlePixels = 32 * s;
    box.textPixels = 22 * s;
    box.titleRect = {c.x + 40 * s, c.y + 28 * s, c.w - 80 * s, 48 * s};
    box.textRect = {c.x + 48 * s, c.y + 88 * s, c.w - 96 * s, 170 * s};
    if (shown == sdk::ConsentForm::Consent) {
        box.title = "Your privacy matters";
        box.text =
            "Rescue Rig and its advertising partners would like to use data from this device, such as "
            "its identifier, to show you personalised ads and to measure how they perform. You can change "
            "your choice at any time under Privacy options in the settings.";
    } else {
        box.title = "Privacy options";
        box.text =
            "Choose whether Rescue Rig and its advertising partners may use data from this device to "
            "show you personalised ads. Without your consent you still see ads, but they are not "
            "chosen for you.";
    }
    // The row ends 32 above the card's bottom edge: at scale 1 it starts 390 - 96 = 294 below the
    // card's top, clear of the text, which ends at 88 + 170 = 258.
    const float row = c.y + c.h - (32 + kButtonHeight) * s;
    const float bw = kButtonWidth * s, bh = kButtonHeight * s, gap = kGap * s;
    const float left = c.x + (c.w - 2 * bw - gap) / 2;
    // The refusal first, the same size as the consent beside it.
    box.buttons.push_back({{left, row, bw, bh}, "Do not consent", "", sdk::ConsentAnswer::DoNotConsent, false});
    box.buttons.push_back({{left + bw + gap, row, bw, bh}, "Consent", "", sdk::ConsentAnswer::Consent, true});
    // Added last, so the two answers keep indices 0 and 1 on both forms.
    if (shown == sdk::ConsentForm::PrivacyOptions) {
        const float side = kClose * s;
        box.buttons.push_back(
            {{c.x + c.w - side - 16 * s, c.y + 16 * s, side, side}, "", "cross", sdk::ConsentAnswer::Dismiss, false});
    }
    return box;
}

int consentButtonAt(const ConsentFormBox& form, float x, float y) {
    for (size_t i = 0; i < form.buttons.size(); ++i)
        if (form.buttons[i].rect.contains(x, y)) return static_cast<int>(i);
    return -1;
}

}  // namespace rr::render
