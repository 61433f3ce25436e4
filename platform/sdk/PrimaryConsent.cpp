/*
 * Runs the consent flow as a chain of delayed actions on the PrimaryAds it was given. An update
 * decides whether consent is needed and sets the status; only after one has succeeded can a form
 * be shown, and answerForm() turns the player's choice into the next status. Completions go
 * through after() rather than being called directly from the public methods. The status is read
 * from the record file at construction, so ads may be allowed before the first update of a run.
 */
#include "platform/sdk/PrimaryConsent.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/JsonText.h"

#include "platform/sdk/PrimaryAds.h"

namespace rr::sdk {

// The names stand in the order of the enum's values, since the value is the index. They are also
// what store() writes, so a renamed one makes existing records count as damaged.
const char* consentStatusName(ConsentStatus value) {
    static constexpr const char* kNames[] = {"Unknown", "NotRequired", "Required", "Obtained"};
    return kNames[static_cast<int>(value)];
}

namespace {

FormError noConnection() {
    return {form_error::kInternet, "Error making request: no internet connection."};
}

std::optional<ConsentStatus> statusFromName(const std::string& name) {
    for (ConsentStatus s : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required, ConsentStatus::Obtained})
        if (name == consentStatusName(s)) return s;
    return std::nullopt;
}

}  // namespace

PrimaryConsent::PrimaryConsent(PrimaryAds& sdk) : sdk_(sdk) {
    load();
}

// Looks at the status alone: a stored Obtained counts before any update, and a declined form
// counts too, since declining also sets Obtained.
bool PrimaryConsent::canRequestAds() const {
    return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

// The debug geography takes effect only when it is not Disabled and the configured device id is
// among the listed test ids; otherwise the configured consentRequired decides.
bool PrimaryConsent::appliesDebugGeography(const ConsentDebugSettings& debug) const {
    const auto& ids = debug.testDeviceHashedIds;
    return debug.geography != DebugGeography::Disabled &&
           std::find(ids.begin(), ids.end(), sdk_.config().deviceId) != ids.end();
}

void PrimaryConsent::requestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                              Completion onComplete) {
    ++updateRequests_;
    lastParameters_ = parameters;
    // Fixed at the time of the call, whereas connectivity and the forced error are looked at when
    // the answer is due. On a listed device Eea gives true and another enabled geography false,
    // whatever consentRequired says.
    const bool required = appliesDebugGeography(parameters.debugSettings)
                              ? parameters.debugSettings.geography == DebugGeography::Eea
                              : sdk_.config().consent.consentRequired;
    sdk_.after(sdk_.config().consent.updateLatency, [this, required, onComplete = std::move(onComplete)] {
        const ConsentConfig& settings = sdk_.config().consent;
        std::optional<FormError> error;
        if (!sdk_.host_.isOnline())
            error = noConnection();
        else if (settings.updateError)
            error = settings.updateError;
        if (!error) {
            updated_ = true;
            privacyOptions_ =
                required ? PrivacyOptionsRequirement::Required : PrivacyOptionsRequirement::NotRequired;
            // Consent given in an earlier run stands until the user changes it.
            if (!required)
                setStatus(ConsentStatus::NotRequired);
            else if (status_ != ConsentStatus::Obtained)
                setStatus(ConsentStatus::Required);
        }
        sdk_.log(std::string("consent information update ") + (error ? "failed: " + error->message : "done"));
        if (onComplete) onComplete(error);
    });
}

void PrimaryConsent::loadAndShowConsentFormIfRequired(Completion onComplete) {
    if (updated_ && status_ != ConsentStatus::Required) {
        sdk_.after(0, [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(std::nullopt);
        });
        return;
    }
    // Also reached before a successful update; presentForm() then reports the invalid operation
    // unless an update succeeds within the load latency.
    presentForm(ConsentForm::Consent, std::move(onComplete));
}

void PrimaryConsent::showPrivacyOptionsForm(Completion onComplete) {
    if (privacyOptions_ != PrivacyOptionsRequirement::Required) {
        sdk_.after(0, [onComplete = std::move(onComplete)] {
            if (onComplete)
                onComplete(FormError{form_error::kInvalidOperation, "Privacy options form is not required."});
        });
        return;
    }
    presentForm(ConsentForm::PrivacyOptions, std::move(onComplete));
}

