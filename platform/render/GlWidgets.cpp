/*
 * Turns the scene's widgets, ads, consent form and overlay text into one list of screen triangles
 * each time draw runs, then sends them to OpenGL in as few program switches as splitByProgram
 * finds. The append methods make no draw calls: they add vertices through a ShapeMesh and the
 * font, both writing to the same vector, so the order of appending is the order of painting.
 * Positions are pixels from the top left with y down. Three programs share one vertex shader and
 * one vertex layout, and differ in how a pixel's coverage is found.
 */
#include "platform/render/GlWidgets.h"

#include "platform/render/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/components/Button.h"
#include "platform/components/Image.h"
#include "platform/components/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Icons.h"
#include "platform/render/ScreenTint.h"

namespace rr::render {

namespace {

// Describes one float attribute of the vertex array now bound, read from the buffer now bound to
// GL_ARRAY_BUFFER; both must be bound before the call. The offset is in bytes, passed as a pointer
// because the GL call takes it that way.
void attribute(GLuint index, int size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// The skin's fixed colours; a sprite brings its own.
const Color kPrimary{0.18f, 0.49f, 0.96f, 1};  // a button with no image of its own
const Color kDisabled{0.42f, 0.45f, 0.52f, 1};
const Color kFocus{1, 0.77f, 0.24f, 1};
const Color kWhite{1, 1, 1, 1};
constexpr float kShadowAlpha = 0.35f;  // a card's or a button's drop shadow, black
const Color kTextShadow{0, 0, 0, 0.5f};
// The style guide's card and secondary text, for what the skin draws with no sprite (the SDK's forms).
const Color kCard{0.118f, 0.165f, 0.227f, 0.97f};
const Color kBodyText{0.72f, 0.77f, 0.84f, 1};
const Color kSecondary{1, 1, 1, 0.14f};
constexpr float kPressedScale = 0.95f;

// Pixels become clip space with y flipped: y 0 lands at 1, the top, and y equal to the screen's
// height at -1. The fade widths are inverted here, once per vertex, so the fragment shader
// multiplies instead of dividing; the floor of 1e-3 keeps a width of 0 finite.
const char* const kScreenVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBox;
layout(location = 4) in vec3 aShadow;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vBox;
flat out vec3 vShadow;
void main() {
    vUv = aUv;
    vColor = aColor;
    vBox = vec4(aBox.xyz, 1.0 / max(aBox.w, 1e-3));
    vShadow = vec3(aShadow.x, 1.0 / max(aShadow.y, 1e-3), aShadow.z);
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Built three times: with ATLAS for the glyphs, whose coverage the atlas holds, with PLAIN for
// triangles whose vertices' colour is all there is (ScreenDraws.h), and with neither for the
// shapes, whose coverage is how far the pixel lies inside its rounded box (vUv from the box's
// centre; vBox its half size, corner radius and one over the width of its edge's fade). A
// shape's black shadow (vShadow: how far down, one over its fade's width, its alpha) is the
// same box lower down; the pixel is the shape over its shadow, blended once.
const char* const kScreenFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in vec4 vBox;
flat in vec3 vShadow;
#ifdef ATLAS
uniform sampler2D uAtlas;
#else
float outside(vec2 p) {
    vec2 q = abs(p) - vBox.xy + vBox.z;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vBox.z;
}
#endif
out vec4 fragColor;
void main() {
#if defined(ATLAS)
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
#elif defined(PLAIN)
    fragColor = vColor;
#else
    float shape = vColor.a * clamp(0.5 - outside(vUv) * vBox.w, 0.0, 1.0);
    float shadow = vShadow.z * clamp(0.5 - outside(vUv - vec2(0.0, vShadow.x)) * vShadow.y, 0.0, 1.0);
    float alpha = shape + shadow - shape * shadow;
    fragColor = vec4(vColor.rgb * (shape / max(alpha, 1e-4)), alpha);
#endif
}
)";

Color scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color lighter(const Color& c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}
// Multiplies the alpha the colour already has and doesn't replace it, so fades add up.
Color withAlpha(Color c, float a) {
    c.a *= a;
    return c;
}

ScreenRect grown(const ScreenRect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }
// Keeps the centre: a box 100 wide at k 0.95 becomes 95 wide and starts 2.5 further right.
ScreenRect shrunk(const ScreenRect& r, float k) {
    return {r.x + r.w * (1 - k) / 2, r.y + r.h * (1 - k) / 2, r.w * k, r.h * k};
}

// The corner radius of a look's shape in that box.
float radiusOf(WidgetLook look, const ScreenRect& r, float scale) {
    switch (look) {
        case WidgetLook::Card: return 16 * scale;
        case WidgetLook::Button:
        // Held to half the shorter side, beyond which the corners would overlap: at scale 1 a
        // button of 100 by 20 gets a radius of 10, not 14.
        case WidgetLook::Outlined: return std::min(14 * scale, std::min(r.w, r.h) / 2);
        case WidgetLook::Round:
        case WidgetLook::Bar: return std::min(r.w, r.h) / 2;
        case WidgetLook::Flat: return 0;
    }
    return 0;
}

// The look's shape, in the colour.
void appendLook(ShapeMesh& mesh, WidgetLook look, const ScreenRect& r, const Color& c, float fill, float scale) {
    const float radius = radiusOf(look, r, scale);
    switch (look) {
        case WidgetLook::Flat: {
            ScreenRect part = r;
            // The fill cuts the box from its right side, and isn't clamped here, so the caller
            // must pass 0 to 1.
            part.w *= fill;
            mesh.rect(part, c);
            return;
        }
        case WidgetLook::Card: {
            // The braces hold the shadow's drop, the width of its fade and its alpha. The alpha is
            // multiplied by the colour's, so a translucent card casts a fainter shadow.
            mesh.roundedRect(r, radius, lighter(c, 0.06f), c, {8 * scale, 28 * scale, kShadowAlpha * c.a});
            return;
        }
        case WidgetLook::Button:
        case WidgetLook::Round: {
            mesh.roundedRect(r, radius, lighter(c, 0.12f), scaled(c, 0.92f), {3 * scale, 8 * scale, kShadowAlpha * 0.8f * c.a});
            return;
        }
        case WidgetLook::Outlined: {
            mesh.roundedRect(r, radius, c);
            // The frame is white whatever the fill colour, and at least 1.5 pixels thick so it
            // survives on small screens.
            mesh.band(ShapeMesh::roundedRectOutline(r, radius), std::max(1.5f, 2 * scale), withAlpha(kWhite, 0.9f));
            return;
        }
        case WidgetLook::Bar: {
            // The dark track reaches 2 * scale past the gauge on each side, and its radius grows
            // by as much, so the two round ends stay concentric. It comes first because the
            // coloured part is painted over it.
            mesh.roundedRect(grown(r, 2 * scale), radius + 2 * scale, Color{0.05f, 0.07f, 0.1f, 0.65f * c.a});
            if (fill <= 0) return;
            // At least a round dot, so a nearly empty gauge still shows its colour.
            ScreenRect part = r;
            // With a gauge of 200 by 20, a fill of 0.02 would be 4 wide; it becomes 20, a full
            // circle at radius 10. A fill above 1 stops at the gauge's end.
            part.w = std::max(r.w * std::min(fill, 1.0f), std::min(r.w, r.h));
            mesh.roundedRect(part, radius, lighter(c, 0.2f), c);
            return;
        }
    }
}

}  // namespace

GlWidgets::GlWidgets(GlslDialect dialect, const std::filesystem::path& fontFile)
    : font_(std::make_unique<GlFont>(fontFile, GlFont::defaultRegularFile())) {
    shapeProgram_ = linkProgram(dialect, kScreenVertex, kScreenFragment);
    plainProgram_ = linkProgram(dialect, kScreenVertex, kScreenFragment, "#define PLAIN\n");
    textProgram_ = linkProgram(dialect, kScreenVertex, kScreenFragment, "#define ATLAS\n");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Indices and sizes must match the locations in kScreenVertex. Each offset names the first
    // float of a run, so ScreenVertex has to keep the floats of a run next to each other.
    attribute(0, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, x));
    attribute(1, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, u));
    attribute(2, 4, sizeof(ScreenVertex), offsetof(ScreenVertex, r));
    attribute(3, 4, sizeof(ScreenVertex), offsetof(ScreenVertex, halfW));
    attribute(4, 3, sizeof(ScreenVertex), offsetof(ScreenVertex, shadowDrop));
    glBindVertexArray(0);
}

