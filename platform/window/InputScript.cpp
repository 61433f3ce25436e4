/*
 * Reads a text of timed input events, one to a line, into a list sorted by time, and writes an
 * event back as such a line. parseInputScript cuts a line into words and remembers their columns;
 * LineReader checks the words and appends the events, or returns an error and the index of the
 * word at fault, which the parser turns into a column. A bad line is reported and adds no events,
 * while the lines after it are still read, so a caller has to look at errors as well as the list.
 */
#include "platform/window/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/window/TextFile.h"

namespace rr::window {

namespace {

using Kind = ScriptedEvent::Kind;

// How long after its down event a press puts the matching up event.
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
    // The whole word must be the number, so "1.5x" fails. The stream is tested before peek,
    // because peek at the end of the input sets the fail bit.
    return in && in.peek() == EOF;
}

// The rest of the line after `skip` words: a key's name may have spaces ("Left Ctrl").
std::string restAfter(const std::vector<std::string>& words, size_t skip) {
    // Words are joined by one space, so a name typed with several spaces or a tab between its
    // words still matches.
    std::string out;
    for (size_t i = skip; i < words.size(); ++i) out += (out.empty() ? "" : " ") + words[i];
    return out;
}

// File fingers stay below the numbers of the command line's taps.
constexpr int kMaxFinger = 999;

struct LineReader {
    const std::function<bool(const std::string&)>& knownKey;
    std::vector<ScriptedEvent>& out;
    // Set by fault alone, so it means something only after read has returned an error.
    size_t faultWord = 0;  // the word an error is about

