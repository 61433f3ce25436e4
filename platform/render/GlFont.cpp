/*
 * Bakes glyphs with stb_truetype at one size, then lays text out from their stored boxes and
 * advances, scaled to the size asked for. The constructor does the baking and uploads the atlas
 * once; measuring and layout afterwards make no GL calls. appendText wraps by lineWidth, centres
 * the block and emits two triangles for each glyph. Both methods use the same advances and skip
 * the same bytes, which keeps the lines centred.
 */
#include "platform/render/GlFont.h"

#include "platform/render/GlApi.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rr::render {

namespace {

// A byte c has its glyph at c - kFirst, so 'A' (65) is entry 33.
constexpr int kFirst = 32, kCount = 95;

// Each line of the text (a line break starts one) wrapped word by word at the width.
std::vector<std::string> wrap(const GlFont& font, const std::string& text, float pixels, float width, bool bold) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            const std::string tried = line.empty() ? word : line + " " + word;
            // An empty line takes any word, so one wider than the rectangle gets a line to itself,
            // unbroken.
            if (!line.empty() && font.lineWidth(tried, pixels, bold) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = tried;
            }
        }
        // A paragraph with no words adds nothing, so blank lines in the text take no height.
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::filesystem::path GlFont::defaultFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

std::filesystem::path GlFont::defaultRegularFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

// A face's glyphs in its half of the atlas.
void GlFont::bake(const std::filesystem::path& file, int face, std::vector<unsigned char>& pixels) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the font " + file.string());
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr int kHalf = kAtlas / 2;
    std::vector<stbtt_bakedchar> baked(kCount);
    // stb is given a bitmap 512 rows high that starts at the face's own half, so the faces can't
    // overlap. A result of zero or less means that not all glyphs fitted.
    if (stbtt_BakeFontBitmap(data.data(), 0, kBakedPixels, pixels.data() + face * kHalf * kAtlas, kAtlas, kHalf, kFirst,
                             kCount, baked.data()) <= 0)
        throw std::runtime_error("not a font, or too large for the atlas: " + file.string());
    // stb counts rows from the start of that half: row 10 of the second face is row 522 of the
    // atlas.
    const auto shift = static_cast<unsigned short>(face * kHalf);
    for (const stbtt_bakedchar& b : baked)
        glyphs_[face].push_back({b.x0, static_cast<unsigned short>(b.y0 + shift), b.x1,
                                 static_cast<unsigned short>(b.y1 + shift), b.xoff, b.yoff, b.xadvance});
}

GlFont::GlFont(const std::filesystem::path& boldFile, const std::filesystem::path& regularFile) {
    std::vector<unsigned char> pixels(kAtlas * kAtlas, 0);
    // Baking comes before the texture is made, so a throw here leaves no GL object behind.
    bake(boldFile, 0, pixels);
    std::error_code missing;
    if (!regularFile.empty() && std::filesystem::exists(regularFile, missing))
        bake(regularFile, 1, pixels);
    else
        glyphs_[1] = glyphs_[0];

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlas, kAtlas, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlFont::~GlFont() {
    if (texture_) glDeleteTextures(1, &texture_);
}

float GlFont::lineWidth(const std::string& line, float pixels, bool bold) const {
    const std::vector<Glyph>& glyphs = glyphs_[bold ? 0 : 1];
    float w = 0;
    for (unsigned char c : line)
        if (c >= kFirst && c < kFirst + kCount) w += glyphs[c - kFirst].xadvance;
    // An advance of 30 at the baked 48 pixels becomes 15 at 24.
    return w * pixels / kBakedPixels;
}

void GlFont::appendText(std::vector<ScreenVertex>& out, const std::string& text, const ScreenRect& rect, float pixels,
                        const Color& color, bool bold) const {
    const std::vector<Glyph>& glyphs = glyphs_[bold ? 0 : 1];
    const float scale = pixels / kBakedPixels;
    const std::vector<std::string> lines = wrap(*this, text, pixels, rect.w, bold);
    const float lineHeight = pixels * 1.2f;
    // For two lines of 20-pixel text in a rectangle 100 high at y 0, the lines are 24 apart, the
    // block starts at 26 and the baselines fall at 45 and 69. A block taller than the rectangle
    // spills equally above and below.
    float baseline = rect.y + (rect.h - lineHeight * lines.size()) / 2 + pixels * 0.95f;
    for (const std::string& line : lines) {
        float x = rect.x + (rect.w - lineWidth(line, pixels, bold)) / 2;
        for (unsigned char c : line) {
            if (c < kFirst || c >= kFirst + kCount) continue;
            const Glyph& g = glyphs[c - kFirst];
            // The offsets run from the pen on the baseline to the glyph's top left corner; y grows
            // downwards, so a negative yoff lifts it.
            const float x0 = x + g.xoff * scale, y0 = baseline + g.yoff * scale;
            const float x1 = x0 + (g.x1 - g.x0) * scale, y1 = y0 + (g.y1 - g.y0) * scale;
            const float u0 = g.x0 / float(kAtlas), v0 = g.y0 / float(kAtlas);
            const float u1 = g.x1 / float(kAtlas), v1 = g.y1 / float(kAtlas);
            const ScreenVertex a{x0, y0, u0, v0, color.r, color.g, color.b, color.a};
            const ScreenVertex b{x1, y0, u1, v0, color.r, color.g, color.b, color.a};
            const ScreenVertex cc{x1, y1, u1, v1, color.r, color.g, color.b, color.a};
            const ScreenVertex d{x0, y1, u0, v1, color.r, color.g, color.b, color.a};
            out.insert(out.end(), {a, b, cc, a, cc, d});
            // The pen moves by the advance, not the box's width, so a space still takes room.
            x += g.xadvance * scale;
        }
        baseline += lineHeight;
    }
}

}  // namespace rr::render
