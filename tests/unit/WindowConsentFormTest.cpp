// The consent forms as the window shows them: which form, its answers as buttons, where a tap
// lands, and the focus of a player with keys or a gamepad stepping through them.

#include <gtest/gtest.h>

#include "platform/render/ConsentOverlay.h"
#include "platform/sdk/ConsentController.h"
#include "platform/sdk/ManualSdkHost.h"
#include "platform/sdk/PrimaryAds.h"
#include "platform/window/ConsentFormFocus.h"

namespace rr {
namespace {

using sdk::ConsentAnswer;
using sdk::ConsentForm;

// Takes the consent flow through a host whose clock and posted work the test steps by hand, and
// reads the result as the box the window would draw. Consent is required and no answer is preset,
// so a requested form stays up until the test answers it. The focus test goes without that flow:
// it fills a box by hand with empty rectangles, as stepping goes by the form and the order of its
// buttons.
class ConsentFormTest : public ::testing::Test {
protected:
    ConsentFormTest() {
        ads.config().consent.consentRequired = true;
        ads.config().consent.formAnswer.reset();  // the form waits for the player
    }
    // In each round the clock moves on, the ads update, and then the posted work runs, so work
    // posted by an update runs in the same round. Repeating this leaves room for work that needs a
    // further update.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            host.now += 1;
            ads.update();
            host.runPosted();
        }
    }
    std::vector<ConsentAnswer> answers(const render::ConsentFormBox& box) {
        std::vector<ConsentAnswer> out;
        for (const auto& b : box.buttons) out.push_back(b.answer);
        return out;
    }

    // Declared before ads, which is built on it: members are destroyed in reverse order, so the
    // host outlives the ads.
    sdk::ManualSdkHost host;
    sdk::PrimaryAds ads{host};
};

TEST_F(ConsentFormTest, EachFormOffersItsAnswersAndATapOnOneGivesIt) {
    sdk::ConsentController controller(ads.consent());
    EXPECT_FALSE(render::consentFormBox(ads.consent(), 1280, 720));
    controller.gatherConsent([](std::optional<std::string>) {});
    settle();
    auto box = render::consentFormBox(ads.consent(), 1280, 720);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->form, ConsentForm::Consent);
    EXPECT_EQ(answers(*box), (std::vector{ConsentAnswer::DoNotConsent, ConsentAnswer::Consent}));
    // Side by side, the same size, on the card.
    const render::ScreenRect& no = box->buttons[0].rect;
    const render::ScreenRect& yes = box->buttons[1].rect;
    EXPECT_FLOAT_EQ(no.w, yes.w);
    EXPECT_FLOAT_EQ(no.y, yes.y);
    // The far corner is taken at w - 1 and h - 1 because x + w and y + h already lie just past the
    // button.
    EXPECT_TRUE(box->card.contains(no.x, no.y) && box->card.contains(yes.x + yes.w - 1, yes.y + yes.h - 1));
    // The result is an index into buttons, in the order checked above; -1 means that the point is
    // on no button, even if it is on the card.
    EXPECT_EQ(render::consentButtonAt(*box, yes.x + 2, yes.y + 2), 1);
    EXPECT_EQ(render::consentButtonAt(*box, no.x + 2, no.y + 2), 0);
    EXPECT_EQ(render::consentButtonAt(*box, box->card.x + 2, box->card.y + 2), -1);

    ads.consent().answerForm(ConsentAnswer::Consent);
    settle();
    EXPECT_FALSE(render::consentFormBox(ads.consent(), 1280, 720));
    // The privacy options form may also be closed without a new choice.
    controller.showPrivacyOptionsForm([](std::optional<std::string>) {});
    settle();
    box = render::consentFormBox(ads.consent(), 1280, 720);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->form, ConsentForm::PrivacyOptions);
    EXPECT_EQ(answers(*box),
              (std::vector{ConsentAnswer::DoNotConsent, ConsentAnswer::Consent, ConsentAnswer::Dismiss}));
}

TEST_F(ConsentFormTest, TheFocusStepsRoundTheButtonsAndItsPressGivesTheFocusedAnswer) {
    render::ConsentFormBox box;
    box.form = ConsentForm::PrivacyOptions;
    for (ConsentAnswer a : {ConsentAnswer::DoNotConsent, ConsentAnswer::Consent, ConsentAnswer::Dismiss})
        box.buttons.push_back({{}, "", "", a, false});
    window::ConsentFormFocus focus;
    EXPECT_EQ(focus.focused(box), -1);
    EXPECT_FALSE(focus.move(window::FocusMove::Press, box)) << "nothing is pressed before a move";
    // The first move lands on button 0 whatever its direction, instead of stepping on from it.
    focus.move(window::FocusMove::Right, box);
    EXPECT_EQ(focus.focused(box), 0);
    focus.move(window::FocusMove::Next, box);
    EXPECT_EQ(focus.move(window::FocusMove::Press, box), ConsentAnswer::Consent);
    focus.move(window::FocusMove::Down, box);
    focus.move(window::FocusMove::Down, box);
    EXPECT_EQ(focus.focused(box), 0) << "round from the last to the first";
    focus.move(window::FocusMove::Left, box);
    // Left from button 0 goes round to button 2, which is Dismiss.
    EXPECT_EQ(focus.move(window::FocusMove::Press, box), ConsentAnswer::Dismiss);
    // Another form starts with nothing focused.
    box.form = ConsentForm::Consent;
    // The three buttons are unchanged and index 2 would still fit, so it is the change of form
    // that drops the focus.
    EXPECT_EQ(focus.focused(box), -1);
    EXPECT_EQ(focus.focused(std::nullopt), -1);
}

}  // namespace
}  // namespace rr
