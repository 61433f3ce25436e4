#pragma once
// Builds scenes from content/scenes/NAME.json and prefabs from content/prefabs/NAME.json.
//
//   { "objects": [ { "name": "Truck", "tag": "Player", "active": true,
//                    "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                    "components": [ { "type": "Timer", "timerText": "Canvas/Time:Text" } ],
//                    "children": [ ... ] },
//                  { "prefab": "Fire", "name": "Fire1", "position": [3, 0, 2],
//                    "set": { "Flames:ParticleSystem.rate": 40 } } ] }
//   { "alias": "GamePlay-ori" }   // another name for the same scene
//
// References are paths from the scene's roots ("Canvas/Panel"), "Path:Type" for a particular
// component; inside a prefab they start at the prefab's root ("." is the root itself).
// Everything is checked against the reflection tables; every error names the file, the
// object's path and the field.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace rr {

class Engine;
class GameObject;
class Component;
struct FieldInfo;

class SceneLoader {
public:
    struct Result {
        std::vector<GameObject*> roots;  // staged: no calls yet
        std::vector<std::string> errors;
        std::vector<std::string> warnings;  // references left empty
        bool ok() const { return errors.empty(); }
    };

    explicit SceneLoader(Engine& engine) : engine_(engine) {}
    Result build(const std::string& sceneName);

    // A name that can only mean a file inside the content folder.
    static bool isPlainName(const std::string& name);

private:
    struct Context {
        std::string file;            // as shown in errors, e.g. "scenes/MainMenu.json"
        GameObject* base = nullptr;  // where reference paths start; null for the scene's roots
        bool prefab = false;         // the first object built becomes the base
        std::string rootName;        // an instance's own name for the prefab's root; empty: the file's
    };
    struct PendingRef {
        Component* component;
        const FieldInfo* field;
        int index;  // -1 for a single reference
        std::string path;
        GameObject* base;
        std::string where;
    };
    bool readJson(const std::filesystem::path& file, nlohmann::json& out, Result& result);
    void buildObjects(const nlohmann::json& list, GameObject* parent, Context& ctx, Result& result);
    GameObject* buildObject(const nlohmann::json& node, GameObject* parent, Context& ctx, Result& result);
    GameObject* buildPrefab(const nlohmann::json& node, GameObject* parent, Context& ctx, Result& result);
    void applyComponent(const nlohmann::json& node, GameObject& object, Context& ctx, Result& result);
    void setField(Component& c, const FieldInfo& f, const nlohmann::json& value, Context& ctx, const std::string& where,
                  Result& result);
    void resolveRefs(Result& result);
    GameObject* resolveObject(const std::string& path, GameObject* base) const;

    Engine& engine_;
    std::vector<PendingRef> pending_;
    std::unordered_map<std::string, GameObject*> roots_;
    std::unordered_map<std::string, nlohmann::json> prefabCache_;
    int prefabDepth_ = 0;
    std::string sceneFile_;
};

}  // namespace rr
