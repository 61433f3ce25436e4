/*
 * Binds the SDK's consent logic to a scene object. awake() builds the controller from the ad
 * module and hooks up the error popup, start() tells it that the scene has begun, and the
 * remaining methods forward to it. Without the ad module there is no controller, and each query
 * falls back to a fixed answer.
 */
#include "platform/components/ConsentController.h"

#include "platform/components/Text.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/SdkModule.h"

namespace rr {

void ConsentController::reflect(Reflect<ConsentController>& r) {
    r.field("errorPopup", &ConsentController::errorPopup)
        .field("errorText", &ConsentController::errorText)
        .field("testDeviceIds", &ConsentController::testDeviceIds);
}

void ConsentController::awake() {
    auto* sdks = engine().module<sdk::SdkModule>();
    if (!sdks) {
        log().error("ConsentController: the game runs without its ad networks");
        return;
    }
    sdk::ConsentControllerSettings settings;
    settings.tagForUnderAgeOfConsent = false;
    settings.debugGeography = sdk::DebugGeography::Disabled;
    settings.testDeviceIds = testDeviceIds;
    controller_ = std::make_unique<sdk::ConsentController>(sdks->primary().consent(), settings);
    // The callback holds a Ref instead of a bare this, so it can test whether the component still
    // exists when an error arrives.
    Ref<ConsentController> self(this);
    controller_->onErrorPopup = [self](const sdk::ConsentErrorPopup& popup) {
        // The popup belongs to the start-up scene's canvas; once that is gone the component
        // lives on without one, and the error is in the game's log alone.
        if (!self || !self->errorPopup || !self->errorText) return;
        self->engine().guarded(self.get(), "error popup", [&] {
            self->errorText->text = popup.text;
            self->errorPopup->setActive(popup.visible);
        });
    };
}

void ConsentController::start() {
    if (controller_) controller_->onSceneStart();
    // Hidden after the controller's scene start, so the popup is closed when start() ends, even if
    // that call opened it.
    errorPopup->setActive(false);
}

// False without a controller, so no ads are requested.
bool ConsentController::canRequestAds() const { return controller_ && controller_->canRequestAds(); }

sdk::ConsentStatus ConsentController::consentStatus() const {
    return controller_ ? controller_->consentStatus() : sdk::ConsentStatus::Unknown;
}

void ConsentController::gatherConsent(sdk::ConsentController::Completion onComplete) {
    // With no controller, onComplete is not called.
    if (controller_) controller_->gatherConsent(std::move(onComplete));
}

void ConsentController::showPrivacyOptionsForm(sdk::ConsentController::Completion onComplete) {
    if (controller_) controller_->showPrivacyOptionsForm(std::move(onComplete));
}

}  // namespace rr
