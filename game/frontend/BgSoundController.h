#pragma once
// Keeps one background-music object alive across every scene load: the first one stays, and
// copies brought in by later loads of its scene remove themselves, so the music never restarts.

#include "platform/engine/Component.h"

namespace rr {

class BgSoundController : public Component {
public:
    static void reflect(Reflect<BgSoundController>& r);

    // The live instance; empty before the first one is created.
    static BgSoundController* Instance();

    void awake() override;
    void onDestroy() override;

private:
    static Ref<BgSoundController> instance;
};

}  // namespace rr
