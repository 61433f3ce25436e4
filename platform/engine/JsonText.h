#pragma once
// JSON text read for the game's files with the place of every fault: bad syntax, a number too
// large for any type (1e400) and nesting deeper than kMaxJsonDepth all come back as
// "LINE:COLUMN: not valid JSON: ...", never as an exception, so each reader can name its file in
// front. The depth cap lets every reader of the result walk it by recursion.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace rr {

inline constexpr int kMaxJsonDepth = 200;

// "LINE:COLUMN" (both from 1) of the character at `offset`.
std::string lineColumn(std::string_view text, size_t offset);

namespace detail {

// The offset of the bracket that opens nesting level kMaxJsonDepth + 1, if any.
std::optional<size_t> tooDeepAt(std::string_view text);
std::string parseReason(const std::string& what);

// The library's own DOM builders, told to keep the position of the first fault.
template <class Base>
class PositionedSax : public Base {
public:
    using Base::Base;
    using number_integer_t = typename Base::number_integer_t;
    using number_unsigned_t = typename Base::number_unsigned_t;
    using number_float_t = typename Base::number_float_t;
    using string_t = typename Base::string_t;

    bool start_object(std::size_t n) { return deeper() && Base::start_object(n); }
    bool start_array(std::size_t n) { return deeper() && Base::start_array(n); }
    bool end_object() { return --depth_, Base::end_object(); }
    bool end_array() { return --depth_, Base::end_array(); }

    template <class Exception>
    bool parse_error(std::size_t charsRead, const std::string& token, const Exception& e) {
        // The parser has read the whole token; a number's fault is best shown at its start.
        const size_t end = charsRead == 0 ? 0 : charsRead - 1;
        offset = e.id == 406 && token.size() <= end + 1 ? end + 1 - token.size() : end;
        reason = parseReason(e.what());
        return false;
    }

    bool tooDeep = false;
    size_t offset = 0;
    std::string reason;

private:
    bool deeper() {
        if (++depth_ <= kMaxJsonDepth) return true;
        tooDeep = true;
        return false;
    }
    int depth_ = 0;
};

}  // namespace detail

// Parses `text` into `out`; on a fault `out` is null and the result says where and what.
// `callback` works as the library's parse callback (it sees every key and value as it is read).
template <class J>
std::optional<std::string> parseJson(std::string_view text, J& out, typename J::parser_callback_t callback = nullptr) {
    const auto failed = [&](size_t offset, const std::string& reason) {
        out = nullptr;
        return lineColumn(text, offset) + ": not valid JSON: " + reason;
    };
    const auto run = [&](auto& sax) -> std::optional<std::string> {
        if (J::sax_parse(text.begin(), text.end(), &sax)) return std::nullopt;
        if (sax.tooDeep)
            return failed(detail::tooDeepAt(text).value_or(0),
                          "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return failed(sax.offset, sax.reason);
    };
    if (callback) {
        detail::PositionedSax<nlohmann::detail::json_sax_dom_callback_parser<J>> sax(out, std::move(callback), false);
        return run(sax);
    }
    detail::PositionedSax<nlohmann::detail::json_sax_dom_parser<J>> sax(out, false);
    return run(sax);
}

}  // namespace rr
