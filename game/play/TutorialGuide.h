#pragma once
// Shows the gameplay manager's tutorial tips one at a time, the one that fits the player's form
// and the moment: the water tip while the hose is up and dry, the steering tip while the fire
// truck is driven (its text follows the steering scheme in use), the arrow tip as play starts,
// and, on a level that switches forms, the forms tip after a while in one form. A tip stays up
// a few seconds, or until the player does what it teaches, which dismisses it for good as its OK
// button does; a tip that only timed out comes back at its moment in a later level. It sits with
// the tips under the play controls, so nothing shows while they are hidden (the briefing, a cut
// scene, a panel).

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

class GamePlayManager;
class Text;

class TutorialGuide : public Component {
public:
    static void reflect(Reflect<TutorialGuide>& r);

    // The tips, in the order of the manager's panels.
    enum Tip { Steer = 0, Water = 1, Forms = 2, Arrow = 3 };

    Ref<GamePlayManager> gpm;
    Ref<Text> steerHint;                  // the steering tip's text
    std::vector<std::string> steerHints;  // for the buttons, the wheel and tilting
    float showSeconds = 6;
    float formTipAfter = 25;  // seconds in one form before the forms tip
    float metresToLearn = 12;  // how far the player drives or walks to have followed a tip

    void onEnable() override;
    void update() override;

    int shownTip() const { return current_; }

private:
    bool dismissed(int tip) const;
    bool fits(int tip) const;
    bool done(int tip) const;
    void show(int tip);
    void apply();

    int current_ = -1;
    float shownFor_ = 0, inForm_ = 0;
    std::array<bool, 4> seen_{};  // shown in this level
    const GameObject* form_ = nullptr;
    bool switched_ = false;  // the form changed while the forms tip was up
    Vec3 startedAt_{0};
};

}  // namespace rr
