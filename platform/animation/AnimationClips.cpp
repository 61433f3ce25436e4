/*
 * Turns the animation table's JSON text into clips and works out a clip's pose at a given time.
 * Reading goes down from table to clip to key. The helpers return an empty string for success or a
 * message, to which each caller adds where it happened, so one bad clip is reported and dropped
 * while the rest load. Evaluation does no checks of its own and relies on what reading enforces: a
 * length above 0, at least one key, and keys in time order.
 */
#include "platform/animation/AnimationClips.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/JsonText.h"
#include "platform/engine/Reflection.h"

namespace rr {

namespace {

using Json = nlohmann::json;

// Maps progress 0..1 onto 0..1, with both ends fixed so that keys are still met exactly. At u =
// 0.25, In gives 0.0625, Out 0.4375 and InOut 0.15625.
float eased(Ease ease, float u) {
    switch (ease) {
        case Ease::In: return u * u;
        case Ease::Out: return 1 - (1 - u) * (1 - u);
        case Ease::InOut: return u * u * (3 - 2 * u);
        case Ease::Linear: break;
    }
    return u;
}

bool readEase(const Json& v, Ease& out) {
    static const std::map<std::string, Ease> kEases = {
        {"linear", Ease::Linear}, {"in", Ease::In}, {"out", Ease::Out}, {"inOut", Ease::InOut}};
    if (!v.is_string()) return false;
    const auto it = kEases.find(v.get<std::string>());
    if (it == kEases.end()) return false;
    out = it->second;
    return true;
}

// A key that leaves out a channel keeps the key before's (the first key's: the rest pose).
std::string readKey(const Json& v, float length, PoseKey& key) {
    // The caller fills `key.pose` beforehand, so only the channels named here are overwritten. The
    // ease is not carried over: without one the key is linear.
    if (!v.is_object()) return "takes an object";
    if (!v.contains("at")) return "at: missing (seconds into the clip)";
    for (const auto& [name, value] : v.items()) {
        if (name == "at") {
            float at = 0;
            if (!detail::fromJson(value, at).empty() || at < 0 || at > length)
                return fmt::format("at: takes seconds from 0 to the clip's length {}", length);
            key.at = at;
        } else if (name == "position" || name == "rotation" || name == "scale") {
            Vec3& target = name == "position" ? key.pose.position : name == "rotation" ? key.pose.rotation : key.pose.scale;
            if (!detail::fromJson(value, target).empty()) return name + ": takes [x, y, z]";
        } else if (name == "ease") {
            if (!readEase(value, key.ease)) return "ease: takes linear, in, out or inOut";
        } else {
            return fmt::format("has no key \"{}\"", name);
        }
    }
    return {};
}

// Counts the starts it finds, so that none and more than one are both refused by the same check at
// the end.
std::string readStart(const Json& v, Clip& clip) {
    int starts = 0;
    if (v.contains("onShow")) {
        if (!v["onShow"].is_boolean() || !v["onShow"].get<bool>()) return "onShow: takes true";
        clip.start = ClipStart::Show;
        ++starts;
    }
    for (const char* key : {"bool", "trigger"}) {
        if (!v.contains(key)) continue;
        if (!v[key].is_string() || v[key].get<std::string>().empty())
            return fmt::format("{}: takes a parameter name", key);
        clip.start = std::string(key) == "bool" ? ClipStart::Bool : ClipStart::Trigger;
        clip.parameter = v[key].get<std::string>();
        ++starts;
    }
    if (starts != 1) return "takes one start: \"onShow\": true, \"bool\": NAME or \"trigger\": NAME";
    return {};
}

std::string readClip(const Json& v, Clip& clip) {
    if (!v.is_object()) return "takes an object";
    if (!v.contains("clip") || !v["clip"].is_string()) return "clip: takes the clip's name";
    // Stored before the remaining checks so that parse can name the clip in the error if one of
    // them fails.
    clip.name = v["clip"].get<std::string>();
    for (const auto& [name, value] : v.items())
        if (name != "clip" && name != "onShow" && name != "bool" && name != "trigger" && name != "length" &&
            name != "loop" && name != "keys")
            return fmt::format("has no key \"{}\"", name);
    if (std::string e = readStart(v, clip); !e.empty()) return e;
    // Looping takes the time modulo this length, so zero must not get through.
    if (!v.contains("length") || !detail::fromJson(v["length"], clip.length).empty() || !(clip.length > 0))
        return "length: takes seconds above 0";
    if (v.contains("loop")) {
        if (!v["loop"].is_boolean()) return "loop: takes true or false";
        clip.loop = v["loop"].get<bool>();
    }
    if (!v.contains("keys") || !v["keys"].is_array() || v["keys"].empty()) return "keys: takes a list of one key or more";
    Pose carried;
    for (size_t k = 0; k < v["keys"].size(); ++k) {
        PoseKey key;
        key.pose = carried;
        if (std::string e = readKey(v["keys"][k], clip.length, key); !e.empty())
            return fmt::format("keys[{}].{}", k, e);
        // Equal times are allowed and make a jump: with keys at 0, 1 and 1, the pose blends
        // towards the second key and switches to the third at 1.
        if (!clip.keys.empty() && key.at < clip.keys.back().at)
            return fmt::format("keys[{}].at: {} comes before the key before it ({})", k, key.at, clip.keys.back().at);
        clip.keys.push_back(key);
        carried = key.pose;
    }
    return {};
}

}  // namespace

// Needs at least one key. Negative times count as 0.
Pose evaluateClip(const Clip& clip, double seconds) {
    double t = seconds < 0 ? 0 : seconds;
    // With a length of 2, 5 seconds becomes 1. A loop does not blend back to its first key: it
    // holds the last one until the length is reached, then jumps.
    if (clip.loop) t = std::fmod(t, static_cast<double>(clip.length));
    // Stops at the first key later than t, so below a.at <= t < b.at holds and the division is
    // never by zero, even where keys share a time.
    size_t next = 0;
    while (next < clip.keys.size() && clip.keys[next].at <= t) ++next;
    if (next == 0) return clip.keys.front().pose;
    if (next == clip.keys.size()) return clip.keys.back().pose;
    const PoseKey& a = clip.keys[next - 1];
    const PoseKey& b = clip.keys[next];
    const float u = eased(b.ease, static_cast<float>((t - a.at) / (b.at - a.at)));
    // Angles are blended as plain numbers, so a key at 0 followed by one at 360 makes a full turn.
    return {glm::mix(a.pose.position, b.pose.position, u), glm::mix(a.pose.rotation, b.pose.rotation, u),
            glm::mix(a.pose.scale, b.pose.scale, u)};
}

AnimationClips AnimationClips::load(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::ifstream in(file);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.parent_path().filename().string() + "/" + file.filename().string(), errors);
}

