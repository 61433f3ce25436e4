/*
 * Answers extra simulator queries about the state of play. Each handler shares one contract: it
 * gets the query's parts, puts its answer in out as JSON and returns an empty string, or returns
 * an error text. The handlers only read state, and are reached by the names under which the last
 * function registers them.
 */
#include "app/PlayQueries.h"

#include <fmt/format.h>

#include "platform/components/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/sim/Simulator.h"
#include "platform/vehicles/VehicleControllerSettings.h"

namespace rr::app {

namespace {

using sim::Json;
using sim::Simulator;
using Parts = std::vector<std::string>;

std::string vehicle(Simulator&, const Parts& parts, Json& out) {
    const VehicleControllerSettings& settings = VehicleControllerSettings::shared();
    // The comma operator stores the flag in out first and then returns the empty string that means
    // success.
    if (parts.size() == 1 && parts[0] == "useSteeringWheel") return out = settings.useSteeringWheel, "";
    if (parts.size() == 1 && parts[0] == "useTiltSteering") return out = settings.useTiltSteering, "";
    return "vehicle takes useSteeringWheel or useTiltSteering";
}

std::string invoking(Simulator& s, const Parts& parts, Json& out) {
    if (parts.size() != 2) return "invoking takes TARGET.OPERATION, as in invoking.GamePlayManager.GameOver";
    std::string error;
    Component* c = s.findComponent(parts[0], error);
    if (!c) return error;
    // A misspelt operation is reported as an error, so an answer of false can be read as a known
    // operation with no pending call.
    if (!c->typeInfo().op(parts[1])) return fmt::format("{} has no operation \"{}\"", c->className(), parts[1]);
    out = c->isInvoking(parts[1]);
    return {};
}

// Names of the children of an object that are shown themselves (whatever their parent is).
std::string shown(Simulator& s, const Parts& parts, Json& out) {
    if (parts.size() != 1) return "shown takes the path of an object, as in shown.Player";
    std::string error;
    GameObject* o = s.findObject(parts[0], error);
    if (!o) return error;
    // Set before the loop, so an object with no shown children answers with an empty array.
    out = Json::array();
    for (const Transform* child : o->transform().children())
        if (child->gameObject().activeSelf()) out.push_back(child->gameObject().name());
    return {};
}

// Paths of the audio sources playing now, in the scene's order.
std::string sounds(Simulator& s, const Parts& parts, Json& out) {
    if (!parts.empty()) return "sounds takes no further part";
    out = Json::array();
    // Objects no longer alive are passed over. The path is added per source, so an object with two
    // playing sources is listed twice.
    for (const auto& o : s.engine().objects())
        if (o->isAlive())
            for (AudioSource* a : o->getComponents<AudioSource>())
                if (a->isPlaying()) out.push_back(o->path());
    return {};
}

}  // namespace

void addPlayQueries(Simulator& simulator) {
    simulator.addQuery("vehicle", vehicle);
    simulator.addQuery("invoking", invoking);
    simulator.addQuery("sounds", sounds);
    simulator.addQuery("shown", shown);
}

}  // namespace rr::app
