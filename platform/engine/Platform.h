#pragma once
// Services of the device the game runs on. The headless implementation records what was asked,
// so tests and the simulator can check it.

#include <string>
#include <vector>

namespace rr {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, AutoRotation };

class Platform {
public:
    virtual ~Platform() = default;
    // Opens an http or https address (its scheme in any case) in the browser; anything else is
    // refused (false). Engine::openUrl is the game's way in: it logs a refusal.
    virtual bool openUrl(const std::string& url) = 0;
    virtual void vibrate() = 0;
    virtual void setOrientation(ScreenOrientation orientation) = 0;
    virtual bool isOnline() const = 0;
    // A simulated device (headless, the desktop window, the web page) takes the connectivity
    // that the ad networks' settings give it at launch; a real device would keep its own.
    virtual void setSimulatedOnline(bool /*online*/) {}

    static bool isWebAddress(const std::string& url);
};

class HeadlessPlatform : public Platform {
public:
    bool openUrl(const std::string& url) override;
    void vibrate() override { ++vibrations; }
    void setOrientation(ScreenOrientation o) override { orientation = o; }
    bool isOnline() const override { return online; }
    void setSimulatedOnline(bool o) override { online = o; }

    std::vector<std::string> openedUrls;
    int vibrations = 0;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool online = true;
};

}  // namespace rr
