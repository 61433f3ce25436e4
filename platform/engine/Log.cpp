/*
 * Echoes each line to spdlog at its level, then stores it for counting.
 */
#include "platform/engine/Log.h"

#include <spdlog/spdlog.h>

namespace rr {

void Log::write(LogLevel level, std::string text) {
    if (echo_) {
        switch (level) {
            case LogLevel::Info: spdlog::info("{}", text); break;
            case LogLevel::Warning: spdlog::warn("{}", text); break;
            case LogLevel::Error: spdlog::error("{}", text); break;
        }
    }
    // The text is moved only here, after the echo has used it.
    lines_.push_back({level, std::move(text)});
}

int Log::countContaining(std::string_view text) const {
    int n = 0;
    // Counts lines, not occurrences within one.
    for (const LogLine& line : lines_)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace rr
