#include "platform/sdk/PrimaryConsent.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/sdk/PrimaryAds.h"

namespace rr::sdk {

const char* consentStatusName(ConsentStatus value) {
    static constexpr const char* kNames[] = {"Unknown", "NotRequired", "Required", "Obtained"};
    return kNames[static_cast<int>(value)];
}

namespace {

FormError noConnection() {
    return {form_error::kInternet, "Error making request: no internet connection."};
}

std::optional<ConsentStatus> statusFromName(const std::string& name) {
    for (ConsentStatus s : {ConsentStatus::NotRequired, ConsentStatus::Required, ConsentStatus::Obtained})
        if (name == consentStatusName(s)) return s;
    return std::nullopt;
}

}  // namespace

PrimaryConsent::PrimaryConsent(PrimaryAds& sdk) : sdk_(sdk) {
    load();
}

bool PrimaryConsent::canRequestAds() const {
    return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

bool PrimaryConsent::appliesDebugGeography(const ConsentDebugSettings& debug) const {
    const auto& ids = debug.testDeviceHashedIds;
    return debug.geography != DebugGeography::Disabled &&
           std::find(ids.begin(), ids.end(), sdk_.config().deviceId) != ids.end();
}

void PrimaryConsent::requestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                              Completion onComplete) {
    ++updateRequests_;
    lastParameters_ = parameters;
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
    presentForm("consent form", std::move(onComplete));
}

void PrimaryConsent::showPrivacyOptionsForm(Completion onComplete) {
    if (privacyOptions_ != PrivacyOptionsRequirement::Required) {
        sdk_.after(0, [onComplete = std::move(onComplete)] {
            if (onComplete)
                onComplete(FormError{form_error::kInvalidOperation, "Privacy options form is not required."});
        });
        return;
    }
    presentForm("privacy options form", std::move(onComplete));
}

void PrimaryConsent::presentForm(const char* what, Completion onComplete) {
    sdk_.after(sdk_.config().consent.formLoadLatency, [this, what, onComplete = std::move(onComplete)] {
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
        pendingForm_ = onComplete;
        ++formsShown_;
        if (settings.formAnswer) {
            const int serial = ++formSerial_;
            sdk_.after(settings.answerDelay, [this, serial, answer = *settings.formAnswer] {
                if (formOnScreen_ && serial == formSerial_) answerForm(answer);
            });
        }
    });
}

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
    pendingForm_ = nullptr;
    sdk_.after(0, [done = std::move(done)] {
        if (done) done(std::nullopt);
    });
}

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
    std::ifstream in(path);
    if (!in) return;
    const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    if (!record.is_object()) return;
    status_ = statusFromName(record.value("status", "")).value_or(ConsentStatus::Unknown);
    if (record.contains("personalized") && record["personalized"].is_boolean())
        personalized_ = record["personalized"].get<bool>();
}

void PrimaryConsent::store() const {
    const std::string& path = sdk_.config().consent.storePath;
    if (path.empty()) return;
    nlohmann::json record = {{"status", consentStatusName(status_)}};
    if (personalized_) record["personalized"] = *personalized_;
    std::ofstream(path, std::ios::trunc) << record.dump() << '\n';
}

}  // namespace rr::sdk
