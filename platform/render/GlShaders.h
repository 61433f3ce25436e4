#pragma once
// The renderer's shader programs. Each is written once in the subset that OpenGL 3.3 core and
// OpenGL ES 3.0 share; only the first line differs.

#include <string>

namespace rr::render {

enum class GlslDialect { Core330, Es300 };

// The full source of a shader for the dialect, with `defines` ("#define NAME\n" lines) after
// the version line.
std::string shaderSource(GlslDialect dialect, const char* body, const char* defines = "");

// Compiles and links a program; throws std::runtime_error with the driver's log on failure.
unsigned linkProgram(GlslDialect dialect, const char* vertexBody, const char* fragmentBody, const char* defines = "");

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kPresentVertex;
extern const char* const kPresentFragment;

}  // namespace rr::render
