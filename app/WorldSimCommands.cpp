/*
 * Adds a command that destroys an object and two queries that read an animator. The handlers share
 * one convention: an empty text means success, and other text is the error; a query puts its value
 * in `out` only on success. Both queries check the last part of the name, which picks the value,
 * and leave the parts before it to animatorAt, which finds the object and its Animator.
 */
#include "app/WorldSimCommands.h"

#include <fmt/format.h>

#include "platform/components/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/sim/Simulator.h"

namespace rr::app {

namespace {

std::string destroyObject(sim::Simulator& s, const sim::Command& cmd) {
    if (cmd.argc() < 1 || cmd.argc() > 2) return "destroy takes: PATH [SECONDS]";
    std::string error;
    // The object is looked up before the delay is read, so with both wrong the error is about the
    // object.
    GameObject* o = s.findObject(cmd.arg(0), error);
    if (!o) return error;
    float delay = 0;
    if (cmd.argc() == 2) {
        const sim::Json v = sim::Simulator::parseValue(cmd.words[2]);
        // The type is tested first because get<double>() throws on text. Left out, the delay stays
        // 0, the same as writing 0.
        if (!v.is_number() || v.get<double>() < 0) return "destroy: the delay must be a number of seconds, 0 or more";
        delay = v.get<float>();
    }
    s.engine().destroy(o, delay);
    return {};
}

// The animator of the object whose path is every part but the last; else null and the error.
const Animator* animatorAt(sim::Simulator& s, const std::vector<std::string>& parts, std::string& error) {
    // The parts must not be empty, or size() - 1 would wrap round to a huge number; both callers
    // ask for at least two first. From Van, Arm, weight the path is made of Van and Arm.
    const std::string path = sim::Simulator::joinParts(parts, 0, parts.size() - 1);
    GameObject* o = s.findObject(path, error);
    if (!o) return nullptr;
    const Animator* animator = o->getComponent<Animator>();
    if (!animator) error = fmt::format("\"{}\" has no Animator", path);
    return animator;
}

// ik.PATH.weight or ik.PATH.position: the right hand's goal on the animator at PATH.
std::string rightHand(sim::Simulator& s, const std::vector<std::string>& parts, sim::Json& out) {
    // The size is tested first, since back() may not be called on an empty list.
    if (parts.size() < 2 || (parts.back() != "weight" && parts.back() != "position"))
        return "ik takes: ik.PATH.weight or ik.PATH.position";
    std::string error;
    const Animator* animator = animatorAt(s, parts, error);
    if (!animator) return error;
    if (parts.back() == "weight")
        out = animator->getIKPositionWeight(AvatarIKGoal::RightHand);
    else
        out = detail::toJson(animator->getIKPosition(AvatarIKGoal::RightHand));
    return {};
}

// pose.PATH.clip, .position, .rotation or .scale: what the animator at PATH draws its object with.
std::string pose(sim::Simulator& s, const std::vector<std::string>& parts, sim::Json& out) {
    // Read before the size is tested, so an empty list needs its own case here.
    const std::string what = parts.empty() ? "" : parts.back();
    if (parts.size() < 2 || (what != "clip" && what != "position" && what != "rotation" && what != "scale"))
        return "pose takes: pose.PATH.clip, pose.PATH.position, pose.PATH.rotation or pose.PATH.scale";
    std::string error;
    const Animator* animator = animatorAt(s, parts, error);
    if (!animator) return error;
    const Pose p = animator->pose();
    if (what == "clip") {
        const Clip* clip = animator->playingClip();
        // With no clip playing the answer is an empty text, not an error, so a script can ask for
        // that state too.
        out = clip ? clip->name : "";
    } else {
        out = detail::toJson(what == "position" ? p.position : what == "rotation" ? p.rotation : p.scale);
    }
    return {};
}

}  // namespace

void addWorldSimCommands(sim::Simulator& simulator) {
    simulator.addCommand("destroy", destroyObject);
    simulator.addQuery("ik", rightHand);
    simulator.addQuery("pose", pose);
}

}  // namespace rr::app
