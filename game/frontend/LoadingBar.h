#pragma once
// The start-up screen's loading bar, filled as the start-up really goes: a little for each step
// the ad manager has taken (the consent information asked for, consent given or not needed, the
// networks asked to start), then, once the start-up screen has its way to the main menu
// scheduled, the rest in step with the time to it. It eases towards that share and never goes
// back, so a form or a slow start holds it still rather than running it full too early.

#include "platform/engine/Component.h"

namespace rr {

class Image;
class Loading;

class LoadingBar : public Component {
public:
    static void reflect(Reflect<LoadingBar>& r);

    Ref<Image> bar;
    Ref<Loading> loading;

    void update() override;

    // The share of the start-up done: the steps before the wait (0 to 0.5), then the wait.
    static float progress(int stepsDone, double waited, double wait);

private:
    double waitStart_ = -1, waitEnd_ = -1;
    float shown_ = 0;
};

}  // namespace rr
