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
// component; inside a prefab they start at the prefab's root ("." is the root itself). A
// reference left out and still empty once the scene is built is warned about; one written as
// null (or a null entry of a list) is empty on purpose and is not.
// Everything is checked against the reflection tables; every error names the file, the
// object's path and the field. A load stops short of what would exhaust the machine: objects
// nested deeper than kMaxObjectDepth, prefabs nested deeper than kMaxPrefabDepth or including
// themselves, and more than kMaxObjects objects are errors.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

    static constexpr int kMaxObjectDepth = 64;
    static constexpr int kMaxPrefabDepth = 8;
    static constexpr int kMaxObjects = 100000;

    explicit SceneLoader(Engine& engine) : engine_(engine) {}
    Result build(const std::string& sceneName);
    // The scene that `sceneName` loads: itself, or the one its alias file names (through
    // further aliases). None, with the reason in `errors`, when that cannot be known.
    std::optional<std::string> resolveAlias(const std::string& sceneName, std::vector<std::string>& errors);

    // A name that can only mean a file inside the content folder.
    static bool isPlainName(const std::string& name);

private:
    // Where a fault is: the file, the object and the component's field, turned into text only
    // when there is a fault to report. Every part outlives the load.
    struct Where {
        std::string_view file = {};
        const GameObject* object = nullptr;
        std::string_view type = {}, field = {};
        std::string_view what = {};  // what is at fault when there is no object yet
        std::string text() const;
    };
    struct Context {
        std::string_view file;       // as shown in errors, e.g. "scenes/MainMenu.json"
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
        Where where;
    };
    struct Prefab {
        std::string file;  // "prefabs/NAME.json"
        const nlohmann::json* doc;
    };
    // A file as last read and parsed: read again, it is parsed again only if its text changed.
    struct ParsedFile {
        std::string text;
        nlohmann::json doc;
        bool ok = false;
    };
    // The file's parsed text, or null after an error in `result`.
    const nlohmann::json* readJson(const std::filesystem::path& file, Result& result);
    bool readScene(const std::string& sceneName, std::string& builtName, const nlohmann::json*& doc, Result& result);
    void buildObjects(const nlohmann::json& list, GameObject* parent, Context& ctx, Result& result);
    GameObject* buildObject(const nlohmann::json& node, GameObject* parent, Context& ctx, Result& result);
    GameObject* buildPrefab(const nlohmann::json& node, GameObject* parent, Context& ctx, Result& result);
    const Prefab* findPrefab(const std::string& name, std::string_view from, Result& result);
    void applyComponent(const nlohmann::json& node, GameObject& object, Context& ctx, Result& result);
    void setField(Component& c, const FieldInfo& f, const nlohmann::json& value, Context& ctx, const Where& where,
                  Result& result);
    void resolveRefs(Result& result);
    GameObject* resolveObject(const std::string& path, GameObject* base) const;

    Engine& engine_;
    std::vector<PendingRef> pending_;
    std::unordered_map<std::string, GameObject*> roots_;
    std::unordered_map<std::string, Prefab> prefabCache_;
    // Every scene and prefab file read, kept from load to load: the city's prefab alone is a
    // quarter of a megabyte of text that each level start would parse again.
    std::unordered_map<std::string, ParsedFile> parsed_;
    std::vector<std::string> prefabsOpen_;  // the prefabs being built, outermost first
    std::set<std::pair<const Component*, const FieldInfo*>> emptyOnPurpose_;
    int depth_ = 0;
    int objectsBuilt_ = 0;
    std::string sceneFile_;
};

}  // namespace rr
