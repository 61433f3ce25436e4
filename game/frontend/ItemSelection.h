#pragma once
// What the item selection screens share (characters, ambulances, flying vehicles): items browsed
// with next and previous, wrapping round at both ends, a lock icon, select and buy buttons, and
// the way on with the item on show as the player's pick. Each screen shows an item its own way.

#include <string>
#include <vector>

#include "platform/components/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"

namespace rr {

class ItemSelection : public Component {
public:
    Ref<AudioSource> btnSound;
    Ref<GameObject> loading;
    std::vector<Ref<GameObject>> characters;  // item k at element k-1
    Ref<GameObject> lockImg;
    Ref<GameObject> selectBtn, unlockBtn;
    Ref<GameObject> completionPanel;
    int currentCharacter = 0;  // the item on show; browsing starts after the scene's value

    void start() override;
    std::string validate() const override;

    void nextCar();
    void prevCar();
    void toggleCompletionPanel(bool val);
    void toLevelSelection();
    void toMainMenu();

protected:
    int itemCount() const { return static_cast<int>(characters.size()); }
    // Shows item `currentCharacter`, 1 to the number of items.
    virtual void showItem() = 0;
    // The look of an item the player may pick, or of a locked one.
    void setOpenLook(bool open);
    void playClick() { btnSound->play(); }

    // Fields and operations of this class, for the reflection of the screen class T.
    template <class T>
    static void reflectShared(Reflect<T>& r);
    // A member of a base class as a member of the screen class T, as the reflection tables want.
    template <class T, class V, class Base>
    static V T::*of(V Base::*member) {
        return member;
    }
};

template <class T>
void ItemSelection::reflectShared(Reflect<T>& r) {
    r.field("btnSound", of<T>(&ItemSelection::btnSound))
        .field("loading", of<T>(&ItemSelection::loading))
        .field("characters", of<T>(&ItemSelection::characters))
        .field("lockImg", of<T>(&ItemSelection::lockImg))
        .field("selectBtn", of<T>(&ItemSelection::selectBtn))
        .field("unlockBtn", of<T>(&ItemSelection::unlockBtn))
        .field("completionPanel", of<T>(&ItemSelection::completionPanel))
        .field("currentCharacter", of<T>(&ItemSelection::currentCharacter))
        .op("nextCar", &T::nextCar)
        .op("prevCar", &T::prevCar)
        .template op<bool>("toggleCompletionPanel", &T::toggleCompletionPanel)
        .op("toLevelSelection", &T::toLevelSelection)
        .op("toMainMenu", &T::toMainMenu);
}

}  // namespace rr
