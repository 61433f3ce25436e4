#pragma once
// The scenes' animations as plain data: for each animator controller, its clips. A clip starts
// when its object is shown, when a bool parameter turns true or when a trigger is set, and
// moves its object's drawn pose through keyed offsets of position, rotation and scale. A
// controller may instead name another whose clips it shares. Read from
// content/settings/animations.json; docs/window.md describes the file.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace rr {

// An offset from where the object stands, in its own space: moved along its own axes, then
// turned (Euler degrees), then scaled. The rest pose moves nothing.
struct Pose {
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};
    Vec3 scale{1, 1, 1};
    bool operator==(const Pose&) const = default;
};

enum class Ease { Linear, In, Out, InOut };

// A pose at a moment of the clip; `ease` shapes the way there from the key before.
struct PoseKey {
    float at = 0;
    Pose pose;
    Ease ease = Ease::Linear;
};

enum class ClipStart { Show, Bool, Trigger };

struct Clip {
    std::string name;
    ClipStart start = ClipStart::Show;
    std::string parameter;  // the bool or trigger that starts it
    float length = 1;
    bool loop = false;
    std::vector<PoseKey> keys;  // in time order, at least one
};

// The pose `seconds` after the clip started. Before the first key it holds the first, after
// the last the last: a one-shot ends on its last key, a loop starts again at its length.
Pose evaluateClip(const Clip& clip, double seconds);

class AnimationClips {
public:
    // Reads the table; every error names the file, the controller and clip, and what is wrong.
    // A missing file is an empty table: nothing moves.
    static AnimationClips load(const std::filesystem::path& file, std::vector<std::string>& errors);
    static AnimationClips parse(const std::string& text, const std::string& source, std::vector<std::string>& errors);

    // The clips of a controller, in the table's order; empty for one it does not name.
    const std::vector<Clip>& controller(const std::string& name) const;

private:
    std::map<std::string, std::vector<Clip>> controllers_;
};

}  // namespace rr
