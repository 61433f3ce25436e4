#include "platform/render/GlShaders.h"

#include "platform/render/GlApi.h"

#include <stdexcept>

namespace rr::render {

// Meshes are drawn instanced: each instance brings its model matrix, its colour and its
// surface (the texture layers of its faces and top, and how much it shines by itself). Built
// twice: with SURFACES defined for the parts that wear a procedural surface, and without for
// the plain ones, which then neither work out a texel's place nor sample one.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aSurface;
uniform mat4 uViewProjection;
uniform mat4 uLightSpace;
uniform vec3 uLightDirection;
uniform vec3 uSunLight;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uCameraPosition;
#ifdef SURFACES
uniform float uTime;
// Per surface layer: a tile's metres across and along, the mode (0 tiled, 1 strip, 2 decal) and
// the metres a second it flows.
uniform vec4 uLayers[16];
#endif
// Lit per vertex: the light from the sky and the ground, and what the sun adds where no shadow
// falls (the fragment shader only weighs it by the shadow). The parts are flat-faced boxes and
// smooth round shapes, so this is the light per pixel would give too.
out vec3 vAmbient;
out vec3 vSun;
flat out float vAlpha;  // the part's own, so not interpolated across its faces
out vec3 vFromCamera;
out vec3 vShadowAt;
#ifdef SURFACES
out vec3 vColor;
flat out float vEmissive;
out vec2 vUv;
flat out float vLayer;

// Where on its surface's picture a point of a face lies: the face's own two axes (a top face's
// x and z, a side's horizontal axis and y), 0 to 1 across a box's face, then tiled by its size
// in metres as the layer's mode says.
vec2 surfaceUv(vec3 p, vec3 n, vec3 metres, vec4 layer) {
    vec3 an = abs(n);
    vec2 at, size;
    if (an.y >= an.x && an.y >= an.z) { at = p.xz; size = metres.xz; }
    else if (an.x >= an.z) { at = p.zy; size = metres.zy; }
    else { at = p.xy; size = metres.xy; }
    at += 0.5;
    if (layer.z > 1.5) return at;
    if (layer.z > 0.5) {
        // A strip runs along the face's longer axis: u across it once, v along it in tiles.
        bool alongFirst = size.x >= size.y;
        vec2 uv = alongFirst ? at.yx : at;
        float along = alongFirst ? size.x : size.y;
        uv.y *= max(1.0, floor(along / layer.y + 0.5));
        return uv;
    }
    return at * max(vec2(1.0), floor(size / layer.xy + 0.5));
}
#endif

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // A part scaled unevenly (a flat wheel, a long beam) keeps its normals square to its faces:
    // the model matrix's columns are its axes times their scales, so dividing by the squared
    // scales leaves the rotation over the scale.
    vec3 scale2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                       dot(aModel[2].xyz, aModel[2].xyz));
    vec3 n = normalize(mat3(aModel) * (aNormal / scale2));
    // Both faces of a thin part (a plane) catch the light: the one seen takes the normal. A face
    // turned from the sun gets none of it; were it lit, its own body's shadow would cross it in
    // the shadow map's steps.
    if (dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
    vAlpha = aColor.a;
#ifndef SURFACES
    // A plain part's colour is known here, so the light comes coloured, and what shines by
    // itself is folded in: the fragment shader only weighs the sun by the shadow.
    float e = aSurface.z;
    vAmbient = aColor.rgb * mix(ambient, vec3(1.0), e);
    vSun = aColor.rgb * uSunLight * diffuse * (1.0 - e);
#else
    vAmbient = ambient;
    vSun = uSunLight * diffuse;
    vColor = aColor.rgb;
    vEmissive = aSurface.z;
    // A top face wears the top's layer where the part has one; a face without one is plain.
    float layer = aNormal.y > 0.5 && aSurface.y >= 0.0 ? aSurface.y : aSurface.x;
    vLayer = layer;
    vec4 tiling = uLayers[int(max(layer, 0.0))];
    vec2 uv = surfaceUv(aPosition, aNormal, sqrt(scale2), tiling);
    // Water's ripples drift.
    vUv = uv + vec2(uTime * tiling.w) / tiling.xy;
#endif
    // Fog needs the distance per pixel (a kilometre-wide ground box has its corners far off),
    // the way to the camera interpolates exactly.
    vFromCamera = world.xyz - uCameraPosition;
    vec4 l = uLightSpace * world;  // orthographic: w is 1
    vShadowAt = l.xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

// The shadow map's pass: depth only, from the light.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightSpace;
void main() {
    gl_Position = uLightSpace * aModel * vec4(aPosition, 1.0);
}
)";

