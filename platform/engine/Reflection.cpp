/*
 * Converts text and JSON into typed values, and looks up types, fields and operations by name.
 * Conversion faults come back as messages: parseOpArg fills its error and returns false, while the
 * fromJson overloads return the message, or an empty string on success. Either way the output
 * keeps its old value on a fault. Vectors and colours are read through the float overload, so its
 * range check covers each of their parts.
 */
#include "platform/engine/Reflection.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace rr {

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Vec3: return "vector";
        case FieldKind::Color: return "colour";
        case FieldKind::Object: return "object reference";
        case FieldKind::Transform: return "transform reference";
        case FieldKind::Component: return "component reference";
    }
    // With no default above, the compiler can warn about a kind that has no case; such a value
    // ends here.
    return "?";
}

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
    }
    return "?";
}

bool parseOpArg(ArgKind kind, const std::string& text, OpArg& out, std::string& error) {
    try {
        size_t used = 0;
        switch (kind) {
            case ArgKind::None: out = std::monostate{}; return true;
            case ArgKind::String: out = text; return true;
            case ArgKind::Bool:
                // A break leaves the switch for the shared error message at the end. Only these
                // two exact spellings pass, so "True" or "1" is refused.
                if (text != "true" && text != "false") break;
                out = text == "true";
                return true;
            case ArgKind::Int: {
                const int v = std::stoi(text, &used);
                // stoi stops at the first character it cannot use: for "12x" it reads 2 of 3
                // characters, so the text is refused.
                if (used != text.size()) break;
                out = v;
                return true;
            }
            case ArgKind::Float: {
                const float v = std::stof(text, &used);
                if (used != text.size()) break;
                out = v;
                return true;
            }
        }
    } catch (const std::exception&) {
    }
    // Reached by each break above and by the exceptions that stoi and stof throw for text without
    // a number or out of range.
    error = fmt::format("\"{}\" is not a {} argument", text, argKindName(kind));
    return false;
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view opName) const {
    for (const OpInfo& o : ops)
        if (o.name == opName) return &o;
    return nullptr;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : byName_) out.push_back(info.get());
    // Sorted here, so callers get name order whatever order byName_ keeps.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

namespace detail {

std::string fromJson(const Json& j, bool& out) {
    if (!j.is_boolean()) return "expected true or false";
    out = j.get<bool>();
    return {};
}

std::string fromJson(const Json& j, int& out) {
    // Must come before the signed case, since is_number_integer is true for unsigned values too.
    // Read as int64_t, 18446744073709551615 would become -1 and pass the range check.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > INT_MAX) return fmt::format("{} is too large for a whole number", j.dump());
        out = static_cast<int>(j.get<std::uint64_t>());
        return {};
    }
    if (j.is_number_integer()) {
        const std::int64_t n = j.get<std::int64_t>();
        if (n < INT_MIN || n > INT_MAX) return fmt::format("{} is too large for a whole number", j.dump());
        out = static_cast<int>(n);
        return {};
    }
    // A whole number written with a point still means that integer.
    if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
        const double n = j.get<double>();
        // Checked while still a double, because casting one outside int's range is undefined. So
        // 3.0 gives 3, 3.5 never gets here, and 1e10 is refused.
        if (n < INT_MIN || n > INT_MAX) return fmt::format("{} is too large for a whole number", j.dump());
        out = static_cast<int>(n);
        return {};
    }
    return "expected a whole number";
}

std::string fromJson(const Json& j, float& out) {
    if (!j.is_number()) return "expected a number";
    const double n = j.get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is refused along with
    // values beyond float's range.
    if (!(std::fabs(n) <= FLT_MAX)) return fmt::format("{} is too large for a number", j.dump());
    out = static_cast<float>(n);
    return {};
}

std::string fromJson(const Json& j, std::string& out) {
    if (!j.is_string()) return "expected a string";
    out = j.get<std::string>();
    return {};
}

std::string fromJson(const Json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) return "expected [x, y, z]";
    // Filled first and copied at the end, so a fault in z does not leave out with a new x and y.
    Vec3 v;
    for (int i = 0; i < 3; ++i) {
        // Tested here so that the message names the whole expected shape, not just "a number".
        if (!j[i].is_number()) return "expected [x, y, z] of numbers";
        if (std::string err = fromJson(j[i], v[i]); !err.empty()) return err;
    }
    out = v;
    return {};
}

std::string fromJson(const Json& j, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return "expected [r, g, b] or [r, g, b, a]";
    // The fourth 1 is the alpha of a colour given as three numbers: [0, 0.5, 1] becomes 0, 0.5, 1,
    // 1. Parts are not clamped to 0..1.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return "expected a colour of numbers";
        if (std::string err = fromJson(j[i], v[i]); !err.empty()) return err;
    }
    out = {v[0], v[1], v[2], v[3]};
    return {};
}

Json toJson(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
// Writes all four parts, alpha included, in the order fromJson reads them.
Json toJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace detail
}  // namespace rr
