/*
 * Opens the panel, waits, plays the shrink, and only then switches the panel off and gives the
 * play controls back. Both openings end in the same chain of delayed calls, scaleDown and then
 * hideDialog; a briefing takes 4.5 + 1.2 = 5.7 seconds and an instruction 3.5 + 1.2 = 4.7.
 */
#include "game/play/DialogScript.h"

#include "game/play/GamePlayManager.h"
#include "game/play/LevelTable.h"
#include "game/play/Required.h"
#include "game/state/GameConstants.h"
#include "platform/components/Animator.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
constexpr float kBriefingSeconds = 4.5f;
constexpr float kInstructionSeconds = 3.5f;
constexpr float kShrinkSeconds = 1.2f;
}  // namespace

void DialogScript::reflect(Reflect<DialogScript>& r) {
    r.field("dialogText", &DialogScript::dialogText)
        .field("gpm", &DialogScript::gpm)
        .op("scaleUp", &DialogScript::scaleUp)
        .op("scaleDown", &DialogScript::scaleDown)
        .op("hideDialog", &DialogScript::hideDialog);
}

void DialogScript::awake() {
    gpm->mainCanvas->setActive(false);
    // With no entry for the level, the text already on the panel stays.
    if (const LevelInfo* level = levelInfo(GameConstants::activeLevel)) dialogText->text = level->briefing;
    invoke("scaleDown", kBriefingSeconds);
}

void DialogScript::scaleUp(const std::string& textToDisplay) {
    gpm->mainCanvas->setActive(false);
    gameObject().setActive(true);
    dialogText->text = textToDisplay;
    requiredInChildren<Animator>(gameObject()).setBool("complete", false);
    invoke("scaleDown", kInstructionSeconds);
}

void DialogScript::scaleDown() {
    requiredInChildren<Animator>(gameObject()).setBool("complete", true);
    // The object stays active for this wait, since switching it off at once would cut the shrink
    // short.
    invoke("hideDialog", kShrinkSeconds);
}

void DialogScript::hideDialog() {
    gameObject().setActive(false);
    gpm->mainCanvas->setActive(true);
}

}  // namespace rr