GlWidgets::~GlWidgets() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(shapeProgram_);
    glDeleteProgram(plainProgram_);
    glDeleteProgram(textProgram_);
}

// Appends one widget from back to front: its shape, its icon, its text, then the focus frame.
// `mesh` must write into `out`, or text and shapes would lose their order.
void GlWidgets::appendWidget(ShapeMesh& mesh, std::vector<ScreenVertex>& out, const RenderScene& scene,
                             const WidgetBox& w, float scale) const {
    if (w.shade) return mesh.rect(w.rect, kPopupShade);
    const bool pressed = isPressed(scene, w.object);
    // Everything below is laid out in r, so icon, text box and focus frame shrink with a pressed
    // button; the font size doesn't.
    const ScreenRect r = pressed ? shrunk(w.rect, kPressedScale) : w.rect;
    // A style counts only along with an image. An image without one is a flat rectangle, and a
    // button without an image gets the button look in kPrimary.
    const SpriteStyle* style = w.image ? w.style : nullptr;
    WidgetLook look = style ? style->look : WidgetLook::Flat;
    Color colour = w.image ? w.imageColor : kPrimary;
    const bool painted = w.image || w.button;
    if (w.button && !w.image) look = WidgetLook::Button;
    // The disabled grey replaces the hue but keeps the alpha of the colour it replaces.
    if (w.button && !w.button->interactable) colour = withAlpha(kDisabled, colour.a);
    if (pressed) colour = scaled(colour, 0.8f);
    const std::string* icon = style && !style->icon.empty() ? &style->icon : nullptr;
    const bool hasText = w.text && !w.text->text.empty();
    // A flat image with an icon and no text is the icon alone, in the image's colour.
    const bool iconAlone = icon && look == WidgetLook::Flat && !hasText;
    if (painted && !iconAlone)
        appendLook(mesh, look, r, colour, w.image ? std::clamp(w.image->fillAmount, 0.0f, 1.0f) : 1.0f, scale);
    ScreenRect textBox = r;
    if (icon) {
        const bool alone = iconAlone;
        const Color ink = alone ? colour : style->iconColor;
        if (hasText) {
            // The icon leads the label, the two centred together when the label fits on a line.
            const float side = std::min(r.h * 0.62f, r.w * 0.4f), pad = (r.h - side) / 2, gap = side * 0.4f;
            const float label = font_->lineWidth(w.text->text, w.fontPixels, w.text->bold);
            const float room = r.w - 2 * pad - side - gap;
            // In a box of 200 by 50 the side is 31, the pad 9.5 and the gap 12.4, which leaves
            // 137.6 of room. A label 80 wide fits, so the icon starts at 38.3 and the text at
            // 81.7. A longer one pins the icon to the left pad, and its text box is just that
            // room.
            const float left = label <= room ? r.x + (r.w - side - gap - label) / 2 : r.x + pad;
            drawIcon(mesh, *icon, {left, r.y + pad, side, side}, ink);
            const float textLeft = left + side + gap;
            textBox = label <= room ? ScreenRect{textLeft, r.y, label, r.h}
                                    : ScreenRect{textLeft, r.y, r.x + r.w - pad - textLeft, r.h};
        } else {
            drawIcon(mesh, *icon, alone ? r : shrunk(r, 0.62f), ink);
        }
    }
    if (hasText) {
        // Bare light text keeps a drop shadow, so it reads on sky and asphalt alike.
        const Color& t = w.text->color;
        // The weighted sum is the text's brightness as the eye sees it; above 0.5 counts as light.
        // Text on a painted shape has its own background and gets no shadow.
        if (!painted && 0.3f * t.r + 0.59f * t.g + 0.11f * t.b > 0.5f) {
            const float lift = std::max(1.0f, 2 * scale);
            const ScreenRect under{textBox.x + lift * 0.5f, textBox.y + lift, textBox.w, textBox.h};
            // Appended before the text itself, so it lies underneath, and its alpha follows the
            // text's.
            font_->appendText(out, w.text->text, under, w.fontPixels, withAlpha(kTextShadow, w.text->color.a),
                              w.text->bold);
        }
        font_->appendText(out, w.text->text, textBox, w.fontPixels, w.text->color, w.text->bold);
    }
    // The gamepad's and the keyboard's focus: a yellow frame around the button.
    if (w.button && scene.focused && w.object == scene.focused) {
        // At scale 1 the band is 4 thick and its outline lies 5 outside the button; a radius of 14
        // becomes 19, which keeps the frame's corners parallel to the button's.
        const float t = std::max(3.0f, 4 * scale);
        const ScreenRect frame = grown(r, t + 1);
        mesh.band(ShapeMesh::roundedRectOutline(frame, radiusOf(look, r, scale) + t + 1), t, kFocus);
    }
}

