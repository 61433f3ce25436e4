/*
 * Turns a scene's JSON into staged objects in two passes. build clears the state of the previous
 * load, follows aliases to the real file and walks the object tree, creating objects and
 * components and setting value fields at once, while paths in reference fields are only queued.
 * When the whole tree exists, resolveRefs looks the queued paths up, so a path may name an object
 * built after the one that refers to it. Prefabs go through the same object builder, under a
 * Context that carries their own file and root. Content faults are collected as text in Result.
 */
#include "platform/engine/SceneLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonText.h"

namespace rr {

using nlohmann::json;

namespace {

// File names are at most 255 bytes on the file systems the game runs on.
constexpr size_t kMaxFileName = 255;

// A name from content, short enough to quote in an error line.
std::string shownName(std::string_view name) {
    // Counted in bytes: a name of 60 is quoted whole, one of 61 is cut to its first 60 with dots
    // after it.
    constexpr size_t kShown = 60;
    return name.size() <= kShown ? fmt::format("\"{}\"", name) : fmt::format("\"{}...\"", name.substr(0, kShown));
}

// Why a scene or prefab name cannot be a file of the content folder; empty when it can.
std::string nameFault(const std::string& name, const char* kind) {
    // The extension takes 5 of the 255 bytes, so a name of 250 passes and one of 251 is refused.
    if (name.size() + std::string_view(".json").size() > kMaxFileName)
        return fmt::format("a {} name is at most {} characters, this one has {}", kind,
                           kMaxFileName - std::string_view(".json").size(), name.size());
    if (!SceneLoader::isPlainName(name)) return fmt::format("a {} name is a plain name", kind);
    return {};
}

}  // namespace

// Joins only the parts that are filled in, from the file inwards, as in: scenes/a.json: object
// "Door": Mover.speed. A type is printed together with its field, so the two must be set as a
// pair.
std::string SceneLoader::Where::text() const {
    std::string out(file);
    if (!what.empty()) out += fmt::format(": {}", what);
    if (object) out += fmt::format(": object \"{}\"", object->path());
    if (!type.empty()) out += fmt::format(": {}.{}", type, field);
    return out;
}

// Slashes, colons and ".." are refused, so a name joined to a content folder stays one entry
// directly in it: "level 1.2" passes, "a/b" and "a..b" don't. The cast below is needed because
// std::isalnum is undefined for negative char values.
bool SceneLoader::isPlainName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ' ' || c == '.')) return false;
    return true;
}

// The file is read on each call but parsed only if its text differs from the last good parse;
// build doesn't clear parsed_, so this also works across loads. The result points into parsed_,
// and parsing the same file again rewrites that document in place.
const json* SceneLoader::readJson(const std::filesystem::path& file, Result& result) {
    std::ifstream in(file, std::ios::binary);
    const std::string shown = file.parent_path().filename().string() + "/" + file.filename().string();
    if (!in) {
        result.errors.push_back(fmt::format("{}: cannot be read", shown));
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = std::move(buffer).str();
    ParsedFile& parsed = parsed_[file.string()];
    if (parsed.ok && parsed.text == text) return &parsed.doc;
    // parseJson writes straight into the kept document while parsed.text still holds the old text.
    // Were ok left true, a failed parse followed by a return to the old text would hand out
    // whatever the failure left behind.
    parsed.ok = false;
    if (std::optional<std::string> fault = parseJson(text, parsed.doc)) {
        result.errors.push_back(fmt::format("{}:{}", shown, *fault));
        return nullptr;
    }
    parsed.text = std::move(text);
    parsed.ok = true;
    return &parsed.doc;
}

// On success found is the document of the last scene in the alias chain and builtName is that
// scene's name, which may differ from the one asked for. found can also be set when this returns
// false, so callers must go by the return value.
bool SceneLoader::readScene(const std::string& sceneName, std::string& builtName, const json*& found, Result& result) {
    std::string name = sceneName;
    std::set<std::string> seen;
    while (true) {
        if (const std::string fault = nameFault(name, "scene"); !fault.empty()) {
            result.errors.push_back(fmt::format("Scene {} refused: {}", shownName(name), fault));
            return false;
        }
        const std::filesystem::path file = engine_.contentDir() / "scenes" / (name + ".json");
        // With an error code is_regular_file doesn't throw; a failed query is reported like a
        // missing file.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            result.errors.push_back(fmt::format("Scene \"{}\" couldn't be loaded: there is no scenes/{}.json", name, name));
            return false;
        }
        found = readJson(file, result);
        if (!found) return false;
        const json& doc = *found;
        if (!doc.is_object()) {
            result.errors.push_back(fmt::format("scenes/{}.json: expected an object with \"objects\"", name));
            return false;
        }
        if (!doc.contains("alias")) break;
        // seen holds the files already passed through. With a naming b and b naming a, the second
        // visit to a fails to insert and ends the loop.
        if (!doc.at("alias").is_string() || !seen.insert(name).second) {
            result.errors.push_back(fmt::format("scenes/{}.json: \"alias\" must name another scene, without a loop", name));
            return false;
        }
        // The new name goes back to the top of the loop, so an alias passes the same name and file
        // checks as the scene first asked for.
        name = doc.at("alias").get<std::string>();
    }
    builtName = name;
    return true;
}