void PrimaryConsent::presentForm(ConsentForm form, Completion onComplete) {
    const char* what = form == ConsentForm::Consent ? "consent form" : "privacy options form";
    // The checks run when the load is due, so the state at that moment counts, not the state at
    // the call. The first that applies gives the error: with no update done, being offline is not
    // reported.
    sdk_.after(sdk_.config().consent.formLoadLatency, [this, form, what, onComplete = std::move(onComplete)] {
        const ConsentConfig& settings = sdk_.config().consent;
        std::optional<FormError> error;
        if (!updated_)
            error = FormError{form_error::kInvalidOperation, "Consent information has not been updated yet."};
        else if (formOnScreen_)
            error = FormError{form_error::kInvalidOperation, "A consent form is already on screen."};
        else if (!sdk_.host_.isOnline())
            error = noConnection();
        else if (settings.formError)
            error = settings.formError;
        if (error) {
            sdk_.log(std::string(what) + " failed to load: " + error->message);
            if (onComplete) onComplete(error);
            return;
        }
        sdk_.log(std::string(what) + " shown");
        formOnScreen_ = true;
        shownForm_ = form;
        pendingForm_ = onComplete;
        ++formsShown_;
        if (settings.formAnswer) {
            // The serial ties a scheduled answer to its form. If form 1 (serial 1) is answered by
            // hand, the serial becomes 2 and the next form gets 3, so the late answer for 1 is
            // dropped.
            const int serial = ++formSerial_;
            sdk_.after(settings.answerDelay, [this, serial, answer = *settings.formAnswer] {
                if (formOnScreen_ && serial == formSerial_) answerForm(answer);
            });
        }
    });
}

// Dismiss leaves status and personalization as they were, but still closes the form and completes
// without an error. With no form on screen the call does nothing.
void PrimaryConsent::answerForm(ConsentAnswer answer) {
    if (!formOnScreen_) return;
    formOnScreen_ = false;
    ++formSerial_;
    if (answer != ConsentAnswer::Dismiss) {
        personalized_ = answer == ConsentAnswer::Consent;
        setStatus(ConsentStatus::Obtained);
    }
    sdk_.log(std::string("consent form answered: ") + consentStatusName(status_));
    Completion done = std::move(pendingForm_);
    // Cleared explicitly because a moved-from std::function has an unspecified state.
    pendingForm_ = nullptr;
    sdk_.after(0, [done = std::move(done)] {
        if (done) done(std::nullopt);
    });
}

// Writes a record with status Unknown instead of deleting the file. A form on screen, the counters
// and the last parameters stay.
void PrimaryConsent::reset() {
    status_ = ConsentStatus::Unknown;
    personalized_.reset();
    privacyOptions_ = PrivacyOptionsRequirement::Unknown;
    updated_ = false;
    store();
}

void PrimaryConsent::setStatus(ConsentStatus status) {
    if (status == status_) return;
    status_ = status;
    store();
}

void PrimaryConsent::load() {
    const std::string& path = sdk_.config().consent.storePath;
    if (path.empty()) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // A damaged record must not keep the game from starting: it counts as no stored consent, so
    // the flow asks again where consent is required.
    // `why` follows the file name: ": what is wrong", or ":LINE:COLUMN: ..." from the JSON reader.
    const auto damaged = [&](const std::string& why) {
        sdk_.logError(fmt::format("{}{}; read as no stored consent", path, why));
        status_ = ConsentStatus::Unknown;
        personalized_.reset();
    };
    nlohmann::json record;
    if (std::optional<std::string> fault = parseJson(text.str(), record)) return damaged(":" + *fault);
    if (!record.is_object()) return damaged(": takes an object with \"status\"");
    const auto status = record.find("status");
    if (status == record.end() || !status->is_string() || !statusFromName(status->get<std::string>()))
        return damaged(": status: takes Unknown, NotRequired, Required or Obtained");
    const auto personalized = record.find("personalized");
    if (personalized != record.end() && !personalized->is_boolean()) return damaged(": personalized: takes true or false");
    // Assigned only after both keys passed their checks, so a bad "personalized" discards the
    // status as well. A missing one is fine and leaves personalized_ unset.
    status_ = *statusFromName(status->get<std::string>());
    if (personalized != record.end()) personalized_ = personalized->get<bool>();
}

void PrimaryConsent::store() const {
    const std::string& path = sdk_.config().consent.storePath;
    if (path.empty()) return;
    nlohmann::json record = {{"status", consentStatusName(status_)}};
    if (personalized_) record["personalized"] = *personalized_;
    // Written beside and renamed over the record, so a reader (another copy of the game, or the
    // next start after a kill) finds the old record or the new one, never half of one.
    const std::string written = path + ".new";
    {
        std::ofstream out(written, std::ios::trunc);
        out << record.dump() << '\n';
        // Flushing first brings a failed write to light before the old record is replaced; the
        // closing brace then closes the file ahead of the rename.
        if (!out.flush()) {
            sdk_.logError(fmt::format("{}: the consent could not be kept (cannot write {})", path, written));
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(written, path, error);
    if (error) sdk_.logError(fmt::format("{}: the consent could not be kept ({})", path, error.message()));
}

}  // namespace rr::sdk
