#pragma once
// The face of a direction arrow: its parent (which a MyLookAt turns towards the destination)
// says where to point, and this turns the arrow's own drawing to the camera in use, pointing
// across the screen the way the destination lies: up for ahead, sideways for left and right,
// down for behind. A flat arrow turned to the destination itself is seen edge on from a chase
// camera, a thin slab; one turned to the camera always shows its shape. `lean` (0 to 1) tips it
// back from facing the camera towards lying flat, so it keeps some depth. The camera in use is
// the one of `views` (a form's own follow camera, the main camera that some levels and rescue
// runs drive under) shown last, as the renderer chooses, the first listed of those shown
// together; a face turned to another camera than the one drawn is seen edge on.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

class ArrowFace : public Component {
public:
    static void reflect(Reflect<ArrowFace>& r);

    std::vector<Ref<Transform>> views;
    float lean = 0.3f;

    void lateUpdate() override;
    std::string validate() const override;

    // The arrow's rotation (its +Z the way it points, its +Y its face) for a destination that lies
    // `towards` (world) of a camera with the rotation `camera`; the identity when `towards` has no
    // horizontal part.
    static Quat facing(const Vec3& towards, const Quat& camera, float lean);

private:
    const Transform* viewInUse();

    long frame_ = 0;
    std::vector<long> shownSince_;  // per view: the frame it was first seen shown, or -1
};

}  // namespace rr