// This reads and parses the target scene too, so success means that its file exists and holds a
// JSON object. Errors are added after those already in the caller's list.
std::optional<std::string> SceneLoader::resolveAlias(const std::string& sceneName, std::vector<std::string>& errors) {
    Result result;
    std::string builtName;
    const json* doc = nullptr;
    if (readScene(sceneName, builtName, doc, result)) return builtName;
    errors.insert(errors.end(), result.errors.begin(), result.errors.end());
    return std::nullopt;
}

SceneLoader::Result SceneLoader::build(const std::string& sceneName) {
    Result result;
    // These containers hold pointers to objects, components and documents of the last load, so
    // they must be emptied before anything is built.
    pending_.clear();
    roots_.clear();
    prefabCache_.clear();
    prefabsOpen_.clear();
    emptyOnPurpose_.clear();
    depth_ = 0;
    objectsBuilt_ = 0;
    std::string name;
    const json* found = nullptr;
    if (!readScene(sceneName, name, found, result)) return result;
    const json& doc = *found;
    sceneFile_ = fmt::format("scenes/{}.json", name);
    Context ctx{sceneFile_, nullptr, false, {}};
    // A scene without "objects" is valid and empty. The static array gives the reference below
    // something lasting to bind to, without copying the scene's own array.
    static const json kNoObjects = json::array();
    const json& objects = doc.contains("objects") ? doc.at("objects") : kNoObjects;
    if (!objects.is_array()) {
        result.errors.push_back(fmt::format("{}: \"objects\" must be an array", ctx.file));
        return result;
    }
    for (const auto& [key, value] : doc.items())
        if (key != "objects") result.errors.push_back(fmt::format("{}: unknown key \"{}\"", ctx.file, key));
    buildObjects(objects, nullptr, ctx, result);
    // Scene-level paths start at a root's name, so this table must be filled before resolveRefs
    // runs.
    for (GameObject* root : result.roots) roots_.emplace(root->name(), root);
    resolveRefs(result);
    return result;
}

void SceneLoader::buildObjects(const json& list, GameObject* parent, Context& ctx, Result& result) {
    // A node that can't be built costs only itself and what is below it; its siblings are still
    // tried.
    for (const json& node : list) {
        if (!node.is_object()) {
            result.errors.push_back(fmt::format("{}: an object must be a JSON object", ctx.file));
            continue;
        }
        GameObject* o = node.contains("prefab") ? buildPrefab(node, parent, ctx, result) : buildObject(node, parent, ctx, result);
        if (o && !parent) result.roots.push_back(o);
    }
}

