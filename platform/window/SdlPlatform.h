#pragma once
// The desktop device: web addresses open in the system's browser through SDL.

#include "platform/engine/Platform.h"

namespace rr::window {

class SdlPlatform : public Platform {
public:
    bool openUrl(const std::string& url) override;
    void vibrate() override {}
    void setOrientation(ScreenOrientation) override {}  // the window is landscape already
    bool isOnline() const override { return true; }
};

}  // namespace rr::window
