/*
 * Counts a level's time down and raises the shared isLevelFail flag near its end. start() picks
 * the time from the level table and hands it to startTimer(), which takes a first step and
 * launches the repaint routine; after that update() takes one step a frame. The stop flag ties the
 * two together: once it is set, steps return at once and the routine leaves its loop.
 */
#include "game/play/Timer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/play/LevelTable.h"
#include "game/state/GameConstants.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
constexpr float kRepaintSeconds = 0.2f;
}  // namespace

void Timer::reflect(Reflect<Timer>& r) {
    r.field("timeLeft", &Timer::timeLeft)
        .field("stop", &Timer::stop)
        .field("minutes", &Timer::minutes)
        .field("seconds", &Timer::seconds)
        .field("text", &Timer::text)
        .op("startTimer", &Timer::startTimer);
}

namespace {
// Halves round away from zero, as the read-out's format does.
long wholeOf(float value) { return static_cast<long>(std::round(value)); }
}  // namespace

std::string Timer::readOut(float minutes, float seconds) {
    return fmt::format("{}:{:02}", wholeOf(minutes), wholeOf(seconds));
}

void Timer::show() {
    // The rounded values serve as the key, because they are exactly what the text prints.
    const std::pair<long, long> shown{wholeOf(minutes), wholeOf(seconds)};
    text->text = readOut_.of(shown, [&] { return readOut(minutes, seconds); });
}

void Timer::start() {
    const LevelInfo* level = levelInfo(GameConstants::activeLevel);
    startTimer(level ? level->countdownSeconds : kDefaultCountdownSeconds);
}

void Timer::update() { step(); }

void Timer::startTimer(float from) {
    // Cleared before step() and repaint(), since both do nothing while stop is set.
    stop = false;
    timeLeft = from;
    step();
    startRoutine(repaint());
}

void Timer::step() {
    if (stop) return;
    timeLeft -= engine().time().deltaTime();
    // At 125.5 seconds left this gives 2 minutes and 5.5 seconds, shown as "2:06"; at 59.7 the cap
    // below gives 59, shown as "0:59".
    minutes = std::floor(timeLeft / 60);
    // Capped before rounding, so the read-out never shows 60 seconds.
    seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
    // Minutes fall below zero as soon as timeLeft does, because floor rounds down: -0.1 / 60
    // becomes -1. Both parts are then set to zero so the last read-out is "0:00".
    if (minutes < 0) {
        stop = true;
        minutes = 0;
        seconds = 0;
    }
    show();
    // Holds from one second left onward, so the flag is raised again on each step until the
    // countdown stops.
    if (timeUp()) GameConstants::isLevelFail = true;
}

Routine Timer::repaint() {
    while (!stop) {
        show();
        co_await WaitSeconds{kRepaintSeconds};
    }
}

}  // namespace rr
