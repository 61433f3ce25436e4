#include "platform/render/MaterialTable.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/render/Icons.h"

namespace rr::render {

namespace {

using Json = nlohmann::json;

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

void readColors(const Json& root, const char* key, const std::string& source, std::map<std::string, Color>& out,
                std::vector<std::string>& errors) {
    if (!root.contains(key)) return;
    if (!root[key].is_object()) return errors.push_back(fmt::format("{}: {} must be an object", source, key));
    for (const auto& [name, value] : root[key].items()) {
        Color c;
        if (readColor(value, c))
            out[name] = c;
        else
            errors.push_back(fmt::format("{}: {}.{}: takes a colour [r, g, b] or [r, g, b, a]", source, key, name));
    }
}

// A sprite is a colour, or an object with its colour, look and icon.
std::string readSprite(const Json& v, SpriteStyle& out) {
    if (readColor(v, out.color)) return {};
    if (!v.is_object()) return "takes a colour [r, g, b] or [r, g, b, a], or an object with color, look, icon and iconColor";
    for (const auto& [key, value] : v.items()) {
        if (key == "color") {
            if (!readColor(value, out.color)) return "color: takes [r, g, b] or [r, g, b, a]";
        } else if (key == "iconColor") {
            if (!readColor(value, out.iconColor)) return "iconColor: takes [r, g, b] or [r, g, b, a]";
        } else if (key == "look") {
            if (!value.is_string() || !lookFromName(value.get<std::string>(), out.look))
                return "look: takes flat, card, button, outlined, round or bar";
        } else if (key == "icon") {
            if (!value.is_string() || !isIconName(value.get<std::string>()))
                return fmt::format("icon: takes one of {}", fmt::join(iconNames(), ", "));
            out.icon = value.get<std::string>();
        } else {
            return fmt::format("has no key \"{}\"", key);
        }
    }
    return {};
}

std::string readPart(const Json& v, ModelPart& part) {
    if (!v.is_object()) return "takes an object";
    for (const auto& [key, value] : v.items()) {
        if (key == "primitive") {
            if (!value.is_string() || !MaterialTable::isPrimitive(value.get<std::string>()))
                return "primitive: takes box, cylinder, sphere, capsule or plane";
            part.primitive = value.get<std::string>();
        } else if (key == "offset" || key == "scale" || key == "rotation") {
            Vec3& target = key == "offset" ? part.offset : key == "scale" ? part.scale : part.rotation;
            if (!readVec(value, target)) return key + ": takes [x, y, z]";
        } else if (key == "material") {
            if (!value.is_number_integer() || value.get<int>() < 0) return "material: takes a slot number from 0";
            part.material = value.get<int>();
        } else if (key == "color") {
            if (!readColor(value, part.color)) return "color: takes [r, g, b] or [r, g, b, a]";
        } else {
            return fmt::format("has no key \"{}\"", key);
        }
    }
    return {};
}

}  // namespace

bool MaterialTable::isPrimitive(const std::string& name) {
    static const std::array<const char*, 5> kPrimitives = {"box", "cylinder", "sphere", "capsule", "plane"};
    for (const char* p : kPrimitives)
        if (name == p) return true;
    return false;
}

MaterialTable MaterialTable::load(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::ifstream in(file);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), errors);
}

MaterialTable MaterialTable::parse(const std::string& text, const std::string& source, std::vector<std::string>& errors) {
    MaterialTable table;
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errors.push_back(fmt::format("{}: not a JSON object", source));
        return table;
    }
    for (const auto& [key, value] : root.items())
        if (key != "materials" && key != "sprites" && key != "models")
            errors.push_back(fmt::format("{}: has no key \"{}\"", source, key));
    readColors(root, "materials", source, table.materials_, errors);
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
            return table;
        }
        for (const auto& [name, parts] : root["models"].items()) {
            if (!parts.is_array() || parts.empty()) {
                errors.push_back(fmt::format("{}: models.{}: takes a list of parts", source, name));
                continue;
            }
            std::vector<ModelPart>& model = table.models_[name];
            for (size_t i = 0; i < parts.size(); ++i) {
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

Color MaterialTable::material(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? fallback : it->second;
}

const SpriteStyle& MaterialTable::spriteStyle(const std::string& name) const {
    static const SpriteStyle kPlain;
    auto it = sprites_.find(name);
    return it == sprites_.end() ? kPlain : it->second;
}

const std::vector<ModelPart>& MaterialTable::model(const std::string& name) const {
    if (auto it = models_.find(name); it != models_.end()) return it->second;
    auto& single = singles_[name];
    if (single.empty()) {
        ModelPart part;
        part.primitive = isPrimitive(name) ? name : "box";
        part.material = 0;
        single.push_back(part);
    }
    return single;
}

}  // namespace rr::render
