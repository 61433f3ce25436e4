#pragma once
// The level screen: ten level buttons on three pages, a lock icon on every closed level, and the
// way into the gameplay scene, which loads a little after an open level is picked while a
// medium-rectangle ad is on screen. Levels 1 to the stored "unlockedLevels" are open.

#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class AudioSource;
class GameObject;

class LevelSelection : public Component {
public:
    static void reflect(Reflect<LevelSelection>& r);

    Ref<AudioSource> btnSound;
    std::vector<Ref<GameObject>> locks;  // lock icon of each level button; element 0 is level 1
    Ref<GameObject> firstLevels, secondLevels, thirdLevels;  // the three pages
    Ref<GameObject> loading;
    Ref<GameObject> levelLockedPanel;
    Ref<GameObject> selectBtn;  // hidden when the screen opens

    void start() override;
    void update() override;

    void checkLevelsAreLocked();
    void nextLevels();
    void prevLevel();
    void selectLevel(int num);
    // True when the level is open; a closed one shows the locked panel.
    bool checkIfLocked(int leveltoCheck);
    void toggleLockPanel(bool val);
    void toGamePlay();
    void gameplay();
    void toVehicleSelection();
    void toMainMenu();

private:
    int unlockedLevels() const;
    void showPage();

    int activeLevelScreen = 1;
    bool btnPressed = false;
};

}  // namespace rr
