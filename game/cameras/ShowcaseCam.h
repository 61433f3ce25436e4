#pragma once
// A camera that shows off its target: from the moment it is shown it circles the target slowly
// at a set distance and height, starting at an angle from the target's heading, and looks at a
// point above the target's feet. The transformation object carries one, so a form switch is
// seen from round the machine; a cut scene can frame its emergency with one.

#include "platform/engine/Component.h"

namespace rr {

class ShowcaseCam : public Component {
public:
    static void reflect(Reflect<ShowcaseCam>& r);

    void onEnable() override;
    void lateUpdate() override;
    std::string validate() const override;

    Ref<Transform> target;     // what it circles; its own parent when not set
    float distance = 9.0f;     // metres from the target, along the ground
    float height = 3.5f;       // metres above the target
    float lookHeight = 1.5f;   // the point above the target it looks at
    float startAngle = 150.0f; // degrees round from the target's heading where it starts
    float speed = 30.0f;       // degrees a second it circles, clockwise seen from above

    float angle = 0.0f;  // where it stands now, from the target's heading

private:
    const Transform* centre() const;
    void place();
};

}  // namespace rr