namespace {
// True means the key was there and its value fitted. A missing key is no error, and callers apply
// a setting only on true, so the object keeps what it had.
template <class V, class W>
bool readValue(const json& node, const char* key, V& out, const W& where, SceneLoader::Result& result) {
    const auto it = node.find(key);
    if (it == node.end()) return false;
    const std::string err = detail::valueFromJson(*it, out);
    if (!err.empty()) {
        result.errors.push_back(fmt::format("{}: \"{}\": {}", where.text(), key, err));
        return false;
    }
    return true;
}

// Name, tag, shown flag and placement, shared by plain objects and prefab instances.
template <class W>
void applyObjectKeys(const json& node, GameObject& o, const W& where, SceneLoader::Result& result) {
    // For a prefab instance this runs a second time, after the prefab's own values are applied:
    // keys on the instance win, and those it leaves out keep the prefab's.
    std::string text;
    if (readValue(node, "tag", text, where, result)) o.setTag(text);
    bool active = true;
    if (readValue(node, "active", active, where, result)) o.setActive(active);
    Vec3 v;
    if (readValue(node, "position", v, where, result)) o.transform().setLocalPosition(v);
    if (readValue(node, "rotation", v, where, result)) o.transform().setLocalEulerAngles(v);
    if (readValue(node, "scale", v, where, result)) o.transform().setLocalScale(v);
}
}  // namespace

GameObject* SceneLoader::buildObject(const json& node, GameObject* parent, Context& ctx, Result& result) {
    // Both limits stop a load before it exhausts the stack or the memory, with one error each.
    if (objectsBuilt_ >= kMaxObjects) {
        // The first refusal moves the count one past the limit, so later refusals no longer match
        // and stay silent.
        if (objectsBuilt_++ == kMaxObjects)
            result.errors.push_back(fmt::format("{}: the scene builds more than {} objects (does a prefab repeat without end?)",
                                                ctx.file, kMaxObjects));
        return nullptr;
    }
    // depth_ counts the "children" arrays now open. Entering a prefab doesn't reset it, so nesting
    // inside prefabs adds to the nesting around them.
    if (depth_ >= kMaxObjectDepth) {
        result.errors.push_back(fmt::format("{}: children nest deeper than {} levels", Where{ctx.file, parent}.text(),
                                            kMaxObjectDepth));
        return nullptr;
    }
    ++objectsBuilt_;
    std::string name = "GameObject";
    readValue(node, "name", name, Where{ctx.file, nullptr, {}, {}, "object"}, result);
    // Named as the instance before anything inside is built, so errors inside a prefab name the
    // path the scene's author wrote.
    if (ctx.prefab && !ctx.base && !ctx.rootName.empty()) name = ctx.rootName;
    GameObject* o = engine_.createStaged(name, parent);
    // The first object built in a prefab's context is its root. It must be recorded before the
    // components and children are handled, because setField stores ctx.base with each queued path,
    // and a null base would make the path start at the scene's roots.
    if (ctx.prefab && !ctx.base) ctx.base = o;
    const Where where{ctx.file, o};
    // "prefab" isn't among these keys: the root of a prefab file comes here directly, so it can't
    // itself be an instance of another prefab, though its children can.
    static const std::set<std::string, std::less<>> keys = {"name", "tag", "active", "position", "rotation", "scale", "components", "children"};
    for (const auto& [key, value] : node.items())
        if (!keys.count(key)) result.errors.push_back(fmt::format("{}: unknown key \"{}\"", where.text(), key));
    applyObjectKeys(node, *o, where, result);
    if (const auto components = node.find("components"); components != node.end()) {
        if (!components->is_array())
            result.errors.push_back(fmt::format("{}: \"components\" must be an array", where.text()));
        else
            for (const json& c : *components) applyComponent(c, *o, ctx, result);
    }
    if (const auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            result.errors.push_back(fmt::format("{}: \"children\" must be an array", where.text()));
        } else {
            ++depth_;
            buildObjects(*children, o, ctx, result);
            --depth_;
        }
    }
    return o;
}

