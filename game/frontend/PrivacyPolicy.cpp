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

namespace {
// "privacy" is 1 once the policy is accepted, 0 once the user declined it.
void storeAnswer(PreferenceStore& prefs, bool accepted) {
    prefs.setInt(GameConstants::privacy, accepted ? 1 : 0);
    prefs.save();
}
}  // namespace

void PrivacyPolicy::start() {
    // Accepted on the user's behalf, unless the user declined it, in this run or an earlier one:
    // a decline is never overwritten by an acceptance nobody gave.
    PreferenceStore& prefs = engine().prefs();
    const bool declined = prefs.getInt(GameConstants::privacy, 1) == 0;
    privacyPanel->setActive(false);
    GameConstants::policyPanelOn = true;
    WyxAdHandler::initializeSDK(!declined);
    if (!declined) storeAnswer(prefs, true);
}

void PrivacyPolicy::acceptPolicy() {
    privacyPanel->setActive(false);
    GameConstants::policyPanelOn = true;
    WyxAdHandler::passUsersAnswer(true);
    storeAnswer(engine().prefs(), true);
}

void PrivacyPolicy::declinePolicy() {
    // The back key stays off until the panel is closed or the policy accepted.
    privacyPanel->setActive(false);
    WyxAdHandler::passUsersAnswer(false);
    storeAnswer(engine().prefs(), false);
}

void PrivacyPolicy::togglePrivacyPanel(bool val) {
    privacyPanel->setActive(val);
    GameConstants::policyPanelOn = !val;
}

void PrivacyPolicy::visitWebsite() { engine().openUrl(privacyLink); }

}  // namespace rr