void GlWidgets::appendAds(ShapeMesh& mesh, std::vector<ScreenVertex>& out, const RenderScene& scene,
                          float scale) const {
    for (const AdBox& ad : scene.ads) {
        if (ad.fullScreen) {
            mesh.rect(ad.rect, {0.08f, 0.08f, 0.1f, 1});
            font_->appendText(out, ad.label, ad.rect, 48 * scale, {1, 1, 1, 1});
            mesh.rect(ad.close, {0.9f, 0.9f, 0.9f, 1});
            font_->appendText(out, "X", ad.close, 40 * scale, {0.1f, 0.1f, 0.1f, 1});
        } else {
            mesh.rect(ad.rect, {0.2f, 0.2f, 0.2f, 1});
            // The border is what the smaller, lighter rectangle leaves visible of the dark one: 2
            // pixels on each side at any scale.
            const ScreenRect inner{ad.rect.x + 2, ad.rect.y + 2, ad.rect.w - 4, ad.rect.h - 4};
            mesh.rect(inner, {0.97f, 0.97f, 0.9f, 1});
            // The label shrinks with a low banner: at scale 1, an inner height of 46 keeps 20
            // pixels, while 26 gives 13.
            font_->appendText(out, ad.label, inner, std::min(20 * scale, inner.h * 0.5f), {0.15f, 0.15f, 0.15f, 1});
        }
    }
}

