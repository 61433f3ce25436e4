#pragma once
// Plays animations driven by named bool parameters. Headless, it keeps the parameters and the
// triggers so that tests see what the game asked for.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator : public Component {
public:
    static void reflect(Reflect<Animator>& r);

    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name) { triggers_.push_back(name); }
    const std::vector<std::string>& triggers() const { return triggers_; }
    const std::map<std::string, bool>& bools() const { return bools_; }

    // Where a limb reaches, set during the IK pass: weight 0 leaves it to the animation, 1 puts
    // it on the position.
    void setIKPositionWeight(AvatarIKGoal goal, float weight) { ik_[index(goal)].weight = weight; }
    void setIKPosition(AvatarIKGoal goal, const Vec3& position) { ik_[index(goal)].position = position; }
    float getIKPositionWeight(AvatarIKGoal goal) const { return ik_[index(goal)].weight; }
    Vec3 getIKPosition(AvatarIKGoal goal) const { return ik_[index(goal)].position; }

    std::string controller;
    // Keeps animating while off screen, so animation events fire on time.
    bool animateAlways = false;
    float speed = 1.0f;
    std::vector<std::string> parameters;  // bool parameters, all false at the start
    // The base layer asks for an inverse-kinematics pass: every frame, after the updates, the
    // components of this object get onAnimatorIK(0).
    bool ikPass = false;

    void update() override;

protected:
    void awake() override;

private:
    struct IKGoal {
        float weight = 0;
        Vec3 position{0, 0, 0};
    };
    static size_t index(AvatarIKGoal goal) { return static_cast<size_t>(goal); }

    std::map<std::string, bool> bools_;
    std::array<IKGoal, 4> ik_{};
    std::vector<std::string> triggers_;
};

}  // namespace rr
