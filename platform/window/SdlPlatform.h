#pragma once
// The desktop device: web addresses open in the system's browser through SDL. Its connectivity
// is the simulated one the ad networks' settings give it (online unless they say otherwise).

#include "platform/engine/Platform.h"

namespace rr::window {

class SdlPlatform : public Platform {
public:
    bool openUrl(const std::string& url) override;
    void vibrate() override {}
    void setOrientation(ScreenOrientation) override {}  // the window is landscape already
    bool isOnline() const override { return online_; }
    void setSimulatedOnline(bool online) override { online_ = online; }

private:
    bool online_ = true;
};

}  // namespace rr::window
