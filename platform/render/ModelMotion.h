#pragma once
// Where a model's moving parts are drawn this frame (MaterialTable.h's PartMotion): rotors
// spinning, wheels rolling with the distance their object travelled and steering with its
// front wheels, limbs swinging while their object walks, lamps flashing while their sound
// plays. Pure maths on what the scene reader gathers, so tests check it without an engine.

#include <set>
#include <string>

#include "platform/render/MaterialTable.h"

namespace rr::render {

// What moves one object's parts this frame.
struct MotionInputs {
    double time = 0;                                // game seconds
    float travelled = 0;                            // metres rolled forwards so far
    float steer = 0;                                // degrees the front wheels turn, right above 0
    bool moving = false;                            // it moved since the last frame
    const std::set<std::string>* bools = nullptr;   // the animator's bools that are true
    const std::set<std::string>* sounds = nullptr;  // the clips playing in the scene
};

struct PartPose {
    glm::mat4 local{1};  // the part in its model's space
    bool lit = false;    // a flashing lamp in its bright half
    bool dimmed = false; // a flashing lamp in its dark half, or with its sound off
};

PartPose posePart(const ModelPart& part, const MotionInputs& in);

// The part's placement at rest: moved, turned, scaled.
glm::mat4 restMatrix(const ModelPart& part);

}  // namespace rr::render
