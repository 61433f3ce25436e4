/*
 * Turns the controls file into lists of bindings and answers, from a source's name, which engine
 * keys and focus moves it drives, and what an axis reads. load reads the text and hands it to
 * parse, which walks the sections and lets a Reader check the lists of sources. A fault goes into
 * the caller's errors and the faulty piece is left out while the rest is kept, so bindings can
 * come back together with errors. The state of keys and sticks is not stored here: axisValue asks
 * the caller's functions for it.
 */
#include "platform/window/InputBindings.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonText.h"
#include "platform/window/TextFile.h"

namespace rr::window {

namespace {

using nlohmann::json;

// The triggers stand in this list and in kAnalogs, so "Pad LT" may be bound as a button or as an
// analog value; the other names belong to one list only.
const std::vector<std::string> kPadButtons = {"Pad A",  "Pad B",  "Pad X",  "Pad Y",    "Pad Back",
                                              "Pad Start", "Pad LB", "Pad RB", "Pad L3", "Pad R3",
                                              "Pad Up", "Pad Down", "Pad Left", "Pad Right", "Pad LT", "Pad RT"};
const std::vector<std::string> kAnalogs = {"Pad Left X", "Pad Left Y",    "Pad Right X", "Pad Right Y",
                                           "Pad LT",     "Pad RT",        "Accelerometer", "Pad Tilt"};
const std::vector<std::pair<std::string, FocusMove>> kFocusMoves = {
    {"up", FocusMove::Up},     {"down", FocusMove::Down}, {"left", FocusMove::Left},        {"right", FocusMove::Right},
    {"next", FocusMove::Next}, {"previous", FocusMove::Previous}, {"press", FocusMove::Press}};

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

std::string joined(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& s : list) out += (out.empty() ? "" : ", ") + s;
    return out;
}

// Reads the entries of one file, each error naming the file and the entry's place.
struct Reader {
    // References to what parse was given: a Reader must not outlive the call that made it.
    const std::string& file;
    std::vector<std::string>& errors;
    const std::function<bool(const std::string&)>& knownKey;

    void error(const std::string& place, const std::string& what) { errors.push_back(file + ": " + place + ": " + what); }

    // Gives the names that passed, in file order; a wrong one is reported with its index, such as
    // axes.Tilt.analog[1], and skipped without ending the loop.
    std::vector<std::string> sources(const json& list, const std::string& place, bool analog) {
        std::vector<std::string> out;
        if (!list.is_array()) {
            error(place, "takes a list of names");
            return out;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = fmt::format("{}[{}]", place, i);
            if (!list[i].is_string()) {
                error(at, "takes a name in quotes");
                continue;
            }
            const std::string name = list[i].get<std::string>();
            if (analog) {
                // The sign is taken off for the check only: out gets the name with its "-", which
                // axisValue needs to turn the value round.
                const std::string plain = name.starts_with("-") ? name.substr(1) : name;
                if (!isAnalogName(plain)) {
                    error(at, fmt::format("\"{}\" is not a stick, trigger or tilt ({})", name, joined(kAnalogs)));
                    continue;
                }
            } else if (!isButtonName(name)) {
                error(at, fmt::format("\"{}\" is neither a key nor a gamepad button", name));
                continue;
            }
            out.push_back(name);
        }
        return out;
    }

    static bool isAnalogName(const std::string& s) { return contains(kAnalogs, s); }
    bool isButtonName(const std::string& s) const {
        // The "Pad " prefix settles the matter before knownKey is asked, so a misspelt pad button
        // such as "Pad Z" fails even when knownKey is empty and lets other names through.
        if (s.starts_with("Pad ")) return contains(kPadButtons, s);
        return !s.empty() && (!knownKey || knownKey(s));
    }
};

}  // namespace

// Also the list parse checks axis names against, so a new axis must be added here before a file
// can bind it.
const std::vector<std::string>& InputBindings::knownAxes() {
    static const std::vector<std::string> axes = {"Horizontal", "Vertical", "Mouse X",      "Mouse Y",
                                                  "Altitude",   "Tilt",     "SteeringWheel"};
    return axes;
}

bool InputBindings::isPadButton(const std::string& source) { return contains(kPadButtons, source); }

bool InputBindings::isAnalog(const std::string& source) { return contains(kAnalogs, source); }

