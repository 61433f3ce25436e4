#pragma once
// Plain data of the primary network's consent flow and the settings of the simulated user: where
// they live, what they answer on the form, what an earlier run stored.

#include <optional>
#include <string>
#include <vector>

namespace rr::sdk {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* consentStatusName(ConsentStatus status);

enum class PrivacyOptionsRequirement { Unknown, NotRequired, Required };

// Debug geography only applies on devices listed as test devices in the same debug settings.
enum class DebugGeography { Disabled, Eea, NotEea };

// Which of the flow's two forms is on screen.
enum class ConsentForm { None, Consent, PrivacyOptions };

// Dismiss closes the form without a choice, which leaves consent required and ads not requestable.
enum class ConsentAnswer { Consent, DoNotConsent, Dismiss };

struct FormError {
    int code = 0;
    std::string message;
};

namespace form_error {
inline constexpr int kInternal = 1;
inline constexpr int kInternet = 2;
inline constexpr int kInvalidOperation = 3;
}  // namespace form_error

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

struct ConsentConfig {
    bool consentRequired = false;  // the user's region asks for a consent form
    // The user's answer on any consent or privacy options form; none: the form waits for answerForm().
    std::optional<ConsentAnswer> formAnswer = ConsentAnswer::Consent;
    double answerDelay = 1.0;  // real seconds from the form on screen to the answer
    double updateLatency = 0.3;
    double formLoadLatency = 0.3;
    std::optional<FormError> updateError;  // every consent-information update fails with this
    std::optional<FormError> formError;    // every form load fails with this
    // The file in the data folder where the consent outlives the run, read when the SDK is made;
    // empty: kept for this run only.
    std::string storePath;
};

}  // namespace rr::sdk
