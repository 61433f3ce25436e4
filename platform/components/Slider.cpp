/*
 * Keeps a slider's value, its two visuals and its bound operation in step. setValue goes through
 * show, so both clamp and draw alike, and only setValue goes on to call the target.
 */
#include "platform/components/Slider.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/components/Image.h"
#include "platform/components/RectTransform.h"
#include "platform/engine/Engine.h"

namespace rr {

void Slider::reflect(Reflect<Slider>& r) {
    r.field("target", &Slider::target)
        .field("operation", &Slider::operation)
        .field("fill", &Slider::fill)
        .field("handle", &Slider::handle)
        .field("value", &Slider::value)
        .op("setValue", &Slider::setValue);
}

void Slider::show(float v) {
    value = std::clamp(v, 0.0f, 1.0f);
    if (fill) fill->fillAmount = value;
    if (handle) handle->anchorX = value;
}

void Slider::setValue(float v) {
    const float before = value;
    show(v);
    // The clamped value is compared, so dragging from 1 to 1.3 calls nothing. An inactive slider
    // still takes and shows the new value.
    if (value == before || operation.empty() || !target || !isActiveAndEnabled()) return;
    std::string error;
    // The argument travels as text; a failed call is logged and the slider keeps its value.
    if (!engine().callOperation(*target, operation, fmt::format("{}", value), error)) log().error(error);
}

// A slider with no target or no operation is valid, as it then only shows a value.
std::string Slider::validate() const {
    const Component* t = target.get();
    if (!t || operation.empty()) return {};
    const OpInfo* op = t->typeInfo().op(operation);
    if (!op) return fmt::format("operation \"{}\": {} has no such operation", operation, t->className());
    if (op->arg != ArgKind::Float) return fmt::format("operation \"{}\": takes no float", operation);
    return {};
}

}  // namespace rr
