#pragma once
// The engine log: every line is kept in memory (the simulator queries it) and echoed through
// spdlog when echo is on.

#include <string>
#include <string_view>
#include <vector>

namespace rr {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }
    void write(LogLevel level, std::string text);

    const std::vector<LogLine>& lines() const { return lines_; }
    int countContaining(std::string_view text) const;
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::vector<LogLine> lines_;
    bool echo_ = true;
};

}  // namespace rr
