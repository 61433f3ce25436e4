#include "platform/render/GlWidgets.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/components/Button.h"
#include "platform/components/Image.h"
#include "platform/components/Text.h"

namespace rr::render {

namespace {

void attribute(GLuint index, int size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

const Color kButton{0.1f, 0.32f, 0.7f, 1};
const Color kShade{0, 0, 0, 0.55f};

}  // namespace

GlWidgets::GlWidgets(GlslDialect dialect, const std::filesystem::path& fontFile)
    : font_(std::make_unique<GlFont>(fontFile)) {
    program_ = linkProgram(dialect, kScreenVertex, kScreenFragment);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    attribute(0, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, x));
    attribute(1, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, u));
    attribute(2, 4, sizeof(ScreenVertex), offsetof(ScreenVertex, r));
    glBindVertexArray(0);
}

GlWidgets::~GlWidgets() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void GlWidgets::appendRect(std::vector<ScreenVertex>& out, const ScreenRect& r, const Color& c) const {
    // An invisible widget (the fade between fades) would still cost a pass over its pixels.
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    const float u = font_->solidU(), v = font_->solidV();
    const ScreenVertex a{r.x, r.y, u, v, c.r, c.g, c.b, c.a};
    const ScreenVertex b{r.x + r.w, r.y, u, v, c.r, c.g, c.b, c.a};
    const ScreenVertex cc{r.x + r.w, r.y + r.h, u, v, c.r, c.g, c.b, c.a};
    const ScreenVertex d{r.x, r.y + r.h, u, v, c.r, c.g, c.b, c.a};
    out.insert(out.end(), {a, b, cc, a, cc, d});
}

int GlWidgets::draw(const RenderScene& scene, int width, int height) {
    std::vector<ScreenVertex> vertices;
    for (const WidgetBox& w : scene.widgets) {
        if (w.shade) {
            appendRect(vertices, w.rect, kShade);
            continue;
        }
        if (w.image) {
            ScreenRect r = w.rect;
            r.w *= std::clamp(w.image->fillAmount, 0.0f, 1.0f);
            appendRect(vertices, r, w.imageColor);
        } else if (w.button) {
            appendRect(vertices, w.rect, w.button->interactable ? kButton : Color{0.35f, 0.35f, 0.4f, 1});
        }
        if (w.text && !w.text->text.empty()) font_->appendText(vertices, w.text->text, w.rect, w.fontPixels, w.text->color);
        // The gamepad's and the keyboard's focus: a yellow frame around the button.
        if (w.button && scene.focused && w.object == scene.focused) {
            const ScreenRect& r = w.rect;
            const float t = std::max(3.0f, r.h * 0.08f);
            for (const ScreenRect& edge : {ScreenRect{r.x - t, r.y - t, r.w + 2 * t, t}, ScreenRect{r.x - t, r.y + r.h, r.w + 2 * t, t},
                                           ScreenRect{r.x - t, r.y, t, r.h}, ScreenRect{r.x + r.w, r.y, t, r.h}})
                appendRect(vertices, edge, {1, 0.85f, 0.1f, 1});
        }
    }
    const float scale = std::min(width / WidgetLayout::kReferenceWidth, height / WidgetLayout::kReferenceHeight);
    for (const AdBox& ad : scene.ads) {
        if (ad.fullScreen) {
            appendRect(vertices, ad.rect, {0.08f, 0.08f, 0.1f, 1});
            font_->appendText(vertices, ad.label, ad.rect, 48 * scale, {1, 1, 1, 1});
            appendRect(vertices, ad.close, {0.9f, 0.9f, 0.9f, 1});
            font_->appendText(vertices, "X", ad.close, 40 * scale, {0.1f, 0.1f, 0.1f, 1});
        } else {
            appendRect(vertices, ad.rect, {0.2f, 0.2f, 0.2f, 1});
            const ScreenRect inner{ad.rect.x + 2, ad.rect.y + 2, ad.rect.w - 4, ad.rect.h - 4};
            appendRect(vertices, inner, {0.97f, 0.97f, 0.9f, 1});
            font_->appendText(vertices, ad.label, inner, std::min(20 * scale, inner.h * 0.5f), {0.15f, 0.15f, 0.15f, 1});
        }
    }
    if (vertices.empty()) return 0;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "uScreen"), static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_->texture());
    glUniform1i(glGetUniformLocation(program_, "uAtlas"), 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(ScreenVertex), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    return 1;
}

}  // namespace rr::render
