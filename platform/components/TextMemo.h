#pragma once
// The text of the last value a read-out showed, formed again only when the value changes: a
// read-out shows its number every frame, and formatting it each time cost more than the rest of
// the read-out's work.

#include <string>
#include <utility>

namespace rr {

template <class Value>
class TextMemo {
public:
    // The text of `value`, made by `format()` when `value` differs from the last one asked for.
    template <class Format>
    const std::string& of(const Value& value, Format&& format) {
        if (!made_ || !(value == value_)) {
            text_ = std::forward<Format>(format)();
            value_ = value;
            made_ = true;
        }
        return text_;
    }

private:
    bool made_ = false;
    Value value_{};
    std::string text_;
};

}  // namespace rr
