#pragma once
// Plays animations driven by named bool parameters. It keeps the parameters and the triggers so
// that tests see what the game asked for, and plays its controller's clips (AnimationClips.h)
// as a pose that only the drawing reads: the transform that physics and the game see never
// moves.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationClips.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator : public Component {
public:
    static void reflect(Reflect<Animator>& r);

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name);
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

    // The clip that moves the object now, of those whose start holds (shown, bool true,
    // trigger set), the one started last; null when none does or the animator is off.
    const Clip* playingClip() const;
    // Seconds of the playing clip so far, in game time times `speed`.
    double clipTime() const;
    // The offset to draw the object (and its children) at, in its own space.
    Pose pose() const;

    void update() override;

protected:
    void awake() override;
    void onEnable() override;

private:
    struct IKGoal {
        float weight = 0;
        Vec3 position{0, 0, 0};
    };
    static size_t index(AvatarIKGoal goal) { return static_cast<size_t>(goal); }

    std::map<std::string, bool> bools_;
    std::array<IKGoal, 4> ik_{};
    std::vector<std::string> triggers_;
    // Game times: when the object was last shown, each bool last turned true, each trigger
    // was last set.
    double shownAt_ = 0;
    std::map<std::string, double> boolOnAt_, triggerAt_;
    const std::vector<Clip>* clips_ = nullptr;

    const Clip* playing(double& startedAt) const;
};

}  // namespace rr
