#include "platform/render/MaterialTable.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/render/Icons.h"
#include "platform/render/SurfaceTextures.h"

namespace rr::render {

namespace {

using Json = nlohmann::json;

// Checks the size and every element before it writes, so a refused value leaves `out` as it was.
// Three numbers get an alpha of 1: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
bool readColor(const Json& v, Color& out) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    for (const Json& c : v)
        if (!c.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
    return true;
}

bool readVec(const Json& v, Vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (const Json& c : v)
        if (!c.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

// A sprite is a colour, or an object with its colour, look and icon.
std::string readSprite(const Json& v, SpriteStyle& out) {
    // The short form is tried first. When it fails, the colour still has its default, so the
    // object form below may leave `color` out.
    if (readColor(v, out.color)) return {};
    if (!v.is_object()) return "takes a colour [r, g, b] or [r, g, b, a], or an object with color, look, icon and iconColor";
    for (const auto& [key, value] : v.items()) {
        if (key == "color") {
            if (!readColor(value, out.color)) return "color: takes [r, g, b] or [r, g, b, a]";
        } else if (key == "iconColor") {
            if (!readColor(value, out.iconColor)) return "iconColor: takes [r, g, b] or [r, g, b, a]";
        } else if (key == "look") {
            // The type test must come first, as get<std::string> throws on a value that is not a
            // string.
            if (!value.is_string() || !lookFromName(value.get<std::string>(), out.look))
                return "look: takes flat, card, button, outlined, round or bar";
        } else if (key == "icon") {
            // Checked as the table is read, so a misspelt icon is reported with the list of valid
            // names, where drawIcon would only return false.
            if (!value.is_string() || !isIconName(value.get<std::string>()))
                return fmt::format("icon: takes one of {}", fmt::join(iconNames(), ", "));
            out.icon = value.get<std::string>();
        } else {
            return fmt::format("has no key \"{}\"", key);
        }
    }
    return {};
}

// Writes before its callers test the range, so an emissive of 2 is stored and then refused. That
// does no harm, because an entry with an error is dropped whole.
bool readNumber(const Json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}

// A negative layer means failure, both for a value that is not a string and for a negative answer
// from surfaceLayer.
std::string readSurface(const Json& v, int& layer) {
    layer = v.is_string() ? surfaceLayer(v.get<std::string>()) : -1;
    return layer < 0 ? "takes one of " + surfaceNames() : "";
}

// The keys a material's look and a part's own look share; an empty answer when `key` is none
// of them and nothing went wrong is told apart by `known`.
std::string readLookKey(const std::string& key, const Json& value, MaterialLook& look, bool& known) {
    // Set before the value is read, so that a known key with a bad value still counts as known;
    // only the last lines clear it.
    known = true;
    if (key == "color") return readColor(value, look.color) ? "" : "color: takes [r, g, b] or [r, g, b, a]";
    if (key == "surface" || key == "top") {
        // One reader serves both keys, and the key goes before its message, as in "top: takes one
        // of ...".
        const std::string e = readSurface(value, key == "surface" ? look.surface : look.top);
        return e.empty() ? "" : key + ": " + e;
    }
    if (key == "emissive")
        return readNumber(value, look.emissive) && look.emissive >= 0 && look.emissive <= 1 ? ""
                                                                                             : "emissive: takes a number from 0 to 1";
    known = false;
    return {};
}

std::string readMaterial(const Json& v, MaterialLook& look) {
    if (readColor(v, look.color)) return {};
    if (!v.is_object()) return "takes a colour [r, g, b] or [r, g, b, a], or an object with color, surface, top, emissive";
    for (const auto& [key, value] : v.items()) {
        bool known = false;
        // The error is tested before `known`, since an unknown key comes back with an empty error
        // too.
        if (std::string e = readLookKey(key, value, look, known); !e.empty()) return e;
        if (!known) return fmt::format("has no key \"{}\"", key);
    }
    return {};
}

void readMaterials(const Json& root, const std::string& source, std::map<std::string, MaterialLook>& out,
                   std::vector<std::string>& errors) {
    // Needed before the lookups below: on a const Json, operator[] must not be given a key that is
    // absent.
    if (!root.contains("materials")) return;
    if (!root["materials"].is_object()) return errors.push_back(fmt::format("{}: materials must be an object", source));
    for (const auto& [name, value] : root["materials"].items()) {
        // A new look for each entry, so that nothing from one material, or from a half-read one,
        // carries over to the next.
        MaterialLook look;
        if (std::string e = readMaterial(value, look); !e.empty())
            errors.push_back(fmt::format("{}: materials.{}: {}", source, name, e));
        else
            out[name] = look;
    }
}

// The keys of a part's motion object: `allowed` lists those that kind takes.
std::string readMotionObject(const std::string& key, const Json& v, std::initializer_list<const char*> allowed,
                             PartMotion& m) {
    if (!v.is_object()) return key + ": takes an object";
    for (const auto& [k, value] : v.items()) {
        // The init-capture gives the lambda a reference to `k`, as C++17 does not let a structured
        // binding be captured directly. Keys that the kind does not take end here, so "degrees" is
        // refused for a flash.
        if (std::find_if(allowed.begin(), allowed.end(), [&k = k](const char* a) { return k == a; }) == allowed.end())
            return fmt::format("{}: has no key \"{}\"", key, k);
        // Each branch reads its value and tests its rule in one go: `when` must not be empty and
        // `period` must be above 0. The last branch can only be `degrees` or `phase`, because the
        // allowed lists name no other keys.
        bool ok = true;
        if (k == "axis" || k == "pivot")
            ok = readVec(value, k == "axis" ? m.axis : m.pivot);
        else if (k == "when")
            ok = value.is_string() && !(m.when = value.get<std::string>()).empty();
        else if (k == "period")
            ok = readNumber(value, m.period) && m.period > 0;
        else
            ok = readNumber(value, k == "degrees" ? m.degrees : m.phase);
        if (!ok) {
            const char* takes = k == "axis" || k == "pivot" ? "[x, y, z]"
                                : k == "when"               ? "a name"
                                : k == "period"             ? "seconds above 0"
                                                            : "a number";
            return fmt::format("{}.{}: takes {}", key, k, takes);
        }
    }
    return {};
}

std::string readMotion(const std::string& key, const Json& value, PartMotion& m) {
    // A kind already set means that an earlier key of the same part gave it a motion. Keys come in
    // alphabetical order, so a part with both spin and wheel gets the error at wheel.
    if (m.kind != PartMotion::Kind::None) return key + ": a part moves one way only";
    if (key == "spin") {
        m.kind = PartMotion::Kind::Spin;
        return readVec(value, m.axis) ? "" : "spin: takes [x, y, z] degrees a second";
    }
    if (key == "wheel") {
        m.kind = PartMotion::Kind::Wheel;
        if (!value.is_string() || (value != "front" && value != "rear")) return "wheel: takes front or rear";
        m.front = value == "front";
        return {};
    }
    if (key == "swing") {
        m.kind = PartMotion::Kind::Swing;
        std::string e = readMotionObject(key, value, {"axis", "pivot", "degrees", "period", "phase", "when"}, m);
        // The axis starts as zero, so this catches a missing axis as well as a written [0, 0, 0].
        // An earlier error is kept rather than replaced.
        if (e.empty() && glm::length(m.axis) < 1e-6f) e = "swing: takes an axis";
        return e;
    }
    // readPart passes only four keys, so what is left here is flash. A fifth kind of motion needs
    // its own branch above this line.
    m.kind = PartMotion::Kind::Flash;
    std::string e = readMotionObject(key, value, {"period", "phase", "when"}, m);
    // A swing may leave `when` out and then moves always; a flash has no such meaning without it,
    // so it must be given.
    if (e.empty() && m.when.empty()) e = "flash: takes when, the sound it flashes with";
    return e;
}

std::string readPart(const Json& v, ModelPart& part) {
    if (!v.is_object()) return "takes an object";
    for (const auto& [key, value] : v.items()) {
        bool known = false;
        // The look keys go first and skip the rest of the chain when they match; otherwise they
        // would end in the unknown key error at its end.
        if (std::string e = readLookKey(key, value, part.look, known); !e.empty()) return e;
        if (known) continue;
        if (key == "primitive") {
            if (!value.is_string() || !MaterialTable::isPrimitive(value.get<std::string>()))
                return "primitive: takes box, cylinder, sphere, capsule, plane, cone or wedge";
            part.primitive = value.get<std::string>();
        } else if (key == "offset" || key == "scale" || key == "rotation") {
            Vec3& target = key == "offset" ? part.offset : key == "scale" ? part.scale : part.rotation;
            if (!readVec(value, target)) return key + ": takes [x, y, z]";
        } else if (key == "material") {
            // Whole numbers only: 1.0 is refused although it equals 1. No upper limit is tested,
            // as a slot past the renderer's materials stands for the part's own look.
            if (!value.is_number_integer() || value.get<int>() < 0) return "material: takes a slot number from 0";
            part.material = value.get<int>();
        } else if (key == "spin" || key == "wheel" || key == "swing" || key == "flash") {
            if (std::string e = readMotion(key, value, part.motion); !e.empty()) return e;
        } else {
            return fmt::format("has no key \"{}\"", key);
        }
    }
    return {};
}

}  // namespace

// Reading a part, hasModel and model all rely on this list. The message in readPart spells the
// names out again, so a new primitive must be added there as well.
bool MaterialTable::isPrimitive(const std::string& name) {
    static const std::array<const char*, 7> kPrimitives = {"box", "cylinder", "sphere", "capsule", "plane", "cone", "wedge"};
    for (const char* p : kPrimitives)
        if (name == p) return true;
    return false;
}

MaterialTable MaterialTable::load(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::ifstream in(file);
    // A file that cannot be opened adds no error. An empty file does open, and parse then reports
    // it as not a JSON object.
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), errors);
}

MaterialTable MaterialTable::parse(const std::string& text, const std::string& source, std::vector<std::string>& errors) {
    MaterialTable table;
    // The false turns exceptions off: broken text gives a discarded value, which the next line
    // tests.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errors.push_back(fmt::format("{}: not a JSON object", source));
        return table;
    }
    // An unknown section is reported, but reading goes on with the known ones.
    for (const auto& [key, value] : root.items())
        if (key != "materials" && key != "sprites" && key != "models")
            errors.push_back(fmt::format("{}: has no key \"{}\"", source, key));
    readMaterials(root, source, table.materials_, errors);
    if (root.contains("sprites")) {
        if (!root["sprites"].is_object()) errors.push_back(fmt::format("{}: sprites must be an object", source));
        else
            for (const auto& [name, value] : root["sprites"].items()) {
                SpriteStyle style;
                if (std::string e = readSprite(value, style); !e.empty())
                    errors.push_back(fmt::format("{}: sprites.{}: {}", source, name, e));
                else
                    table.sprites_[name] = style;
            }
    }
    if (root.contains("models")) {
        if (!root["models"].is_object()) {
            errors.push_back(fmt::format("{}: models must be an object", source));
            // Leaving early skips nothing, as models are the last section; a section added after
            // this one would be skipped.
            return table;
        }
        for (const auto& [name, parts] : root["models"].items()) {
            if (!parts.is_array() || parts.empty()) {
                errors.push_back(fmt::format("{}: models.{}: takes a list of parts", source, name));
                continue;
            }
            std::vector<ModelPart>& model = table.models_[name];
            for (size_t i = 0; i < parts.size(); ++i) {
                // A faulty part is left out and the others are kept. The index in the error counts
                // the parts in the file: if the second of three is bad, the error says [1] and the
                // model has two parts.
                ModelPart part;
                if (std::string e = readPart(parts[i], part); !e.empty())
                    errors.push_back(fmt::format("{}: models.{}[{}]: {}", source, name, i, e));
                else
                    model.push_back(part);
            }
        }
    }
    return table;
}

