#pragma once
// The privacy policy panel. Its scene start accepts the policy on the player's behalf, unless the
// player has declined it; the panel can be reopened, accepted or declined, and each answer the
// player gives reaches the ad facade and the store. It tells the main menu, through
// GameConstants::policyPanelOn, whether the back key may ask to quit.

#include <string>

#include "platform/engine/Component.h"

namespace rr {

class GameObject;

class PrivacyPolicy : public Component {
public:
    static void reflect(Reflect<PrivacyPolicy>& r);

    Ref<GameObject> privacyPanel;
    std::string privacyLink;

    void start() override;

    void acceptPolicy();
    void declinePolicy();
    void togglePrivacyPanel(bool val);
    void visitWebsite();
};

}  // namespace rr
