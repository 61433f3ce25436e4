#pragma once
// The hose rig that an emergency site shows when the player arrives: it swaps the driving view
// and controls of the player's form for the hose view and controls, shows the water jets while
// the water is switched on, and turns the stick into the hose's aim at every physics step: the
// fire truck turns its nozzle, the robot moves its aim point within limits.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class GamePlayManager;

class HoseController : public Component {
public:
    static void reflect(Reflect<HoseController>& r);

    Ref<GamePlayManager> gpm;  // the scene's value serves showHose at creation, then it is looked up
    Ref<GameObject> fireTruck;  // hose view of the fire truck
    Ref<GameObject> robot;      // hose view of the robot
    Ref<GameObject> waterHose;  // the nozzle the truck turns
    Ref<GameObject> robotHose;  // the aim point the robot moves
    // The machine in the truck's view: `flyingModel`, when set, stands in for `truckModel` while
    // the player arrives as the flying truck, so the view shows the machine that came.
    Ref<GameObject> truckModel;
    Ref<GameObject> flyingModel;
    float smoothAmount = 0.01f;  // nozzle degrees per unit of stick per second
    float a = 0, b = 0;          // limits of the robot aim point's local x
    float c = 0, d = 1;          // limits of its local y
    bool isRobot = false;        // the form at the last showHose: a later switch keeps the mode
    std::vector<Ref<GameObject>> water;  // the jets
    // Once this many targets are down (0: never), the rig hands the vehicle back to the player,
    // who has somewhere else to go, with this message.
    int returnAfter = 0;
    std::string returnMessage;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    std::string validate() const override;

    void showHose();

    // Limits an Euler angle read in [0, 360) to [from, to] degrees around 0 (from may be negative).
    static float ClampAngle(float angle, float from, float to);
    // The robot's sideways aim factor: its stick runs the other way in most levels.
    static float robotAimFactor(int level);

private:
    void aimRobot(float mouseX, float mouseY, float dt);
    void aimTruck(float mouseX, float mouseY, float dt);
    void handBack();

    bool handedBack_ = false;
};

}  // namespace rr
