#pragma once
// A font in two faces, bold and regular, baked into one one-channel atlas (bold in its top half,
// regular below), and the layout of wrapped, centred text in
// a rectangle as textured quads.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/ShapeMesh.h"
#include "platform/render/WidgetLayout.h"

namespace rr::render {

class GlFont {
public:
    // Throws std::runtime_error when the bold file can't be read or is no font. Without a
    // regular file (none given, or none there) the regular face is the bold one.
    explicit GlFont(const std::filesystem::path& boldFile, const std::filesystem::path& regularFile = {});
    ~GlFont();
    GlFont(const GlFont&) = delete;
    GlFont& operator=(const GlFont&) = delete;

    unsigned texture() const { return texture_; }

    // Appends the text's quads, wrapped at the rectangle's width (a line break starts a line)
    // and centred in it.
    void appendText(std::vector<ScreenVertex>& out, const std::string& text, const ScreenRect& rect, float pixels,
                    const Color& color, bool bold = true) const;
    float lineWidth(const std::string& line, float pixels, bool bold = true) const;

    static std::filesystem::path defaultFile();         // DejaVu Sans Bold, from Debian
    static std::filesystem::path defaultRegularFile();  // DejaVu Sans

private:
    struct Glyph {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    static constexpr int kAtlas = 1024;
    static constexpr float kBakedPixels = 48;
    void bake(const std::filesystem::path& file, int face, std::vector<unsigned char>& pixels);
    std::vector<Glyph> glyphs_[2];  // ASCII 32..126, bold then regular
    unsigned texture_ = 0;
};

}  // namespace rr::render
