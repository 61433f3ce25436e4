#pragma once
// The full-screen fade: every frame it blends its image towards opaque black or, once
// toggleFade is set, towards transparent, switching the image off when the screen is clear.

#include "platform/engine/Component.h"

namespace rr {

class Image;

class DoneSceneFadeInOut : public Component {
public:
    static void reflect(Reflect<DoneSceneFadeInOut>& r);

    float fadeSpeed = 4.0f;   // set by each fade request
    float fadeSpeed2 = 0.01f;  // the scene's factor on every request's speed
    Ref<Image> image;
    bool toggleFade = false;  // true: clear the screen; false: darken it

    void awake() override;
    void update() override;

private:
    void blendTowards(float alpha);
};

}  // namespace rr
