#pragma once
// The start-up screen. It has no timer of its own: the ad manager tells it whether the primary
// ad network has started, and it then schedules the app-open ad and the way to the main menu.

#include "platform/engine/Component.h"

namespace rr {

class Loading : public Component {
public:
    static void reflect(Reflect<Loading>& r);

    // The primary network is up: app-open ad at 8 s, main menu at 10 s.
    void StartOpenAd();
    // No network to wait for: main menu at 10 s.
    void StartWithoutOpenAd();
    void ShowOpenAd();
    void ChangeScene();
    // Whether the ad manager has told it either of the two.
    bool toldToGoOn() const { return toldToGoOn_; }

private:
    bool toldToGoOn_ = false;
};

}  // namespace rr
