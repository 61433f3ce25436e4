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
    GameObject* o = s.findObject(cmd.arg(0), error);
    if (!o) return error;
    float delay = 0;
    if (cmd.argc() == 2) {
        const sim::Json v = sim::Simulator::parseValue(cmd.words[2]);
        if (!v.is_number() || v.get<double>() < 0) return "destroy: the delay must be a number of seconds, 0 or more";
        delay = v.get<float>();
    }
    s.engine().destroy(o, delay);
    return {};
}

// ik.PATH.weight or ik.PATH.position: the right hand's goal on the animator at PATH.
std::string rightHand(sim::Simulator& s, const std::vector<std::string>& parts, sim::Json& out) {
    if (parts.size() < 2 || (parts.back() != "weight" && parts.back() != "position"))
        return "ik takes: ik.PATH.weight or ik.PATH.position";
    const std::string path = sim::Simulator::joinParts(parts, 0, parts.size() - 1);
    std::string error;
    GameObject* o = s.findObject(path, error);
    if (!o) return error;
    const Animator* animator = o->getComponent<Animator>();
    if (!animator) return fmt::format("\"{}\" has no Animator", path);
    if (parts.back() == "weight")
        out = animator->getIKPositionWeight(AvatarIKGoal::RightHand);
    else
        out = detail::toJson(animator->getIKPosition(AvatarIKGoal::RightHand));
    return {};
}

}  // namespace

void addWorldSimCommands(sim::Simulator& simulator) {
    simulator.addCommand("destroy", destroyObject);
    simulator.addQuery("ik", rightHand);
}

}  // namespace rr::app
