#pragma once
// The simulator's script language: one command per line, words separated by spaces,
// "double quoted" strings with \n and \" escapes, [bracketed] groups kept as one word,
// and # comments.

#include <string>
#include <vector>

namespace rr::sim {

struct Word {
    std::string text;
    bool quoted = false;
};

struct Command {
    std::string file;
    int line = 0;
    std::vector<Word> words;

    const std::string& name() const { return words.front().text; }
    size_t argc() const { return words.size() - 1; }
    const std::string& arg(size_t i) const { return words.at(i + 1).text; }
};

struct ParsedScript {
    std::vector<Command> commands;
    std::vector<std::string> errors;  // "file:line: message"
};

ParsedScript parseScript(const std::string& file, const std::string& text);

}  // namespace rr::sim
