#pragma once
// The back key (Escape, the phone's back button, the gamepad's B and Back) taps the button on
// this object while it is shown: a screen's Back, a popup's Close or No. Of every shown back
// key, the one drawn on top (the last in the hierarchy's order, as the widgets are drawn) takes
// each press, so the topmost popup closes before the screen under it goes back; the
// components' own updates hear the key only when none took it. On an object without a button
// it takes the press and does nothing (a loading overlay, where there is no way back).

#include "platform/engine/Component.h"
#include "platform/engine/EngineModule.h"

namespace rr {

class Engine;

class BackKey : public Component {
public:
    static void reflect(Reflect<BackKey>& r);

    // The shown, enabled back key on top of the screen, if any.
    static BackKey* topmost(const Engine& engine);
    // What a press of the back key does here.
    void press();
};

// Hands each release of the back key to the topmost back key, before the updates.
class BackKeyModule final : public EngineModule {
public:
    explicit BackKeyModule(Engine& engine) : engine_(engine) {}
    void beforeUpdates() override;

private:
    Engine& engine_;
};

}  // namespace rr
