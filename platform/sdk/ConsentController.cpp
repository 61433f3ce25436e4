/*
 * Runs the consent sequence against PrimaryConsent and turns a failed step into popup state.
 * Gathering asks for a consent update first, then goes on to the form unless the update failed or
 * ads can already be requested. The game's completion is wrapped once by finish(), and both the
 * early exit and the form step end in that wrapper. Callbacks hold a weak reference to the cell
 * self_, which the destructor nulls, so a late answer finds no controller and stops.
 */
#include "platform/sdk/ConsentController.h"

namespace rr::sdk {

ConsentController::ConsentController(PrimaryConsent& consent, ConsentControllerSettings initial)
    : settings(std::move(initial)), consent_(consent), self_(std::make_shared<ConsentController*>(this)) {}

ConsentController::~ConsentController() {
    *self_ = nullptr;
}

void ConsentController::onSceneStart() {
    setPopup(false, popup_.text);
}

void ConsentController::gatherConsent(Completion onComplete) {
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = settings.tagForUnderAgeOfConsent;
    parameters.debugSettings = {settings.debugGeography, settings.testDeviceIds};
    auto done = finish(std::move(onComplete));
    consent_.requestConsentInfoUpdate(parameters,
                                      [weak = std::weak_ptr(self_), done](std::optional<FormError> error) {
                                          auto self = weak.lock();
                                          if (!self || !*self) return;
                                          if (error || (*self)->consent_.canRequestAds()) {
                                              done(error);
                                              return;
                                          }
                                          (*self)->consent_.loadAndShowConsentFormIfRequired(done);
                                      });
}

void ConsentController::showPrivacyOptionsForm(Completion onComplete) {
    consent_.showPrivacyOptionsForm(finish(std::move(onComplete)));
}

PrimaryConsent::Completion ConsentController::finish(Completion onComplete) {
    return [weak = std::weak_ptr(self_), onComplete = std::move(onComplete)](std::optional<FormError> error) {
        // Locking keeps the cell alive, though not the controller, so the second test of *self
        // below reads null rather than freed memory if onComplete deletes the controller.
        auto self = weak.lock();
        if (!self || !*self) return;
        std::optional<std::string> message;
        if (error) message = error->message;
        if (onComplete) onComplete(message);
        // The game's completion may have destroyed the controller.
        if (*self && message && !message->empty()) (*self)->setPopup(true, *message);
    };
}

void ConsentController::setPopup(bool visible, std::string text) {
    popup_ = {visible, std::move(text)};
    if (onErrorPopup) onErrorPopup(popup_);
}

}  // namespace rr::sdk