// The cache lasts for one build, so repeated instances of a prefab come from the same document
// even if the file changes meanwhile.
const SceneLoader::Prefab* SceneLoader::findPrefab(const std::string& name, std::string_view from, Result& result) {
    if (auto cached = prefabCache_.find(name); cached != prefabCache_.end()) return &cached->second;
    const std::filesystem::path file = engine_.contentDir() / "prefabs" / (name + ".json");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        result.errors.push_back(fmt::format("{}: there is no prefab \"{}\" (prefabs/{}.json)", from, name, name));
        return nullptr;
    }
    const json* doc = readJson(file, result);
    if (!doc) return nullptr;
    return &prefabCache_.emplace(name, Prefab{fmt::format("prefabs/{}.json", name), doc}).first->second;
}

GameObject* SceneLoader::buildPrefab(const json& node, GameObject* parent, Context& ctx, Result& result) {
    const json& nameJson = node["prefab"];
    const std::string prefab = nameJson.is_string() ? nameJson.get<std::string>() : "";
    if (const std::string fault = nameFault(prefab, "prefab"); !fault.empty()) {
        result.errors.push_back(fmt::format("{}: \"prefab\" {}: {}", ctx.file, shownName(prefab), fault));
        return nullptr;
    }
    // prefabsOpen_ lists the prefabs being built, outermost first. If Room holds Door and Door
    // holds Room, the error shows Room > Door > Room. Two Doors side by side are fine, since each
    // is popped when it is done.
    if (std::find(prefabsOpen_.begin(), prefabsOpen_.end(), prefab) != prefabsOpen_.end()) {
        std::string chain;
        for (const std::string& p : prefabsOpen_) chain += p + " > ";
        result.errors.push_back(fmt::format("{}: prefab \"{}\" includes itself ({}{})", ctx.file, prefab, chain, prefab));
        return nullptr;
    }
    if (static_cast<int>(prefabsOpen_.size()) >= kMaxPrefabDepth) {
        result.errors.push_back(fmt::format("{}: prefab \"{}\" nests deeper than {} prefabs", ctx.file, prefab, kMaxPrefabDepth));
        return nullptr;
    }
    const Prefab* found = findPrefab(prefab, ctx.file, result);
    if (!found) return nullptr;
    std::string name;
    readValue(node, "name", name, Where{ctx.file, nullptr, {}, {}, "prefab instance"}, result);
    // Inside, errors name the prefab's file and paths start at its root, which buildObject fills
    // in. An instance without a name leaves the root with the name from the prefab's file.
    Context inner{found->file, nullptr, true, name};
    prefabsOpen_.push_back(prefab);
    GameObject* o = buildObject(*found->doc, parent, inner, result);
    prefabsOpen_.pop_back();
    if (!o) return nullptr;
    const Where where{ctx.file, o};
    static const std::set<std::string, std::less<>> keys = {"prefab", "name", "tag", "active", "position", "rotation", "scale", "set"};
    for (const auto& [key, value] : node.items())
        if (!keys.count(key)) result.errors.push_back(fmt::format("{}: unknown key \"{}\"", where.text(), key));
    applyObjectKeys(node, *o, where, result);
    const auto set = node.find("set");
    if (set == node.end()) return o;
    if (!set->is_object()) {
        result.errors.push_back(fmt::format("{}: \"set\" must map \"Path:Type.field\" to values", where.text()));
        return o;
    }
    for (const auto& [target, value] : set->items()) {
        // Splitting from the right lets object names contain dots. In "Arm/Hand:Light.range" the
        // dot is at 14 and the colon at 8, which gives the path "Arm/Hand", the type "Light" (5
        // characters from 9) and the field "range".
        const size_t dot = target.rfind('.');
        const size_t colon = target.rfind(':', dot);
        if (dot == std::string::npos || colon == std::string::npos || colon > dot) {
            result.errors.push_back(fmt::format("{}: \"set\" key \"{}\" must read \"Path:Type.field\"", where.text(), target));
            continue;
        }
        const std::string path = target.substr(0, colon);
        const std::string typeName = target.substr(colon + 1, dot - colon - 1);
        const std::string fieldName = target.substr(dot + 1);
        // A miss at any step leaves f null, so one error covers a wrong path, type or field. The
        // field is looked up in the table of the component found, not of the type named.
        Transform* t = o->transform().find(path);
        const TypeInfo* type = engine_.types().find(typeName);
        Component* c = t && type ? t->gameObject().getComponent(*type) : nullptr;
        const FieldInfo* f = c ? c->typeInfo().field(fieldName) : nullptr;
        if (!f) {
            result.errors.push_back(fmt::format("{}: \"set\" key \"{}\" names no field of this prefab", where.text(), target));
            continue;
        }
        // ctx, not inner: a path given in "set" is written in the including file, so it starts at
        // the scene's roots or at the root of the enclosing prefab, not at this instance.
        setField(*c, *f, value, ctx, Where{ctx.file, o, type->name, f->name}, result);
    }
    return o;
}

