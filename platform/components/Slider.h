#pragma once
// A slider of the screen: a value from 0 to 1 that a finger sets by where it lands and drags
// along the slider's box (the window's input does this). `fill`, the slider's image, shows the
// value filled from the left, and `handle`, a child with a RectTransform, sits at it. Each change
// runs the bound operation of `target` with the new value, as a button runs its own.

#include <string>

#include "platform/engine/Component.h"

namespace rr {

class Image;
class RectTransform;

class Slider : public Component {
public:
    static void reflect(Reflect<Slider>& r);

    Ref<Component> target;
    std::string operation;  // takes a float
    Ref<Image> fill;
    Ref<RectTransform> handle;
    float value = 1;

    void start() override { show(value); }
    // Clamps to 0 to 1, shows it and, when it changed, runs the operation.
    void setValue(float v);
    // Takes and shows the value without running the operation: a screen showing what is saved.
    void show(float v);
    std::string validate() const override;
};

}  // namespace rr
