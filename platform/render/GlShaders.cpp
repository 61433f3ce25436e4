#include "platform/render/GlShaders.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace rr::render {

// Meshes are drawn instanced: each instance brings its model matrix and colour.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightSpace;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uCameraPosition;
// Lit per vertex: the ambient share, and what the sun adds where no shadow falls (the fragment
// shader only weighs it by the shadow). The parts are flat-faced boxes and smooth round shapes,
// so this is the light per pixel would give too.
out vec3 vAmbient;
out vec3 vSun;
out vec3 vFromCamera;
out vec3 vShadowAt;
out float vAlpha;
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
    vAmbient = aColor.rgb * 0.35;
    vSun = aColor.rgb * 0.65 * diffuse * uLightColor;
    // Fog needs the distance per pixel (a kilometre-wide ground box has its corners far off),
    // the way to the camera interpolates exactly.
    vFromCamera = world.xyz - uCameraPosition;
    vec4 l = uLightSpace * world;  // orthographic: w is 1
    vShadowAt = l.xyz * 0.5 + 0.5;
    vAlpha = aColor.a;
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

// One filtered tap of the shadow map: the sampler compares four texels and blends them.
const char* const kMeshFragment = R"(
in vec3 vAmbient;
in vec3 vSun;
in vec3 vFromCamera;
in vec3 vShadowAt;
in float vAlpha;
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec3 p = vShadowAt;
    float sun = 1.0;
    if (uShadowOn > 0.5 && p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
        sun = 0.25 + 0.75 * texture(uShadowMap, vec3(p.xy, p.z - 0.002));
    vec3 lit = vAmbient + vSun * sun;
    float fog = 1.0 - exp(-uFogDensity * length(vFromCamera));
    fragColor = vec4(mix(lit, uFogColor, clamp(fog, 0.0, 1.0)), vAlpha);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 p = aCentre + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aSize;
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner) * 2.0;
    float soft = clamp(1.0 - r, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * soft);
}
)";

const char* const kScreenVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The atlas holds the glyphs' coverage and one full texel that solid shapes sample.
const char* const kScreenFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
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

const char* const kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uWorld;
out vec4 fragColor;
void main() {
    fragColor = texture(uWorld, vUv);
}
)";

std::string shaderSource(GlslDialect dialect, const char* body) {
    const char* head = dialect == GlslDialect::Core330 ? "#version 330 core\n"
                                                        : "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
    return std::string(head) + body;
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

unsigned linkProgram(GlslDialect dialect, const char* vertexBody, const char* fragmentBody) {
    const GLuint vs = compile(GL_VERTEX_SHADER, shaderSource(dialect, vertexBody));
    const GLuint fs = compile(GL_FRAGMENT_SHADER, shaderSource(dialect, fragmentBody));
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
