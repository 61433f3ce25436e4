#pragma once
// A font baked into a one-channel atlas, with a full texel for solid shapes, and the layout of
// wrapped, centred text in a rectangle as textured quads.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/ShapeMesh.h"
#include "platform/render/WidgetLayout.h"

namespace rr::render {

class GlFont {
public:
    // Throws std::runtime_error when the file can't be read or is no font.
    explicit GlFont(const std::filesystem::path& file);
    ~GlFont();
    GlFont(const GlFont&) = delete;
    GlFont& operator=(const GlFont&) = delete;

    unsigned texture() const { return texture_; }
    // Where solid shapes sample the atlas.
    float solidU() const { return solidU_; }
    float solidV() const { return solidV_; }

    // Appends the text's quads, wrapped at the rectangle's width and centred in it.
    void appendText(std::vector<ScreenVertex>& out, const std::string& text, const ScreenRect& rect, float pixels,
                    const Color& color) const;
    float lineWidth(const std::string& line, float pixels) const;

    static std::filesystem::path defaultFile();

private:
    struct Glyph {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    static constexpr int kAtlas = 1024;
    static constexpr float kBakedPixels = 48;
    std::vector<Glyph> glyphs_;  // ASCII 32..126
    unsigned texture_ = 0;
    float solidU_ = 0, solidV_ = 0;
};

}  // namespace rr::render
