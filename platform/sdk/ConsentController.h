#pragma once
// The primary network's ready-made consent component: gathers consent in one call (update, then
// the form when one is required), reopens the privacy options form, and shows its error popup when
// either ends with an error. The popup is plain state; the scene component that wraps this class
// mirrors it onto its panel and label through onErrorPopup.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/PrimaryConsent.h"

namespace rr::sdk {

struct ConsentControllerSettings {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceIds;
};

struct ConsentErrorPopup {
    bool visible = false;
    std::string text;
};

class ConsentController {
public:
    // Completions get the error's message, or none.
    using Completion = std::function<void(std::optional<std::string>)>;

    // The consent flow must outlive the controller; the controller may go first, even mid-flow.
    explicit ConsentController(PrimaryConsent& consent, ConsentControllerSettings settings = {});
    ~ConsentController();
    ConsentController(const ConsentController&) = delete;
    ConsentController& operator=(const ConsentController&) = delete;

    void onSceneStart();  // hides the error popup
    bool canRequestAds() const { return consent_.canRequestAds(); }
    ConsentStatus consentStatus() const { return consent_.consentStatus(); }
    void gatherConsent(Completion onComplete);
    void showPrivacyOptionsForm(Completion onComplete);

    const ConsentErrorPopup& errorPopup() const { return popup_; }
    ConsentControllerSettings settings;
    std::function<void(const ConsentErrorPopup&)> onErrorPopup;

private:
    // Wraps a completion so that it reaches the game, then the popup, and nothing once this
    // controller is gone.
    PrimaryConsent::Completion finish(Completion onComplete);
    void setPopup(bool visible, std::string text);

    PrimaryConsent& consent_;
    ConsentErrorPopup popup_;
    std::shared_ptr<ConsentController*> self_;
};

}  // namespace rr::sdk