InputBindings InputBindings::parse(const std::string& text, const std::string& fileName,
                                   std::vector<std::string>& errors,
                                   const std::function<bool(const std::string&)>& knownKey) {
    InputBindings b;
    json root;
    if (std::optional<std::string> fault = parseJson(text, root)) {
        // The fault text brings its own line and column, so it follows the file name without a
        // space.
        errors.push_back(fmt::format("{}:{}", fileName, *fault));
        return b;
    }
    Reader r{fileName, errors, knownKey};
    if (!root.is_object()) {
        r.error("the file", "takes an object of \"axes\", \"keys\" and \"focus\"");
        return b;
    }
    for (const auto& [section, value] : root.items()) {
        if (section != "axes" && section != "keys" && section != "focus") {
            r.error(section, "unknown section (the sections are \"axes\", \"keys\" and \"focus\")");
            continue;
        }
        if (!value.is_object()) {
            r.error(section, "takes an object");
            continue;
        }
        for (const auto& [name, entry] : value.items()) {
            const std::string place = section + "." + name;
            if (section == "keys") {
                // The binding is added even if none of its sources passed; it then has an empty
                // list and matches no source.
                if (name.empty()) r.error(place, "an engine key needs a name");
                else b.keys_.push_back({name, r.sources(entry, place, false)});
            } else if (section == "focus") {
                const auto move = std::find_if(kFocusMoves.begin(), kFocusMoves.end(),
                                               [&name = name](const auto& m) { return m.first == name; });
                if (move == kFocusMoves.end())
                    r.error(place, "unknown focus move (up, down, left, right, next, previous, press)");
                else
                    b.focus_.push_back({move->second, r.sources(entry, place, false)});
            } else if (!contains(knownAxes(), name)) {
                r.error(place, fmt::format("unknown axis (the game reads {})", joined(knownAxes())));
            } else if (!entry.is_object()) {
                r.error(place, "takes an object of \"positive\", \"negative\" and \"analog\"");
            } else {
                AxisBinding axis{name, {}, {}, {}};
                for (const auto& [part, list] : entry.items()) {
                    if (part == "positive") axis.positive = r.sources(list, place + ".positive", false);
                    else if (part == "negative") axis.negative = r.sources(list, place + ".negative", false);
                    else if (part == "analog") axis.analog = r.sources(list, place + ".analog", true);
                    else r.error(place + "." + part, "unknown entry (an axis has \"positive\", \"negative\" and \"analog\")");
                }
                // An axis with a faulty part is still added, with that part's good names; a part
                // the file leaves out stays empty and adds nothing to the value.
                b.axes_.push_back(std::move(axis));
            }
        }
    }
    return b;
}

InputBindings InputBindings::load(const std::filesystem::path& file, std::vector<std::string>& errors,
                                  const std::function<bool(const std::string&)>& knownKey) {
    std::string text;
    // A file that can't be read gives bindings with nothing in them.
    if (!readTextFile(file, "controls", text, errors)) return {};
    return parse(text, file.string(), errors, knownKey);
}

std::vector<std::string> InputBindings::keysOf(const std::string& source) const {
    std::vector<std::string> out;
    for (const KeyBinding& k : keys_)
        if (contains(k.sources, source)) out.push_back(k.key);
    return out;
}

std::vector<FocusMove> InputBindings::focusMovesOf(const std::string& source) const {
    std::vector<FocusMove> out;
    for (const auto& [move, sources] : focus_)
        if (contains(sources, source)) out.push_back(move);
    return out;
}

// Each side counts once however many of its sources are held, opposite sides cancel, and analog
// values are added before the clamp: a positive key with a stick at 0.4 makes 1.4 and gives 1, a
// negative key with that stick gives -0.6.
float InputBindings::axisValue(const AxisBinding& axis, const std::function<bool(const std::string&)>& held,
                               const std::function<float(const std::string&)>& analog) const {
    float v = 0;
    for (const std::string& s : axis.positive)
        if (held(s)) {
            v += 1;
            break;
        }
    for (const std::string& s : axis.negative)
        if (held(s)) {
            v -= 1;
            break;
        }
    // With "-Pad Left Y" bound and the stick reading -0.7, the prefix is cut off for the lookup
    // and 0.7 is added.
    for (const std::string& s : axis.analog) v += s.starts_with("-") ? -analog(s.substr(1)) : analog(s);
    return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace rr::window
