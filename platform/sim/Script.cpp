/*
 * Turns script text into commands, one per line that holds words, each with its file and line
 * number. A line that cannot be split adds an error and no command, and parsing goes on, so one
 * pass reports the bad lines together.
 */
#include "platform/sim/Script.h"

#include <fmt/format.h>

namespace rr::sim {

namespace {
// Splits one line into words; returns an error text, empty on success.
std::string splitLine(const std::string& line, std::vector<Word>& words) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // A # starts a comment only where a word could begin; in a#b it stays part of the
            // word.
            break;
        } else if (c == '"') {
            // The flag marks the word as quoted, and "" still yields a word, with empty text.
            Word w{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < line.size()) {
                    const char e = line[i++];
                    if (e == 'n') w.text += '\n';
                    else if (e == '"' || e == '\\') w.text += e;
                    else return fmt::format("unknown escape \\{} in a string", e);
                } else {
                    w.text += d;
                }
            }
            if (!closed) return "a string is not closed";
            words.push_back(std::move(w));
        } else {
            Word w;
            int depth = 0;
            while (i < line.size()) {
                const char d = line[i];
                if (d == '[') ++depth;
                if (d == ']') --depth;
                // Blanks end a word only outside brackets, so [1, 2, 3] stays one word.
                if (depth <= 0 && (d == ' ' || d == '\t' || d == '\r')) break;
                w.text += d;
                ++i;
            }
            if (depth > 0) return "a [ is not closed";
            words.push_back(std::move(w));
        }
    }
    return {};
}
}  // namespace

ParsedScript parseScript(const std::string& file, const std::string& text) {
    ParsedScript out;
    int lineNo = 0;
    size_t start = 0;
    // With <=, text ending in a newline gives one last empty line, which adds no command.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        ++lineNo;
        Command cmd{file, lineNo, {}};
        const std::string err = splitLine(line, cmd.words);
        if (!err.empty()) out.errors.push_back(fmt::format("{}:{}: {}", file, lineNo, err));
        else if (!cmd.words.empty()) out.commands.push_back(std::move(cmd));
        start = end + 1;
    }
    return out;
}

}  // namespace rr::sim