void SceneLoader::applyComponent(const json& node, GameObject& o, Context& ctx, Result& result) {
    const auto typeJson = node.is_object() ? node.find("type") : node.end();
    if (!node.is_object() || typeJson == node.end() || !typeJson->is_string()) {
        result.errors.push_back(fmt::format("{}: a component needs a \"type\"", Where{ctx.file, &o}.text()));
        return;
    }
    const std::string& typeName = typeJson->get_ref<const std::string&>();
    const TypeInfo* type = engine_.types().find(typeName);
    if (!type) {
        result.errors.push_back(fmt::format("{}: unknown component type \"{}\"", Where{ctx.file, &o}.text(), typeName));
        return;
    }
    // Attached before its fields are read, because the setters work on a live component. A bad key
    // after this is reported and skipped, and the component stays.
    Component* c = engine_.attach(o, *type);
    for (const auto& [key, value] : node.items()) {
        if (key == "type") continue;
        // Not looked up in the reflected fields but written straight to the component, so a field
        // declared under this name can't be reached from content.
        if (key == "enabled") {
            if (!value.is_boolean())
                result.errors.push_back(fmt::format("{}: {}.enabled: expected true or false", Where{ctx.file, &o}.text(), typeName));
            else
                c->enabled_ = value.get<bool>();
            continue;
        }
        const FieldInfo* f = type->field(key);
        if (!f) {
            result.errors.push_back(fmt::format("{}: {} has no field \"{}\"", Where{ctx.file, &o}.text(), typeName, key));
            continue;
        }
        setField(*c, *f, value, ctx, Where{ctx.file, &o, type->name, f->name}, result);
    }
}

void SceneLoader::setField(Component& c, const FieldInfo& f, const json& value, Context& ctx, const Where& where,
                           Result& result) {
    // Value fields need nothing but their JSON, so they are set now; references may point at
    // objects that don't exist yet.
    if (!f.isReference()) {
        const std::string err = f.set(c, value);
        if (!err.empty()) result.errors.push_back(fmt::format("{}: {}", where.text(), err));
        return;
    }
    // Null is noted per component and field, not per entry, so a single null in a list silences
    // the empty warning for that whole list.
    const auto queue = [&](const json& v, int index) {
        if (v.is_null()) {
            emptyOnPurpose_.emplace(&c, &f);
            return;
        }
        if (!v.is_string()) {
            result.errors.push_back(fmt::format("{}: expected a path (a string) or null", where.text()));
            return;
        }
        pending_.push_back({&c, &f, index, v.get<std::string>(), ctx.base, where});
    };
    if (f.list) {
        if (!value.is_array()) {
            result.errors.push_back(fmt::format("{}: expected an array of paths", where.text()));
            return;
        }
        f.clear(c);
        for (size_t i = 0; i < value.size(); ++i) {
            // Each entry is first set empty at its own index and then queued with that index, so
            // in ["A", null, "B"] the path "B" goes to index 2 whether or not "A" is found.
            f.setRef(c, static_cast<int>(i), {});
            queue(value[i], static_cast<int>(i));
        }
    } else {
        queue(value, -1);
    }
}

