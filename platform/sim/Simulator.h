#pragma once
// Runs a script against a live engine: loads scenes, runs frames, presses keys, calls
// operations and checks what the game did. docs/scripting.md describes the language.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/Script.h"

namespace rr {
class Engine;
class Component;
class GameObject;
class HeadlessPlatform;
}  // namespace rr

namespace rr::sim {

using Json = nlohmann::json;

struct Totals {
    int passed = 0;
    int failed = 0;
};

class Simulator {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    // Returns an error text, empty on success.
    using CommandHandler = std::function<std::string(Simulator&, const Command&)>;
    // Answers a query whose first part is the handler's prefix; `parts` are the rest.
    using QueryHandler = std::function<std::string(Simulator&, const std::vector<std::string>& parts, Json& out)>;

    Simulator(Engine& engine, HeadlessPlatform& platform, std::ostream& out);

    void addCommand(const std::string& name, CommandHandler handler) { commands_[name] = std::move(handler); }
    void addQuery(const std::string& prefix, QueryHandler handler) { queries_[prefix] = std::move(handler); }
    // The game's state by field name, supplied by the game.
    std::function<std::optional<std::string>(const std::string&)> readState;
    std::function<std::string(const std::string&, const std::string&)> writeState;

    Totals run(const ParsedScript& script);

    Engine& engine() { return engine_; }
    HeadlessPlatform& platform() { return platform_; }
    void runFrames(int frames);
    void runFor(double seconds);

    // "ClassName" (the one in the loaded scenes) or "Path:Class".
    Component* findComponent(const std::string& target, std::string& error) const;
    // The object at "Root/Child", shown or hidden; else null and an error naming the path.
    GameObject* findObject(const std::string& path, std::string& error) const;
    // Query parts from..to joined again by dots, for object paths whose names hold dots.
    static std::string joinParts(const std::vector<std::string>& parts, size_t from = 0,
                                 size_t to = std::string::npos);
    // A query of the language: `text` plus an optional argument word (for `log "TEXT"`).
    std::string query(const std::string& text, const Word* argument, Json& out);
    // A word of a script as a value: true/false, a number, [x,y,z], or text.
    static Json parseValue(const Word& word);

private:
    std::string execute(const Command& cmd, Totals& totals);
    std::string expect(const Command& cmd, Totals& totals);
    std::string set(const Command& cmd);

    Engine& engine_;
    HeadlessPlatform& platform_;
    std::ostream& out_;
    std::map<std::string, CommandHandler> commands_;
    std::map<std::string, QueryHandler> queries_;
};

// Text of a value as a script would write it.
std::string describe(const Json& value);

}  // namespace rr::sim
