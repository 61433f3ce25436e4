#pragma once
// The look of the scenes' names: material name -> its look (a colour, and the procedural
// surface its faces wear), image sprite -> its style (a base colour, an image drawing its colour
// times its sprite's, with the skin's look and an icon), and model name -> the primitives it is
// built from, some of which move as they are drawn (wheels, rotors, limbs, flashing lamps). Read
// from content/settings/materials.json.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/SpriteStyle.h"

namespace rr::render {

// How a surface is coloured: its colour, the layer of SurfaceTextures.h on its faces (-1:
// plain) and on its top faces (-1: as the other faces), and how much of it shines by itself
// (1: a lamp or a flame, unchanged by light and shade).
struct MaterialLook {
    Color color{0.7f, 0.7f, 0.7f, 1};
    int surface = -1;
    int top = -1;
    float emissive = 0;
    bool operator==(const MaterialLook&) const = default;
};

// How a part moves as it is drawn, in its model's space; game time drives it, so a pause holds
// it. A part has at most one of these.
struct PartMotion {
    enum class Kind {
        None,
        Spin,       // turns about its own axes at `axis` degrees a second (rotors)
        Wheel,      // rolls with the object's travel; a `front` wheel also steers (CarController)
        Swing,      // swings by up to `degrees` about `axis` through `pivot`, once every `period`
                    // seconds, while the object's animator has the bool `when`, or while the
                    // object moves for `when` "moving" (or always, without `when`)
        Flash,      // shines in the first half of every `period` seconds while a sound named
                    // `when` plays anywhere in the scene (the siren), and is dull otherwise
    };
    Kind kind = Kind::None;
    Vec3 axis{0, 0, 0};
    Vec3 pivot{0, 0, 0};
    float degrees = 0, period = 1, phase = 0;  // phase: a share of the period
    bool front = false;
    std::string when;
    bool operator==(const PartMotion&) const = default;
};

// One primitive of a model, placed in the model's own space; `material` indexes the mesh
// renderer's materials (past the end: the part's own look).
struct ModelPart {
    std::string primitive = "box";
    Vec3 offset{0, 0, 0};
    Vec3 scale{1, 1, 1};
    Vec3 rotation{0, 0, 0};  // Euler degrees
    int material = 0;
    MaterialLook look;       // its own colour, surface and shine
    PartMotion motion;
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

    Color material(const std::string& name) const { return look(name).color; }
    MaterialLook look(const std::string& name) const;
    Color sprite(const std::string& name) const { return spriteStyle(name).color; }
    // An unknown sprite is a white flat rectangle.
    const SpriteStyle& spriteStyle(const std::string& name) const;
    // A primitive's name is a model of one part; an unknown model is one grey box.
    const std::vector<ModelPart>& model(const std::string& name) const;

    Color fallback{0.7f, 0.7f, 0.7f, 1};

private:
    std::map<std::string, MaterialLook> materials_;
    std::map<std::string, SpriteStyle> sprites_;
    std::map<std::string, std::vector<ModelPart>> models_;
    mutable std::map<std::string, std::vector<ModelPart>> singles_;
};

}  // namespace rr::render
