#pragma once
// Draws a frame's screen widgets and ads over the world in the UI skin, in one batch: the
// shapes of the skin (ShapeMesh), the icons (Icons.h) and the font's glyphs share one atlas, so
// a frame's whole screen is a single draw call. How each widget looks comes from its image's
// sprite style (docs/window.md, "The UI skin").
// Needs a current GL context for its whole life.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/GlFont.h"
#include "platform/render/GlShaders.h"
#include "platform/render/RenderScene.h"

namespace rr::render {

class GlWidgets {
public:
    GlWidgets(GlslDialect dialect, const std::filesystem::path& fontFile);
    ~GlWidgets();
    GlWidgets(const GlWidgets&) = delete;
    GlWidgets& operator=(const GlWidgets&) = delete;

    // Draws onto the bound framebuffer; returns the draw calls made (0 or 1).
    int draw(const RenderScene& scene, int width, int height);

private:
    void appendWidget(ShapeMesh& mesh, std::vector<ScreenVertex>& out, const RenderScene& scene, const WidgetBox& w,
                      float scale) const;
    void appendAds(ShapeMesh& mesh, std::vector<ScreenVertex>& out, const RenderScene& scene, float scale) const;
    void appendConsentForm(ShapeMesh& mesh, std::vector<ScreenVertex>& out, const RenderScene& scene,
                           float scale) const;

    std::unique_ptr<GlFont> font_;
    unsigned program_ = 0;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<ScreenVertex> vertices_;  // kept between frames, so its room is not made anew
};

}  // namespace rr::render
