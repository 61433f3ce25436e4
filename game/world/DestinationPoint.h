#pragma once
// Turns a place or an object of a level into a mission rule; the object's tag picks the rules:
//   "Start"     the player arrives at an emergency: the vehicle stops, the screen fades and the
//               hose rig of `nextDestination` takes over 1.3 s later;
//   "fire"      the same arrival, into the closing scene, which completes the level;
//   "stretcher" the same arrival, into the stretcher scene with its walkers;
//   "Water"     entering it loses the level; "civil" touching it loses it with the civilian panel;
//   "Player"    the player's own vehicle: each "Enemy" it hits while airborne counts a hit;
// and on any object with a particle system, its emission burns down while its particles meet
// "fire" objects. "last", "fire" and "Start" destinations also take over the direction arrows
// when they first appear. The scene steps of the missions are named operations
// for the level's animation events and buttons.

#include "platform/engine/Component.h"

namespace rr {

class GamePlayManager;
class RigidBody;

class DestinationPoint : public Component {
public:
    static void reflect(Reflect<DestinationPoint>& r);

    // The tag of a destination whose arrival opens the stretcher scene.
    static constexpr const char* kStretcherTag = "stretcher";

    Ref<GamePlayManager> gpm;
    Ref<GameObject> nextDestination;  // what this stage shows when it is done
    Ref<GameObject> objHide;          // hidden when the stretcher scene starts
    float smoothSpeed = 0.01f;        // emission lost per second of contact with a fire
    bool oneTimeCheck = false;        // level completion already asked for
    bool twoTimeCheck = false;        // the player's arrival has been handled
    float rate = 5;                   // the emission rate this component last set
    bool truckControlsShown = false;  // the Go button has brought out the fire truck's controls

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(Collision& collision) override;
    void onParticleCollision(GameObject& other) override;

    void startFade();
    void showEmergency();
    void fireScene();
    void startStretcherScene();
    void startWalk();
    void starHeliWalk();
    void returnToGame();
    void startLastScene();
    void Complete();
    void Complete2();
    void Fail();
    void test();

private:
    void arrive(RigidBody& vehicle, void (DestinationPoint::*fade)(), const char* scene);
    void fadeInShort();
    void walk(const Ref<GameObject>& first, const Ref<GameObject>& second);
};

}  // namespace rr
