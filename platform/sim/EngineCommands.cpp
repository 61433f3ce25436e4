/*
 * Registers a command and two queries about the engine, whose handlers return an empty string on
 * success or the error text, with a query's value going into `out`.
 */
#include "platform/sim/EngineCommands.h"

#include <fmt/format.h>

#include "platform/components/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/sim/Simulator.h"

namespace rr::sim {

void addEngineCommands(Simulator& simulator) {
    simulator.addCommand("timescale", [](Simulator& s, const Command& cmd) -> std::string {
        // words[0] is the command itself, so the argument is words[1]. A missing or extra argument
        // leaves v null, which the number check below refuses.
        const Json v = cmd.argc() == 1 ? Simulator::parseValue(cmd.words[1]) : Json();
        if (!v.is_number() || v.get<double>() < 0) return "timescale takes a number, 0 or more";
        s.engine().time().setTimeScale(v.get<float>());
        return {};
    });
    simulator.addQuery("tagged", [](Simulator& s, const std::vector<std::string>& parts, Json& out) -> std::string {
        if (parts.empty()) return "tagged needs a tag: tagged.TAG";
        const std::string tag = Simulator::joinParts(parts);
        int count = 0;
        for (const auto& o : s.engine().objects())
            if (!o->isDestroyed() && o->compareTag(tag)) ++count;
        out = count;
        return {};
    });
    simulator.addQuery("plays", [](Simulator& s, const std::vector<std::string>& parts, Json& out) -> std::string {
        if (parts.empty()) return "plays needs the path of an object with an AudioSource: plays.PATH";
        const std::string path = Simulator::joinParts(parts);
        std::string error;
        // findObject() gives the reason for a null result through `error`, which is passed on as
        // the answer.
        GameObject* o = s.findObject(path, error);
        if (!o) return error;
        auto* audio = o->getComponent<AudioSource>();
        if (!audio) return fmt::format("\"{}\" has no AudioSource", path);
        out = audio->playCount();
        return {};
    });
}

}  // namespace rr::sim
