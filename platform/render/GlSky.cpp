/*
 * Fills the pixels the world left open with the sky's gradient and sun, drawing one triangle
 * without a vertex buffer. The vertex shader builds its corners from the vertex index, so the
 * empty vertex array is bound just because core OpenGL needs one.
 */
#include "platform/render/GlSky.h"

#include "platform/render/GlApi.h"

#include <cmath>

#include <glm/gtc/type_ptr.hpp>

namespace rr::render {

GlSky::GlSky(GlslDialect dialect) : program_(linkProgram(dialect, kSkyVertex, kSkyFragment)) {
    glGenVertexArrays(1, &vao_);
}

GlSky::~GlSky() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

int GlSky::draw(const SkyLook& look, const CameraView& camera, float aspect) {
    const auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
    glUseProgram(program_);
    const glm::mat3 axes(camera.rotation * Vec3(1, 0, 0), camera.rotation * Vec3(0, 1, 0), camera.rotation * Vec3(0, 0, 1));
    glUniformMatrix3fv(at("uCameraAxes"), 1, GL_FALSE, glm::value_ptr(axes));
    // fieldOfView is the vertical angle in degrees: 90 gives a tangent of 1, and an aspect of 2
    // then makes the sideways one 2.
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) / 2);
    glUniform2f(at("uTanHalf"), tanHalf * aspect, tanHalf);
    glUniform3fv(at("uZenith"), 1, glm::value_ptr(look.zenith));
    glUniform3fv(at("uHorizon"), 1, glm::value_ptr(look.horizon));
    glUniform3fv(at("uSunDisc"), 1, glm::value_ptr(look.sunDisc));
    glUniform3fv(at("uTowardsSun"), 1, glm::value_ptr(look.towardsSun));
    glEnable(GL_DEPTH_TEST);
    // The triangle lies at depth 1, equal to a depth buffer cleared to 1, so less-than would
    // reject it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    return 1;
}

}  // namespace rr::render