void GlWidgets::appendConsentForm(ShapeMesh& mesh, std::vector<ScreenVertex>& out, const RenderScene& scene,
                                  float scale) const {
    if (!scene.consentForm) return;
    const ConsentFormBox& form = *scene.consentForm;
    // The screen's size isn't passed in, so the shade is simply far larger than a screen and the
    // GPU clips it.
    mesh.rect({0, 0, 1e5f, 1e5f}, kPopupShade);
    appendLook(mesh, WidgetLook::Card, form.card, kCard, 1, scale);
    font_->appendText(out, form.title, form.titleRect, form.titlePixels, kWhite);
    font_->appendText(out, form.text, form.textRect, form.textPixels, kBodyText, false);
    for (size_t i = 0; i < form.buttons.size(); ++i) {
        const ConsentFormButton& b = form.buttons[i];
        // An icon decides the look before `primary` does, which then still picks the colour.
        const WidgetLook look = b.icon.empty() ? (b.primary ? WidgetLook::Button : WidgetLook::Outlined) : WidgetLook::Round;
        appendLook(mesh, look, b.rect, b.primary ? kPrimary : kSecondary, 1, scale);
        if (!b.icon.empty()) drawIcon(mesh, b.icon, shrunk(b.rect, 0.5f), kWhite);
        if (!b.label.empty()) font_->appendText(out, b.label, b.rect, 24 * scale, kWhite);
        // An index that matches no button, such as -1, frames none.
        if (static_cast<int>(i) == scene.consentFocus) {
            const float t = std::max(3.0f, 4 * scale);
            mesh.band(ShapeMesh::roundedRectOutline(grown(b.rect, t + 1), radiusOf(look, b.rect, scale) + t + 1), t,
                      kFocus);
        }
    }
}

