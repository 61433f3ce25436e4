#include "game/play/DoneSceneFadeInOut.h"

#include <algorithm>
#include <cmath>

#include "platform/components/Image.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
// Below this the screen counts as clear and the image is switched off.
constexpr float kClearAlpha = 0.05f;
}  // namespace

void DoneSceneFadeInOut::reflect(Reflect<DoneSceneFadeInOut>& r) {
    r.field("fadeSpeed", &DoneSceneFadeInOut::fadeSpeed)
        .field("fadeSpeed2", &DoneSceneFadeInOut::fadeSpeed2)
        .field("image", &DoneSceneFadeInOut::image)
        .field("toggleFade", &DoneSceneFadeInOut::toggleFade);
}

void DoneSceneFadeInOut::awake() { image->color.a = 0; }

void DoneSceneFadeInOut::update() {
    if (!toggleFade) {
        image->setEnabled(true);
        blendTowards(1);
        return;
    }
    image->gameObject().setActive(true);
    blendTowards(0);
    if (image->color.a <= kClearAlpha) {
        image->color = Color{0, 0, 0, 0};
        image->setEnabled(false);
    }
}

void DoneSceneFadeInOut::blendTowards(float alpha) {
    // A share of the way per frame: the nearer the goal, the smaller the step.
    const float t = std::clamp(fadeSpeed * engine().time().deltaTime() * fadeSpeed2, 0.0f, 1.0f);
    Color& c = image->color;
    c = Color{std::lerp(c.r, 0.0f, t), std::lerp(c.g, 0.0f, t), std::lerp(c.b, 0.0f, t), std::lerp(c.a, alpha, t)};
}

}  // namespace rr
