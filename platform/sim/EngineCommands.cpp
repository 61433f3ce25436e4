#include "platform/sim/EngineCommands.h"

#include <fmt/format.h>

#include "platform/components/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/sim/Simulator.h"

namespace rr::sim {

namespace {

// Query parts were split at dots; names with dots in them are put back together.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : ".") + p;
    return text;
}

}  // namespace

void addEngineCommands(Simulator& simulator) {
    simulator.addCommand("timescale", [](Simulator& s, const Command& cmd) -> std::string {
        const Json v = cmd.argc() == 1 ? Simulator::parseValue(cmd.words[1]) : Json();
        if (!v.is_number() || v.get<double>() < 0) return "timescale takes a number, 0 or more";
        s.engine().time().setTimeScale(v.get<float>());
        return {};
    });
    simulator.addQuery("tagged", [](Simulator& s, const std::vector<std::string>& parts, Json& out) -> std::string {
        if (parts.empty()) return "tagged needs a tag: tagged.TAG";
        const std::string tag = joined(parts);
        int count = 0;
        for (const auto& o : s.engine().objects())
            if (!o->isDestroyed() && o->compareTag(tag)) ++count;
        out = count;
        return {};
    });
    simulator.addQuery("plays", [](Simulator& s, const std::vector<std::string>& parts, Json& out) -> std::string {
        if (parts.empty()) return "plays needs the path of an object with an AudioSource: plays.PATH";
        const std::string path = joined(parts);
        GameObject* o = s.engine().findByPath(path);
        if (!o) return fmt::format("no object at \"{}\"", path);
        auto* audio = o->getComponent<AudioSource>();
        if (!audio) return fmt::format("\"{}\" has no AudioSource", path);
        out = audio->playCount();
        return {};
    });
}

}  // namespace rr::sim
