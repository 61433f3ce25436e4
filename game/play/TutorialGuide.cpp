/*
 * Runs the tutorial tips as a small state machine over one index, current_, where -1 means no tip.
 * Each update() first tracks how long the player has kept the present form, then ends the running
 * tip if it has a reason to, then picks a new one if none is up. fits() says whether a tip suits
 * the moment and done() whether the player has followed it. apply() comes last and makes the
 * panels match the index, so the other steps never touch the panels' active state themselves.
 */
#include "game/play/TutorialGuide.h"

#include <glm/geometric.hpp>

#include "game/play/GamePlayManager.h"
#include "game/play/LevelTable.h"
#include "game/state/GameConstants.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/vehicles/VehicleControllerSettings.h"

namespace rr {

namespace {
using G = GameConstants;

// The order in which tips that fit at once are chosen: what the player needs now first.
constexpr int kPriority[] = {TutorialGuide::Water, TutorialGuide::Steer, TutorialGuide::Arrow, TutorialGuide::Forms};

const std::string& keyOf(int tip) {
    const std::string* keys[] = {&G::tutorial1, &G::tutorial2, &G::tutorial3, &G::tutorial4};
    return *keys[tip];
}

// An unset reference counts as hidden, and so does an object whose parent is hidden.
bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

void TutorialGuide::reflect(Reflect<TutorialGuide>& r) {
    r.field("gpm", &TutorialGuide::gpm)
        .field("steerHint", &TutorialGuide::steerHint)
        .field("steerHints", &TutorialGuide::steerHints)
        .field("showSeconds", &TutorialGuide::showSeconds)
        .field("formTipAfter", &TutorialGuide::formTipAfter)
        .field("metresToLearn", &TutorialGuide::metresToLearn);
}

bool TutorialGuide::dismissed(int tip) const { return engine().prefs().getInt(keyOf(tip), 0) == 1; }

bool TutorialGuide::fits(int tip) const {
    const bool hose = shown(gpm->hoseControls);
    switch (tip) {
        case Water: return hose && !G::isWaterOn;
        case Steer: return !hose && shown(gpm->fireTruckControls);
        case Arrow: return !hose;
        // The time in one form restarts at every change, so a player who keeps switching does not
        // get this tip.
        case Forms: return !hose && inForm_ >= formTipAfter && switchesForms(G::activeLevel);
    }
    return false;
}

bool TutorialGuide::done(int tip) const {
    switch (tip) {
        case Water: return G::isWaterOn;
        case Forms: return switched_;
        case Steer:
        // A straight line from where the tip came up, not the path travelled: driving a loop back
        // to the start does not count.
        case Arrow: return glm::distance(gpm->player->transform().position(), startedAt_) >= metresToLearn;
    }
    return false;
}

void TutorialGuide::show(int tip) {
    current_ = tip;
    shownFor_ = 0;
    // Forgets form changes from before the tip, the first frame's included; otherwise the forms
    // tip would count as followed at once.
    switched_ = false;
    // Set when the tip appears, however it ends, so each tip comes up at most once in the life of
    // this component.
    seen_[tip] = true;
    startedAt_ = gpm->player->transform().position();
}

void TutorialGuide::apply() {
    // A panel's position in the list is its Tip value, so the two orders must agree. With current_
    // at -1 no position matches and every panel is hidden.
    for (int tip = 0; tip < static_cast<int>(gpm->tutorialPanel.size()); ++tip) {
        GameObject& panel = *gpm->tutorialPanel[tip];
        if (panel.activeSelf() != (tip == current_)) panel.setActive(tip == current_);
    }
}

// Brings the panels in line at once, without waiting for the first update.
void TutorialGuide::onEnable() { apply(); }

void TutorialGuide::update() {
    const float dt = engine().time().deltaTime();
    const GameObject* form = gpm->player.get();
    // form_ begins as null, so the first frame with a player counts as a change and starts the
    // time in form at zero.
    if (form != form_) {
        form_ = form;
        inForm_ = 0;
        switched_ = true;
    } else {
        inForm_ += dt;
    }
    if (current_ >= 0) {
        shownFor_ += dt;
        if (dismissed(current_)) {
            current_ = -1;  // its OK button
        } else if (done(current_)) {
            gpm->hideTutorial(current_);
            current_ = -1;
        } else if (shownFor_ >= showSeconds || !fits(current_)) {
            current_ = -1;
        }
    }
    // Not an else of the block above: a tip that has just ended can be followed by the next one in
    // the same frame.
    if (current_ < 0)
        for (int tip : kPriority)
            if (!seen_[tip] && !dismissed(tip) && fits(tip)) {
                show(tip);
                break;
            }
    // The steering tip speaks of the scheme in use, even one picked while it is up.
    if (current_ == Steer && steerHint && steerHints.size() == 3) {
        const VehicleControllerSettings& v = VehicleControllerSettings::shared();
        // Tilting wins if both settings are on. The list must hold its three texts in the order
        // buttons, wheel, tilting.
        steerHint->text = steerHints[v.useTiltSteering ? 2 : v.useSteeringWheel ? 1 : 0];
    }
    apply();
}

}  // namespace rr
