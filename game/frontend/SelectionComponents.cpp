/*
 * Adds the screen components to the type registry, each under a string equal to its class name.
 * The full headers are needed because add takes the component type as a template argument, so a
 * new component needs both an include and a line here.
 */
#include "game/frontend/SelectionComponents.h"

#include "game/frontend/AmbSelection.h"
#include "game/frontend/BuyConfirm.h"
#include "game/frontend/CashReadOut.h"
#include "game/frontend/CharacterSelection.h"
#include "game/frontend/HeliSelection.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/LoadingBar.h"
#include "game/frontend/ModeSelection.h"
#include "game/frontend/SelectVehicle.h"
#include "game/frontend/SelectionCaption.h"
#include "game/frontend/Settings.h"
#include "game/frontend/VehicleSelection.h"
#include "platform/engine/Reflection.h"

namespace rr {

void registerSelectionComponents(TypeRegistry& types) {
    types.add<ModeSelection>("ModeSelection");
    types.add<LevelSelection>("LevelSelection");
    // ItemSelection itself is not listed: its showItem is pure virtual, so no object of it can be
    // created.
    types.add<CharacterSelection>("CharacterSelection");
    types.add<AmbSelection>("AmbSelection");
    types.add<HeliSelection>("HeliSelection");
    types.add<VehicleSelection>("VehicleSelection");
    types.add<SelectVehicle>("SelectVehicle");
    types.add<Settings>("Settings");
    types.add<CashReadOut>("CashReadOut");
    types.add<SelectionCaption>("SelectionCaption");
    types.add<LoadingBar>("LoadingBar");
    types.add<BuyConfirm>("BuyConfirm");
}

}  // namespace rr
