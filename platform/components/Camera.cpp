/*
 * Registers the view angle and clip distances by name; it does no drawing itself.
 */
#include "platform/components/Camera.h"

#include "platform/engine/Reflection.h"

namespace rr {

void Camera::reflect(Reflect<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView).field("nearClip", &Camera::nearClip).field("farClip", &Camera::farClip);
}
}  // namespace rr
