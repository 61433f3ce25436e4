#pragma once
// The primary network's consent flow: the consent-information update, whether ads may be
// requested, the consent form and the privacy options form. It keeps the consent in a file of the
// data folder, as the real flow keeps it on the device, so a later run starts from it.

#include <functional>
#include <optional>
#include <string>

#include "platform/sdk/ConsentTypes.h"

namespace rr::sdk {

class PrimaryAds;

class PrimaryConsent {
public:
    using Completion = std::function<void(std::optional<FormError>)>;

    explicit PrimaryConsent(PrimaryAds& sdk);

    void requestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion onComplete);
    // True when the consent of this or an earlier run allows ad requests.
    bool canRequestAds() const;
    ConsentStatus consentStatus() const { return status_; }
    bool isConsentFormAvailable() const { return updated_ && status_ == ConsentStatus::Required; }
    PrivacyOptionsRequirement privacyOptionsRequirement() const { return privacyOptions_; }
    void loadAndShowConsentFormIfRequired(Completion onComplete);
    void showPrivacyOptionsForm(Completion onComplete);
    void reset();  // forgets the stored consent, as on a fresh install

    // The form as the player sees it; answerForm() is the player's choice when the settings give none.
    bool isFormShown() const { return formOnScreen_; }
    ConsentForm shownForm() const { return formOnScreen_ ? shownForm_ : ConsentForm::None; }
    void answerForm(ConsentAnswer answer);
    std::optional<bool> adsPersonalized() const { return personalized_; }
    int formsShown() const { return formsShown_; }
    int updateRequests() const { return updateRequests_; }
    const std::optional<ConsentRequestParameters>& lastParameters() const { return lastParameters_; }

private:
    bool appliesDebugGeography(const ConsentDebugSettings& debug) const;
    // Loads a form after its latency and puts it on screen, or reports why it could not.
    void presentForm(ConsentForm form, Completion onComplete);
    void load();
    void store() const;
    void setStatus(ConsentStatus status);

    PrimaryAds& sdk_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::optional<bool> personalized_;
    PrivacyOptionsRequirement privacyOptions_ = PrivacyOptionsRequirement::Unknown;
    bool updated_ = false;
    bool formOnScreen_ = false;
    ConsentForm shownForm_ = ConsentForm::None;
    Completion pendingForm_;
    int formSerial_ = 0;
    int formsShown_ = 0;
    int updateRequests_ = 0;
    std::optional<ConsentRequestParameters> lastParameters_;
};

}  // namespace rr::sdk