MaterialLook MaterialTable::look(const std::string& name) const {
    auto it = materials_.find(name);
    // Only the colour is taken from `fallback`; the surfaces stay at -1 and the emissive at 0. It
    // is read at each call, so a change to it shows at once.
    return it == materials_.end() ? MaterialLook{fallback} : it->second;
}

const SpriteStyle& MaterialTable::spriteStyle(const std::string& name) const {
    // Static, because the method returns a reference, which must still be valid after the call.
    static const SpriteStyle kPlain;
    auto it = sprites_.find(name);
    return it == sprites_.end() ? kPlain : it->second;
}

const std::vector<ModelPart>& MaterialTable::model(const std::string& name) const {
    // The table's own models come first, so one named "box" there takes the place of the
    // primitive.
    if (auto it = models_.find(name); it != models_.end()) return it->second;
    // The one-part model is made when a name is first asked for and then reused, which is why
    // singles_ is mutable. A std::map does not move its entries, so references given out earlier
    // survive later additions.
    auto& single = singles_[name];
    if (single.empty()) {
        ModelPart part;
        // Asking for "cone" gives a cone, while a name that is neither in the table nor a
        // primitive gives a box. Slot 0 lets either one take the mesh renderer's first material.
        part.primitive = isPrimitive(name) ? name : "box";
        part.material = 0;
        single.push_back(part);
    }
    return single;
}

}  // namespace rr::render
