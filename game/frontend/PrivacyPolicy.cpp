#include "game/frontend/PrivacyPolicy.h"

#include "game/ads/WyxAdHandler.h"
#include "game/state/GameConstants.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace rr {

void PrivacyPolicy::reflect(Reflect<PrivacyPolicy>& r) {
    r.field("privacyPanel", &PrivacyPolicy::privacyPanel)
        .field("privacyLink", &PrivacyPolicy::privacyLink)
        .op("acceptPolicy", &PrivacyPolicy::acceptPolicy)
        .op("declinePolicy", &PrivacyPolicy::declinePolicy)
        .op("togglePrivacyPanel", &PrivacyPolicy::togglePrivacyPanel)
        .op("visitWebsite", &PrivacyPolicy::visitWebsite);
}

void PrivacyPolicy::start() { acceptPolicy(); }

void PrivacyPolicy::acceptPolicy() {
    privacyPanel->setActive(false);
    GameConstants::policyPanelOn = true;
    // Only the first consent of a run reaches the ad networks and analytics.
    WyxAdHandler::initializeSDK(true);
    PreferenceStore& prefs = engine().prefs();
    prefs.setInt(GameConstants::privacy, 1);
    prefs.save();
}

void PrivacyPolicy::declinePolicy() {
    // The back key stays off until the panel is closed or the policy accepted.
    privacyPanel->setActive(false);
    WyxAdHandler::initializeSDK(false);
}

void PrivacyPolicy::togglePrivacyPanel(bool val) {
    privacyPanel->setActive(val);
    GameConstants::policyPanelOn = !val;
}

void PrivacyPolicy::visitWebsite() { engine().openUrl(privacyLink); }

}  // namespace rr