AnimationClips AnimationClips::parse(const std::string& text, const std::string& source,
                                     std::vector<std::string>& errors) {
    AnimationClips table;
    Json root;
    if (std::optional<std::string> fault = parseJson(text, root)) {
        errors.push_back(fmt::format("{}:{}", source, *fault));
        return table;
    }
    if (!root.is_object()) {
        errors.push_back(fmt::format("{}: takes an object of controller names", source));
        return table;
    }
    // Resolved after all lists are read, since a controller may name one that comes later.
    std::map<std::string, std::string> sharing;  // controller -> the one whose clips it plays
    for (const auto& [controller, clips] : root.items()) {
        if (clips.is_string()) {
            sharing[controller] = clips.get<std::string>();
            continue;
        }
        if (!clips.is_array()) {
            errors.push_back(fmt::format("{}: {}: takes a list of clips, or the name of a controller to share", source, controller));
            continue;
        }
        // Creates the entry even if every clip in it turns out faulty, leaving an empty list.
        std::vector<Clip>& list = table.controllers_[controller];
        for (size_t i = 0; i < clips.size(); ++i) {
            Clip clip;
            if (std::string e = readClip(clips[i], clip); !e.empty()) {
                const std::string named = clip.name.empty() ? "" : fmt::format(" \"{}\"", clip.name);
                errors.push_back(fmt::format("{}: {}[{}]{}: {}", source, controller, i, named, e));
                continue;
            }
            list.push_back(std::move(clip));
        }
    }
    for (const auto& [controller, shared] : sharing) {
        // Only a controller with its own list can be shared, so chains and cycles are refused. The
        // sharer gets a copy, without the clips that failed to read.
        if (root.contains(shared) && root[shared].is_array())
            table.controllers_[controller] = table.controllers_[shared];
        else
            errors.push_back(fmt::format("{}: {}: \"{}\" is not a controller with a list of clips", source, controller, shared));
    }
    return table;
}

// The reference points into this table, or to a shared empty list for an unknown name, so it must
// not outlive the table.
const std::vector<Clip>& AnimationClips::controller(const std::string& name) const {
    static const std::vector<Clip> kNone;
    const auto it = controllers_.find(name);
    return it == controllers_.end() ? kNone : it->second;
}

}  // namespace rr
