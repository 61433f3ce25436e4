#pragma once
// Where an object is drawn: its world placement moved by the poses of the playing animators on
// it and on its parents, so a clip carries the object's children along. Only the drawing asks;
// the transforms themselves stay where the game and physics put them.

#include "platform/animation/AnimationClips.h"

namespace rr {

class Transform;

// The pose as a matrix in its object's space: moved, then turned, then scaled.
glm::mat4 poseMatrix(const Pose& pose);

// `world` is the object's undrawn world matrix; with no pose playing above it, it comes back
// unchanged.
glm::mat4 posedWorld(const Transform& transform, const glm::mat4& world);

}  // namespace rr
