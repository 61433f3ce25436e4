#pragma once
// The countdown of a level: starts with the level's time when the scene starts, counts down in
// game time, shows minutes and seconds, and marks the level lost at one second left.

#include <string>
#include <utility>

#include "platform/components/TextMemo.h"
#include "platform/engine/Component.h"

namespace rr {

class Text;

class Timer : public Component {
public:
    static void reflect(Reflect<Timer>& r);

    float timeLeft = 300;
    bool stop = false;  // the countdown has ended: no more steps or repaints
    float minutes = 0;
    float seconds = 0;
    Ref<Text> text;

    void start() override;
    void update() override;
    void startTimer(float from);
    // The countdown has come down to the second at which the level is lost.
    bool timeUp() const { return timeLeft <= kLostAt; }
    static constexpr float kLostAt = 1.0f;

    // The read-out "m:ss" of whole minutes and seconds, each rounded to the nearest whole number.
    static std::string readOut(float minutes, float seconds);

private:
    void step();
    void show();
    Routine repaint();

    TextMemo<std::pair<long, long>> readOut_;  // of the whole minutes and seconds shown
};

}  // namespace rr
