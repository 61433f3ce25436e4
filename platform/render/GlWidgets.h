#pragma once
// Draws a frame's screen widgets and ads over the world in the UI skin: the shapes of the skin
// (ShapeMesh) and the icons (Icons.h), the font's glyphs, in a draw for each program they need
// (ScreenDraws.h), three for most screens. How each widget looks comes from
// its image's sprite style (docs/window.md, "The UI skin").
// Needs a current GL context for its whole life.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/GlFont.h"
#include "platform/render/GlShaders.h"
#include "platform/render/RenderScene.h"
#include "platform/render/ScreenDraws.h"

namespace rr::render {

class GlWidgets {
public:
    GlWidgets(GlslDialect dialect, const std::filesystem::path& fontFile);
    ~GlWidgets();
    GlWidgets(const GlWidgets&) = delete;
    GlWidgets& operator=(const GlWidgets&) = delete;

    // Draws onto the bound framebuffer, leaving out the scene's first `folded` widgets (a
    // leadingTint the caller has laid over the screen itself); returns the draw calls made.
    int draw(const RenderScene& scene, int width, int height, size_t folded = 0);

private:
    void appendWidget(ShapeMesh& mesh, std::vector<ScreenVertex>& out, const RenderScene& scene, const WidgetBox& w,
                      float scale) const;
    void appendAds(ShapeMesh& mesh, std::vector<ScreenVertex>& out, const RenderScene& scene, float scale) const;
    void appendConsentForm(ShapeMesh& mesh, std::vector<ScreenVertex>& out, const RenderScene& scene,
                           float scale) const;

    std::unique_ptr<GlFont> font_;
    unsigned shapeProgram_ = 0, plainProgram_ = 0, textProgram_ = 0;
    unsigned vao_ = 0, vbo_ = 0;
    // Kept between frames, so their room is not made anew.
    std::vector<ScreenVertex> vertices_, ordered_;
    std::vector<ScreenDraw> draws_;
};

}  // namespace rr::render
