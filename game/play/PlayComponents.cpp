/*
 * Ties each component class of a level to a text name in the type registry. The calls do not
 * depend on one another here; each one needs the full class definition, which is why every
 * component's header is included above.
 */
#include "game/play/PlayComponents.h"

#include "game/play/CountdownPulse.h"
#include "game/play/CutScenes.h"
#include "game/play/DialogScript.h"
#include "game/play/DoneSceneFadeInOut.h"
#include "game/play/FailReason.h"
#include "game/play/FormButtons.h"
#include "game/play/GamePlayManager.h"
#include "game/play/HudCover.h"
#include "game/play/LevelManager.h"
#include "game/play/LoadPlayer.h"
#include "game/play/ObjectiveCounter.h"
#include "game/play/RobotHearts.h"
#include "game/play/Timer.h"
#include "game/play/TutorialGuide.h"
#include "game/play/UserHealth.h"
#include "game/play/WinCardButtons.h"
#include "platform/engine/Reflection.h"

namespace rr {

void registerPlayComponents(TypeRegistry& types) {
    // The template argument picks the class and the string is separate from it, so the compiler
    // does not notice a misspelt or swapped name. Keep each string equal to its class name, and
    // give a new component both its include and its line here.
    types.add<GamePlayManager>("GamePlayManager");
    types.add<UserHealth>("UserHealth");
    types.add<LoadPlayer>("LoadPlayer");
    types.add<LevelManager>("LevelManager");
    types.add<Timer>("Timer");
    types.add<DialogScript>("DialogScript");
    types.add<CutScenes>("CutScenes");
    types.add<DoneSceneFadeInOut>("DoneSceneFadeInOut");
    types.add<CountdownPulse>("CountdownPulse");
    types.add<ObjectiveCounter>("ObjectiveCounter");
    types.add<TutorialGuide>("TutorialGuide");
    types.add<HudCover>("HudCover");
    types.add<RobotHearts>("RobotHearts");
    types.add<FailReason>("FailReason");
    types.add<WinCardButtons>("WinCardButtons");
    types.add<FormButtons>("FormButtons");
}

}  // namespace rr