// With a base the path is searched only from that prefab's root, with no fallback to the scene.
// Without one, "Room/Door/Handle" takes "Room" from roots_ and searches "Door/Handle" below it; a
// path with no slash is the root itself.
GameObject* SceneLoader::resolveObject(const std::string& path, GameObject* base) const {
    if (base) {
        Transform* t = base->transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    const size_t slash = path.find('/');
    auto it = roots_.find(path.substr(0, slash));
    if (it == roots_.end()) return nullptr;
    if (slash == std::string::npos) return it->second;
    Transform* t = it->second->transform().find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
}

void SceneLoader::resolveRefs(Result& result) {
    for (const PendingRef& r : pending_) {
        const size_t colon = r.path.rfind(':');
        const std::string objectPath = colon == std::string::npos ? r.path : r.path.substr(0, colon);
        GameObject* target = resolveObject(objectPath, r.base);
        if (!target) {
            result.errors.push_back(fmt::format("{}: \"{}\" points to no object", r.where.text(), r.path));
            continue;
        }
        // Object and Transform fields need only the object, so no component is chosen for them.
        if (r.field->kind != FieldKind::Component) {
            r.field->setRef(*r.component, r.index, {target, nullptr});
            continue;
        }
        bool done = false;
        if (colon != std::string::npos) {
            const std::string typeName = r.path.substr(colon + 1);
            const TypeInfo* type = engine_.types().find(typeName);
            Component* c = type ? target->getComponent(*type) : nullptr;
            if (!c) {
                result.errors.push_back(fmt::format("{}: \"{}\": the object has no {}", r.where.text(), r.path, typeName));
                continue;
            }
            // The named component exists, but setRef still refuses it when its class doesn't fit
            // the field.
            done = r.field->setRef(*r.component, r.index, {target, c});
        } else {
            // With no type named, the components are tried in their order on the object and the
            // first that setRef accepts is taken. Reordering components in content can therefore
            // change the target.
            for (const auto& c : target->components())
                if ((done = r.field->setRef(*r.component, r.index, {target, c.get()}))) break;
        }
        if (!done) result.errors.push_back(fmt::format("{}: \"{}\" has no component of the field's type", r.where.text(), r.path));
    }
    // A reference left out and still empty is worth a warning (one written as null is empty on
    // purpose), and operations named by content must exist: both are checked once every
    // reference is in place.
    std::vector<GameObject*> stack(result.roots.begin(), result.roots.end());
    // An explicit stack replaces recursion here. Taking from the back means later roots and later
    // siblings are checked, and reported, first.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (Transform* t : o->transform().children()) stack.push_back(&t->gameObject());
        for (const auto& c : o->components()) {
            for (const FieldInfo& f : c->typeInfo().fields) {
                if (!f.isReference()) continue;
                const size_t n = f.size(*c);
                // A single reference counts as empty at size 0. A list with no entries is
                // accepted, while one with any hole is flagged, once however many holes it has.
                bool empty = !f.list && n == 0;
                for (size_t i = 0; f.list && i < n; ++i)
                    if (!f.getRef(*c, i).object) empty = true;
                // A path that failed to resolve above also ends up here, so it yields a warning on
                // top of its error.
                if (empty && !emptyOnPurpose_.contains({c.get(), &f}))
                    result.warnings.push_back(
                        fmt::format("{}: object \"{}\": {}.{} is empty", sceneFile_, o->path(), c->className(), f.name));
            }
            const std::string err = c->validate();
            if (!err.empty())
                result.errors.push_back(fmt::format("{}: object \"{}\": {}: {}", sceneFile_, o->path(), c->className(), err));
        }
    }
}

}  // namespace rr
