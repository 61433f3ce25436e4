/*
 * Locates faults in JSON text and trims the library's messages, for the errors that parseJson
 * returns.
 */
#include "platform/engine/JsonText.h"

#include <fmt/format.h>

#include <algorithm>

namespace rr {

std::string lineColumn(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return fmt::format("{}:{}", line, column);
}

namespace detail {

std::optional<size_t> tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets after it
            // still count as text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// The library's words without its exception name and its own count of the position.
std::string parseReason(const std::string& what) {
    std::string reason = what;
    if (reason.starts_with("[json.exception.")) reason.erase(0, reason.find("] ") + 2);
    if (reason.starts_with("parse error")) reason.erase(0, reason.find(": ") + 2);
    return reason;
}

}  // namespace detail
}  // namespace rr
