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
out vec3 vNormal;
out vec3 vWorld;
out vec4 vLight;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // A part scaled unevenly (a flat wheel, a long beam) keeps its normals square to its faces:
    // the model matrix's columns are its axes times their scales, so dividing by the squared
    // scales leaves the rotation over the scale.
    vec3 scale2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                       dot(aModel[2].xyz, aModel[2].xyz));
    vNormal = mat3(aModel) * (aNormal / scale2);
    vLight = uLightSpace * world;
    vColor = aColor;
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

const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vLight;
in vec4 vColor;
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    // Both faces of thin parts (planes, open shells) catch the light.
    float diffuse = abs(dot(n, -uLightDirection));
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (uShadowOn > 0.5 && p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
        vec2 texel = vec2(1.0 / 2048.0);
        float light = 0.0;
        for (int i = -1; i <= 1; i += 2)
            for (int j = -1; j <= 1; j += 2)
                light += texture(uShadowMap, vec3(p.xy + vec2(float(i), float(j)) * texel, p.z - 0.002));
        diffuse *= 0.25 + 0.75 * (light / 4.0);
    }
    vec3 lit = vColor.rgb * (0.35 + 0.65 * diffuse * uLightColor);
    float d = length(vWorld - uCameraPosition);
    float fog = 1.0 - exp(-uFogDensity * d);
    fragColor = vec4(mix(lit, uFogColor, clamp(fog, 0.0, 1.0)), vColor.a);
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
