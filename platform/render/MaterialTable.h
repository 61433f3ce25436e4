#pragma once
// The look of the scenes' names: material name -> colour, image sprite -> its style (a base
// colour, an image drawing its colour times its sprite's, with the skin's look and an icon), and
// model name -> the primitives it is built from. Read from content/settings/materials.json.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/SpriteStyle.h"

namespace rr::render {

// One primitive of a model, placed in the model's own space; `material` indexes the mesh
// renderer's materials (past the end: the part's own colour).
struct ModelPart {
    std::string primitive = "box";
    Vec3 offset{0, 0, 0};
    Vec3 scale{1, 1, 1};
    Vec3 rotation{0, 0, 0};  // Euler degrees
    int material = 0;
    Color color{0.7f, 0.7f, 0.7f, 1};
};

class MaterialTable {
public:
    static bool isPrimitive(const std::string& name);

    // Reads the table; errors name the file and the entry. A missing file gives an empty table.
    static MaterialTable load(const std::filesystem::path& file, std::vector<std::string>& errors);
    static MaterialTable parse(const std::string& text, const std::string& source, std::vector<std::string>& errors);

    // Whether the table has the name: a material, or a model (primitives are models too).
    bool hasMaterial(const std::string& name) const { return materials_.count(name) > 0; }
    bool hasModel(const std::string& name) const { return isPrimitive(name) || models_.count(name) > 0; }

    Color material(const std::string& name) const;
    Color sprite(const std::string& name) const { return spriteStyle(name).color; }
    // An unknown sprite is a white flat rectangle.
    const SpriteStyle& spriteStyle(const std::string& name) const;
    // A primitive's name is a model of one part; an unknown model is one grey box.
    const std::vector<ModelPart>& model(const std::string& name) const;

    Color fallback{0.7f, 0.7f, 0.7f, 1};

private:
    std::map<std::string, Color> materials_;
    std::map<std::string, SpriteStyle> sprites_;
    std::map<std::string, std::vector<ModelPart>> models_;
    mutable std::map<std::string, std::vector<ModelPart>> singles_;
};

}  // namespace rr::render
