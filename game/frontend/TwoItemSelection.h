#pragma once
// The two-item selection screens (ambulance, flying vehicle): item 1 is free, item 2 is open only
// while a stored flag holds 1. Each screen names its flag key.

#include <string>

#include "game/frontend/ItemSelection.h"

namespace rr {

class TwoItemSelection : public ItemSelection {
public:
    Ref<GameObject> confirmationPanel;

    std::string validate() const override;

    void unlockCharacter();
    void toggleConfirmationPanel(bool val);
    void toGameplay();

protected:
    // The preference key whose value 1 opens item 2.
    virtual const std::string& flagKey() const = 0;
    void showItem() override;

    template <class T>
    static void reflectShared(Reflect<T>& r);
};

template <class T>
void TwoItemSelection::reflectShared(Reflect<T>& r) {
    ItemSelection::reflectShared(r);
    r.field("confirmationPanel", of<T>(&TwoItemSelection::confirmationPanel))
        .op("unlockCharacter", &T::unlockCharacter)
        .template op<bool>("toggleConfirmationPanel", &T::toggleConfirmationPanel)
        .op("toGameplay", &T::toGameplay);
}

}  // namespace rr
