/*
 * Decides each frame whether a mission button's stage has come. stageHolds() checks the conditions
 * against the scene and the play manager, and update() times how long they have held without a
 * break. Once the delay is reached, it shows the button or, in automatic mode, calls the button's
 * operation itself.
 */
#include "game/world/StageButton.h"

#include <glm/geometric.hpp>

#include <iterator>

#include "game/play/GamePlayManager.h"
#include "platform/components/Button.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
bool shown(const Ref<GameObject>& o) { return o->activeInHierarchy(); }

// Runs parallel to kFormOf: the entry at an index names the form at the same index, so both must
// change together.
const char* const kForms[] = {"FireTruck", "FlyingFireTruck", "Robot"};
constexpr PlayerForm kFormOf[] = {PlayerForm::FireTruck, PlayerForm::FlyingFireTruck, PlayerForm::Robot};
}  // namespace

void StageButton::reflect(Reflect<StageButton>& r) {
    r.field("button", &StageButton::button)
        .field("inPlay", &StageButton::inPlay)
        .field("form", &StageButton::form)
        .field("site", &StageButton::site)
        .field("radius", &StageButton::radius)
        .field("whileShown", &StageButton::whileShown)
        .field("whileHidden", &StageButton::whileHidden)
        .field("delay", &StageButton::delay)
        .field("uses", &StageButton::uses)
        .field("automatic", &StageButton::automatic);
}

std::string StageButton::validate() const {
    if (form.empty()) return {};
    for (const char* name : kForms)
        if (form == name) return {};
    return "form \"" + form + "\" is none of FireTruck, FlyingFireTruck, Robot";
}

void StageButton::start() {
    gpm_ = engine().findObjectOfType<GamePlayManager>();
    // Before its stage nothing shows it, not even for a frame.
    button->gameObject().setActive(false);
}

bool StageButton::stageHolds() const {
    if (inPlay && !gpm_->mainCanvas->activeInHierarchy()) return false;
    GameObject* player = gpm_->player.get();
    // Mid-switch the player names the old form, hidden.
    if (!form.empty() && (!player || !player->activeInHierarchy())) return false;
    // Only the entry equal to `form` can fail here: "Robot" compares the player with the robot's
    // object. An empty form matches no entry and so sets no limit.
    for (size_t i = 0; i < std::size(kForms); ++i)
        if (form == kForms[i] && gpm_->partsOf(kFormOf[i]).object.get() != player) return false;
    if (site.get()) {
        if (!player || !player->activeInHierarchy()) return false;
        // Height is dropped, so a player 6 m off in x and 8 m in z counts as 10 m away at any
        // altitude.
        Vec3 apart = player->transform().position() - site->transform().position();
        apart.y = 0;
        if (glm::length(apart) > radius) return false;
    }
    for (const Ref<GameObject>& o : whileShown)
        if (!shown(o)) return false;
    for (const Ref<GameObject>& o : whileHidden)
        if (shown(o)) return false;
    return true;
}

void StageButton::update() {
    // The limit counts the button's own clicks, and 0 uses means no limit.
    const bool holds = (uses == 0 || button->clicks() < uses) && stageHolds();
    // A single frame outside the stage resets the time: with a delay of 2 s, a break after 1.5 s
    // starts the wait from 0.
    heldFor_ = holds ? heldFor_ + engine().time().deltaTime() : 0;
    const bool due = holds && heldFor_ >= delay;
    if (!automatic) {
        button->gameObject().setActive(due);
        return;
    }
    if (!due || ranAutomatically_ || !button->target) return;
    // Set before the call, so an operation that fails is logged once and not tried again on the
    // next frame.
    ranAutomatically_ = true;
    std::string error;
    if (!engine().callOperation(*button->target, button->operation, button->argument, error)) log().error(error);
}

}  // namespace rr
