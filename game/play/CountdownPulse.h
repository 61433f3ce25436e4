#pragma once
// The countdown's warning: in the last seconds of the level its read-out pulses, red and a
// little larger once a second, so the player sees time running out without reading the digits.

#include "platform/components/Text.h"
#include "platform/engine/Component.h"

namespace rr {

class Timer;

class CountdownPulse : public Component {
public:
    static void reflect(Reflect<CountdownPulse>& r);

    Ref<Timer> timer;
    Ref<Text> text;  // the read-out the timer writes
    float warnAt = 10;  // seconds left when the pulse starts
    Color warning{0.9f, 0.28f, 0.3f, 1};

    void start() override;
    void update() override;

private:
    Color calm_;
    int calmSize_ = 0;
};

}  // namespace rr