    // An empty text when the line is good, else what is wrong with it (and faultWord says where).
    std::string read(const std::vector<std::string>& w) {
        // w[0] is read without a check: the caller must pass at least one word, and
        // parseInputScript skips empty lines for that.
        float seconds = 0;
        if (!number(w[0], seconds) || seconds < 0) return fault(0, fmt::format("\"{}\" is not a time in seconds", w[0]));
        if (w.size() < 3) return fault(0, "an event is SECONDS key|pad|finger|mouse WHAT ...");
        const std::string& device = w[1];
        const std::string& what = w[2];
        ScriptedEvent e;
        e.at = seconds;
        if (device == "key") {
            const bool press = what == "press";
            if (what != "down" && what != "up" && !press) return fault(2, "a key goes down, up or press, not \"" + what + "\"");
            e.name = restAfter(w, 3);
            if (e.name.empty() || !knownKey(e.name)) return fault(3, "\"" + e.name + "\" is not a key's name");
            return add(e, what == "up" ? Kind::KeyUp : Kind::KeyDown, press ? Kind::KeyUp : Kind::KeyDown, press);
        }
        // Tested ahead of the other pad events, whose branch would refuse "axis" as a word other
        // than down, up or press.
        if (device == "pad" && what == "axis") {
            if (w.size() != 5) return fault(2, "a stick is SECONDS pad axis AXIS VALUE");
            e.name = w[3];
            if (!listed(kPadAxes, e.name))
                return fault(3, "\"" + e.name + "\" is not a stick or trigger (leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
            if (!number(w[4], e.value) || e.value < -1 || e.value > 1) return fault(4, "\"" + w[4] + "\" is not a value from -1 to 1");
            e.kind = Kind::PadAxis;
            out.push_back(e);
            return {};
        }
        if (device == "pad") {
            const bool press = what == "press";
            if (what != "down" && what != "up" && !press) return fault(2, "a pad button goes down, up or press, not \"" + what + "\"");
            if (w.size() != 4 || !listed(kPadButtons, w[3])) return fault(3, "\"" + restAfter(w, 3) + "\" is not a gamepad button's name");
            e.name = w[3];
            return add(e, what == "up" ? Kind::PadUp : Kind::PadDown, press ? Kind::PadUp : Kind::PadDown, press);
        }
        if (device == "finger") {
            const bool up = what == "up";
            if (what != "down" && what != "move" && !up) return fault(2, "a finger goes down, move or up, not \"" + what + "\"");
            float id = 0;
            // Checked as a float first: a number too large for an int must not be converted.
            if (w.size() < 4 || !number(w[3], id) || id < 0 || id > kMaxFinger || id != std::floor(id))
                return fault(3, fmt::format("a finger needs its number from 0 to {}", kMaxFinger));
            e.finger = static_cast<int>(id);
            // A finger may be lifted without a point, as in "2 finger up 0"; placed then tells
            // that x and y were not given.
            if (up && w.size() == 4) {
                e.placed = false;
            } else if (w.size() != 6 || !number(w[4], e.x) || !number(w[5], e.y)) {
                return fault(4, "a finger's point is X Y in pixels");
            }
            e.kind = up ? Kind::FingerUp : what == "down" ? Kind::FingerDown : Kind::FingerMove;
            out.push_back(e);
            return {};
        }
        if (device == "mouse") {
            if (what != "down" && what != "move" && what != "up") return fault(2, "the mouse goes down, move or up, not \"" + what + "\"");
            if (w.size() != 5 || !number(w[3], e.x) || !number(w[4], e.y)) return fault(3, "the mouse's point is X Y in pixels");
            e.kind = what == "down" ? Kind::MouseDown : what == "up" ? Kind::MouseUp : Kind::MouseMove;
            out.push_back(e);
            return {};
        }
        return fault(1, "\"" + device + "\" is none of key, pad, finger, mouse");
    }

    std::string fault(size_t word, std::string what) {
        faultWord = word;
        return what;
    }

    // For a press, e is reused as the second event: "2 key press Space" gives KeyDown at 2 and
    // KeyUp at 2.1. Without press, then is ignored.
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
    // The count goes up for blank and comment-only lines too, so errors carry the line number an
    // editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> words;
        std::vector<size_t> columns;  // of each word, from 1
        // The "\r" counts as a blank so that lines ending in CR LF leave nothing on the last word.
        // In "  1 key down W" the words get columns 3, 5, 9 and 14.
        for (size_t at = line.find_first_not_of(" \t\r"); at != std::string::npos;) {
            const size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
            words.push_back(line.substr(at, end - at));
            columns.push_back(at + 1);
            at = line.find_first_not_of(" \t\r", end);
        }
        if (words.empty()) continue;
        if (const std::string error = reader.read(words); !error.empty()) {
            // A word that is missing is missed just past the end of the line.
            const size_t column = reader.faultWord < words.size() ? columns[reader.faultWord]
                                                                  : columns.back() + words.back().size() + 1;
            // For "1 key down" the name is missing as word 3: the last word starts at column 7 and
            // has 4 letters, so the error points at 7 + 4 + 1 = 12.
            errors.push_back(fmt::format("{}:{}:{}: {}", fileName, number, column, error));
        }
    }
    // Lines may come in any order, and a press's up event can fall after the events of later
    // lines. The sort is stable so that events at the same time keep the order they were read in,
    // such as a finger's down and up.
    std::stable_sort(events.begin(), events.end(), [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.at < b.at; });
    return events;
}

// Uses the words that LineReader reads; the time is rounded to four decimals, so 1/60 s is written
// 0.0167.
std::string formatScriptedEvent(const ScriptedEvent& e) {
    const std::string at = fmt::format("{:.4f}", e.at);
    switch (e.kind) {
        case Kind::KeyDown: return fmt::format("{} key down {}", at, e.name);
        case Kind::KeyUp: return fmt::format("{} key up {}", at, e.name);
        case Kind::PadDown: return fmt::format("{} pad down {}", at, e.name);
        case Kind::PadUp: return fmt::format("{} pad up {}", at, e.name);
        case Kind::PadAxis: return fmt::format("{} pad axis {} {}", at, e.name, e.value);
        case Kind::FingerDown: return fmt::format("{} finger down {} {} {}", at, e.finger, e.x, e.y);
        case Kind::FingerMove: return fmt::format("{} finger move {} {} {}", at, e.finger, e.x, e.y);
        case Kind::FingerUp:
            return e.placed ? fmt::format("{} finger up {} {} {}", at, e.finger, e.x, e.y)
                            : fmt::format("{} finger up {}", at, e.finger);
        case Kind::MouseDown: return fmt::format("{} mouse down {} {}", at, e.x, e.y);
        case Kind::MouseMove: return fmt::format("{} mouse move {} {}", at, e.x, e.y);
        case Kind::MouseUp: return fmt::format("{} mouse up {} {}", at, e.x, e.y);
    }
    return at;
}

std::vector<ScriptedEvent> loadInputScript(const std::filesystem::path& file, std::vector<std::string>& errors,
                                           const std::function<bool(const std::string&)>& knownKey) {
    std::string text;
    // A file that can't be read gives no events.
    if (!readTextFile(file, "input", text, errors)) return {};
    return parseInputScript(text, file.string(), errors, knownKey);
}

}  // namespace rr::window
