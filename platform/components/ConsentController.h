#pragma once
// The primary ad network's ready-made consent component, as placed in a scene: it gathers the
// user's consent, reopens the privacy options form, and shows its error popup (a panel with a
// text label) when either ends with an error.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/sdk/ConsentController.h"

namespace rr {

class GameObject;
class Text;

class ConsentController : public Component {
public:
    static void reflect(Reflect<ConsentController>& r);

    bool canRequestAds() const;
    sdk::ConsentStatus consentStatus() const;
    void gatherConsent(sdk::ConsentController::Completion onComplete);
    void showPrivacyOptionsForm(sdk::ConsentController::Completion onComplete);

    Ref<GameObject> errorPopup;
    Ref<Text> errorText;
    std::vector<std::string> testDeviceIds;

    void awake() override;
    void start() override;

private:
    std::unique_ptr<sdk::ConsentController> controller_;
};

}  // namespace rr
