/*
 * Turns a finger's drag into two input axes and a moved knob. pointerDown() fixes the centre and
 * the knob's rest position, drag() limits the offset and passes it to moveHandle() and publish(),
 * and pointerUp() sends zero through both.
 */
#include "platform/components/Joystick.h"

#include <algorithm>

#include "platform/components/RectTransform.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace rr {

void Joystick::reflect(Reflect<Joystick>& r) {
    r.field("horizontalAxis", &Joystick::horizontalAxis)
        .field("verticalAxis", &Joystick::verticalAxis)
        .field("movementRange", &Joystick::movementRange)
        .field("axesToUse", &Joystick::axesToUse)
        .field("handle", &Joystick::handle)
        .op("pointerUp", &Joystick::pointerUp);
}

void Joystick::pointerDown(const Vec3& point) {
    held_ = true;
    centre_ = Vec3(point.x, point.y, 0);
    // Offsets are added to this rest position, not to the current one, so repeated drags do not
    // pile up.
    if (handle) handleRest_ = handle->localPosition();
    if (RectTransform* rect = handle ? handle->gameObject().getComponent<RectTransform>() : nullptr)
        rectRest_ = Vec3(rect->offsetX, rect->offsetY, 0);
    drag(point);
}

void Joystick::drag(const Vec3& point) {
    if (!held_) return;
    Vec3 offset(point.x - centre_.x, point.y - centre_.y, 0);
    if (axesToUse == Axes::OnlyVertical) offset.x = 0;
    if (axesToUse == Axes::OnlyHorizontal) offset.y = 0;
    // Keeps the division below away from zero when movementRange is 0 or negative.
    const float range = std::max(movementRange, 1e-3f);
    // The handle stops at the rim, in every direction alike.
    if (glm::length(offset) > range) offset = glm::normalize(offset) * range;
    // With range 100, a drag of (300, 400) is 500 long, is cut to (60, 80) and publishes (0.6,
    // 0.8).
    moveHandle(offset);
    publish(offset / range);
}

void Joystick::pointerUp() {
    // Hiding a stick that nobody holds ends here and leaves the axes to their other writers.
    if (!held_) return;
    held_ = false;
    moveHandle(Vec3(0));
    publish(Vec3(0));
}

void Joystick::onDisable() { pointerUp(); }

void Joystick::moveHandle(const Vec3& offset) {
    if (!handle) return;
    handle->setLocalPosition(handleRest_ + offset);
    // A knob on the screen is placed by its RectTransform, whose offsets run down the screen.
    if (RectTransform* rect = handle->gameObject().getComponent<RectTransform>()) {
        rect->offsetX = rectRest_.x + offset.x;
        // Subtracted because drag offsets grow upwards: 30 up lowers offsetY by 30.
        rect->offsetY = rectRest_.y - offset.y;
    }
}

void Joystick::publish(const Vec3& value) {
    value_ = value;
    Input& input = engine().input();
    input.setAxis(horizontalAxis, value.x);
    input.setAxis(verticalAxis, value.y);
}

}  // namespace rr