const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// One filtered tap of the shadow map: the sampler compares four texels and blends them. A
// surface's texel says how it is coloured (SurfaceTextures.h): alpha 1 is the part's colour
// times the texel's grey (0.5 neutral), 0.5 the texel's own colour, 0 its own colour by day and
// a lit window at dusk.
const char* const kMeshFragment = R"(
in vec3 vAmbient;
in vec3 vSun;
flat in float vAlpha;
in vec3 vFromCamera;
in vec3 vShadowAt;
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform vec3 uFogColor;
uniform float uFogDensity;
#ifdef SURFACES
in vec3 vColor;
flat in float vEmissive;
in vec2 vUv;
flat in float vLayer;
uniform sampler2DArray uSurfaces;
uniform float uDusk;
uniform vec3 uWindowLight;
#endif
out vec4 fragColor;
void main() {
#ifdef SURFACES
    vec3 base = vColor;
    float glow = 0.0;
    if (vLayer >= 0.0) {
        vec4 t = texture(uSurfaces, vec3(vUv, vLayer));
        base = mix(t.rgb, t.rgb * 2.0 * vColor.rgb, clamp(2.0 * t.a - 1.0, 0.0, 1.0));
        glow = clamp(1.0 - 2.0 * t.a, 0.0, 1.0) * uDusk;
    }
#endif
    vec3 p = vShadowAt;
    float sun = 1.0;
    if (uShadowOn > 0.5 && p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
        sun = texture(uShadowMap, vec3(p.xy, p.z - 0.002));
#ifdef SURFACES
    vec3 lit = mix(base * (vAmbient + vSun * sun), base, vEmissive);
    lit = mix(lit, uWindowLight, glow);
#else
    vec3 lit = vAmbient + vSun * sun;
#endif
    float fog = 1.0 - exp(-uFogDensity * length(vFromCamera));
    fragColor = vec4(mix(lit, uFogColor, clamp(fog, 0.0, 1.0)), vAlpha);
}
)";

// The sky, drawn after the solid parts at the far plane, so only what they left open is shaded:
// a gradient from the horizon (the fog's colour) up to the zenith, and the sun's disc with a
// halo. Each corner's ray is the camera's axes weighed by the view's extent, which interpolates
// exactly across the screen.
const char* const kSkyVertex = R"(
uniform mat3 uCameraAxes;  // the camera's right, up and forward in the world
uniform vec2 uTanHalf;     // the tangents of half the view's width and height
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4), float((gl_VertexID & 2) * 2)) - 1.0;
    vRay = uCameraAxes * vec3(corner * uTanHalf, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDisc;
uniform vec3 uTowardsSun;
out vec4 fragColor;
void main() {
    // Powers by squaring and a square root, not pow: a software renderer shades every sky
    // pixel, and pow is its dearest instruction.
    vec3 d = normalize(vRay);
    vec3 c = mix(uHorizon, uZenith, sqrt(max(d.y, 0.0)));
    float s1 = max(dot(d, uTowardsSun), 0.0);
    float s2 = s1 * s1, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
    c = mix(c, uSunDisc, smoothstep(0.9990, 0.9994, s1));
    c += uSunDisc * (0.35 * s32 * s16 + 0.12 * s4 * s2);
    fragColor = vec4(c, 1.0);
}
)";

// Effects' quads (Effects.h), placed whole on the CPU; the colour comes premultiplied, its
// alpha 0 for light that is added, so one blend draws glows and smoke together.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aShape;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
flat out float vShape;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A puff is a soft disc; a streak a band soft at its sides; a flame a tongue, round at the
// root and drawn out to a point, with a hotter heart.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
flat in float vShape;
out vec4 fragColor;
void main() {
    float cover;
    if (vShape < 0.5) {
        // Even across most of the disc, so a column of puffs reads as one plume.
        cover = clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0);
        fragColor = vColor * cover;
    } else if (vShape > 1.5) {
        cover = clamp(1.0 - vCorner.x * vCorner.x, 0.0, 1.0);
        fragColor = vColor * cover;
    } else {
        float y = vCorner.y * 0.5 + 0.5;
        float halfWidth = sin(3.14159 * pow(y, 0.45)) + 0.001;
        float x = abs(vCorner.x) / halfWidth;
        cover = clamp(1.0 - x, 0.0, 1.0) * clamp(y * 6.0, 0.0, 1.0);
        float heart = clamp(1.0 - x * 2.0, 0.0, 1.0) * (1.0 - y);
        fragColor = vColor * cover + vec4(vec3(0.35, 0.3, 0.12) * heart * vColor.a, 0.0) * cover;
    }
}
)";

// The world's picture stretched over the screen: one triangle that covers it, from the vertex
// index alone.
const char* const kPresentVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 2), float((gl_VertexID & 2)));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With TINT, a colour laid over the world as it is stretched (a popup's shade, ScreenTint.h).
const char* const kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uWorld;
#ifdef TINT
uniform vec4 uTint;
#endif
out vec4 fragColor;
void main() {
    fragColor = texture(uWorld, vUv);
#ifdef TINT
    fragColor.rgb = mix(fragColor.rgb, uTint.rgb, uTint.a);
#endif
}
)";

std::string shaderSource(GlslDialect dialect, const char* body, const char* defines) {
    const char* head = dialect == GlslDialect::Core330 ? "#version 330 core\n"
                                                        : "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                                                          "precision mediump sampler2DArray;\n";
    return std::string(head) + defines + body;
}

namespace {

// The driver's log when the status is not set, else nothing.
template <class GetStatus, class GetLog>
std::string failure(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog) {
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok) return {};
    char log[2048] = {};
    getLog(object, sizeof log, nullptr, log);
    return log[0] ? log : "no reason given";
}

GLuint compile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    if (std::string why = failure(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog); !why.empty()) {
        glDeleteShader(shader);
        throw std::runtime_error(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + why);
    }
    return shader;
}

}  // namespace

unsigned linkProgram(GlslDialect dialect, const char* vertexBody, const char* fragmentBody, const char* defines) {
    const GLuint vs = compile(GL_VERTEX_SHADER, shaderSource(dialect, vertexBody, defines));
    const GLuint fs = compile(GL_FRAGMENT_SHADER, shaderSource(dialect, fragmentBody, defines));
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (std::string why = failure(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog); !why.empty()) {
        glDeleteProgram(program);
        throw std::runtime_error("shader program does not link: " + why);
    }
    return program;
}

}  // namespace rr::render
