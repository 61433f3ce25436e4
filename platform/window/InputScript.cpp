#include "platform/window/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

#include "platform/window/TextFile.h"

namespace rr::window {

namespace {

using Kind = ScriptedEvent::Kind;

constexpr double kPressSeconds = 0.1;

const std::vector<std::string> kPadButtons = {"a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
                                              "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
const std::vector<std::string> kPadAxes = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

bool listed(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

bool number(const std::string& word, float& out) {
    std::istringstream in(word);
    in >> out;
    return in && in.peek() == EOF;
}

// The rest of the line after `skip` words: a key's name may have spaces ("Left Ctrl").
std::string restAfter(const std::vector<std::string>& words, size_t skip) {
    std::string out;
    for (size_t i = skip; i < words.size(); ++i) out += (out.empty() ? "" : " ") + words[i];
    return out;
}

struct LineReader {
    const std::function<bool(const std::string&)>& knownKey;
    std::vector<ScriptedEvent>& out;

    // An empty text when the line is good, else what is wrong with it.
    std::string read(const std::vector<std::string>& w) {
        float seconds = 0;
        if (!number(w[0], seconds) || seconds < 0) return fmt::format("\"{}\" is not a time in seconds", w[0]);
        if (w.size() < 3) return "an event is SECONDS key|pad|finger|mouse WHAT ...";
        const std::string& device = w[1];
        const std::string& what = w[2];
        ScriptedEvent e;
        e.at = seconds;
        if (device == "key") {
            const bool press = what == "press";
            if (what != "down" && what != "up" && !press) return "a key goes down, up or press, not \"" + what + "\"";
            e.name = restAfter(w, 3);
            if (e.name.empty() || !knownKey(e.name)) return "\"" + e.name + "\" is not a key's name";
            return add(e, what == "up" ? Kind::KeyUp : Kind::KeyDown, press ? Kind::KeyUp : Kind::KeyDown, press);
        }
        if (device == "pad" && what == "axis") {
            if (w.size() != 5) return "a stick is SECONDS pad axis AXIS VALUE";
            e.name = w[3];
            if (!listed(kPadAxes, e.name)) return "\"" + e.name + "\" is not a stick or trigger (leftx, lefty, rightx, righty, lefttrigger, righttrigger)";
            if (!number(w[4], e.value) || e.value < -1 || e.value > 1) return "\"" + w[4] + "\" is not a value from -1 to 1";
            e.kind = Kind::PadAxis;
            out.push_back(e);
            return {};
        }
        if (device == "pad") {
            const bool press = what == "press";
            if (what != "down" && what != "up" && !press) return "a pad button goes down, up or press, not \"" + what + "\"";
            if (w.size() != 4 || !listed(kPadButtons, w[3])) return "\"" + restAfter(w, 3) + "\" is not a gamepad button's name";
            e.name = w[3];
            return add(e, what == "up" ? Kind::PadUp : Kind::PadDown, press ? Kind::PadUp : Kind::PadDown, press);
        }
        if (device == "finger") {
            const bool up = what == "up";
            if (what != "down" && what != "move" && !up) return "a finger goes down, move or up, not \"" + what + "\"";
            float id = 0;
            if (w.size() < 4 || !number(w[3], id) || id < 0 || id != static_cast<int>(id)) return "a finger needs its number from 0";
            e.finger = static_cast<int>(id);
            if (up && w.size() == 4) {
                e.placed = false;
            } else if (w.size() != 6 || !number(w[4], e.x) || !number(w[5], e.y)) {
                return "a finger's point is X Y in pixels";
            }
            e.kind = up ? Kind::FingerUp : what == "down" ? Kind::FingerDown : Kind::FingerMove;
            out.push_back(e);
            return {};
        }
        if (device == "mouse") {
            if (what != "down" && what != "move" && what != "up") return "the mouse goes down, move or up, not \"" + what + "\"";
            if (w.size() != 5 || !number(w[3], e.x) || !number(w[4], e.y)) return "the mouse's point is X Y in pixels";
            e.kind = what == "down" ? Kind::MouseDown : what == "up" ? Kind::MouseUp : Kind::MouseMove;
            out.push_back(e);
            return {};
        }
        return "\"" + device + "\" is none of key, pad, finger, mouse";
    }

    std::string add(ScriptedEvent e, Kind first, Kind then, bool press) {
        e.kind = first;
        out.push_back(e);
        if (press) {
            e.kind = then;
            e.at += kPressSeconds;
            out.push_back(e);
        }
        return {};
    }
};

}  // namespace

std::vector<ScriptedEvent> parseInputScript(const std::string& text, const std::string& fileName,
                                            std::vector<std::string>& errors,
                                            const std::function<bool(const std::string&)>& knownKey) {
    std::vector<ScriptedEvent> events;
    LineReader reader{knownKey, events};
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (words.empty()) continue;
        if (const std::string error = reader.read(words); !error.empty())
            errors.push_back(fmt::format("{}:{}: {}", fileName, number, error));
    }
    std::stable_sort(events.begin(), events.end(), [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.at < b.at; });
    return events;
}

std::vector<ScriptedEvent> loadInputScript(const std::filesystem::path& file, std::vector<std::string>& errors,
                                           const std::function<bool(const std::string&)>& knownKey) {
    std::string text;
    if (!readTextFile(file, "input", text, errors)) return {};
    return parseInputScript(text, file.string(), errors, knownKey);
}

}  // namespace rr::window