// Skips the first `folded` widgets and returns the number of draw calls made. Later groups cover
// earlier ones: widgets, ads, consent form, overlay text.
int GlWidgets::draw(const RenderScene& scene, int width, int height, size_t folded) {
    vertices_.clear();
    ShapeMesh mesh(vertices_);
    // The smaller ratio wins, so sizes multiplied by it fit the tighter side of a screen with
    // another shape than the reference.
    const float scale = std::min(width / WidgetLayout::kReferenceWidth, height / WidgetLayout::kReferenceHeight);
    for (size_t i = folded; i < scene.widgets.size(); ++i) {
        const WidgetBox& w = scene.widgets[i];
        // A faded-out group (a panel before it grows in, the HUD behind a card) shows nothing.
        if (w.opacity < kUnseenAlpha) continue;
        // Marks where this widget's vertices begin, so the turn and the opacity below touch its
        // shapes, icon and text but no earlier widget's.
        const size_t first = vertices_.size();
        appendWidget(mesh, vertices_, scene, w, scale);
        if (w.turn != 0) {
            // y runs down, so this turns the widget clockwise on the screen.
            const float c = std::cos(w.turn), s = std::sin(w.turn);
            // The pivot is the centre of the unpressed box, which a pressed widget shares because
            // shrinking keeps it.
            const float cx = w.rect.x + w.rect.w / 2, cy = w.rect.y + w.rect.h / 2;
            for (size_t i = first; i < vertices_.size(); ++i) {
                const float dx = vertices_[i].x - cx, dy = vertices_[i].y - cy;
                // Only positions turn. A shape's u and v stay in the box's own frame, so its
                // rounded corners turn with it. A quarter turn takes a point 10 right of the
                // centre to 10 below it.
                vertices_[i].x = cx + dx * c - dy * s;
                vertices_[i].y = cy + dx * s + dy * c;
            }
        }
        if (w.opacity < 1)
            for (size_t i = first; i < vertices_.size(); ++i) vertices_[i].a *= w.opacity;
    }
    appendAds(mesh, vertices_, scene, scale);
    appendConsentForm(mesh, vertices_, scene, scale);
    if (!scene.overlayText.empty()) {
        const float px = 20 * scale;
        // The chip is 12 * scale wider than its text at either end, and its radius of half the
        // height rounds the ends fully.
        const float w = font_->lineWidth(scene.overlayText, px) + 24 * scale, h = 32 * scale;
        const ScreenRect chip{8 * scale, 8 * scale, w, h};
        mesh.roundedRect(chip, h / 2, {0, 0, 0, 0.6f});
        font_->appendText(vertices_, scene.overlayText, chip, px, {0.7f, 1, 0.6f, 1});
    }
    // Returns before any GL state is changed.
    if (vertices_.empty()) return 0;
    // Depth testing stays off and blending on after the return, so a pass that follows has to set
    // its own.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Uniform values belong to a program, so the screen's size goes to each. The text program must
    // come last: the uAtlas call below sets a uniform of whichever program is current.
    for (unsigned program : {shapeProgram_, plainProgram_, textProgram_}) {
        glUseProgram(program);
        glUniform2f(glGetUniformLocation(program, "uScreen"), static_cast<float>(width), static_cast<float>(height));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_->texture());
    glUniform1i(glGetUniformLocation(textProgram_, "uAtlas"), 0);
    splitByProgram(vertices_, ordered_, draws_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The ranges in draws_ index ordered_, not vertices_, so ordered_ is what gets uploaded. The
    // whole store is replaced each time, so the buffer follows the list's size.
    glBufferData(GL_ARRAY_BUFFER, ordered_.size() * sizeof(ScreenVertex), ordered_.data(), GL_STREAM_DRAW);
    for (const ScreenDraw& d : draws_) {
        glUseProgram(d.program == ScreenProgram::Glyph   ? textProgram_
                     : d.program == ScreenProgram::Plain ? plainProgram_
                                                         : shapeProgram_);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
    }
    return static_cast<int>(draws_.size());
}

}  // namespace rr::render
