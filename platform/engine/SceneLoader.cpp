#include "platform/engine/SceneLoader.h"

#include <fmt/format.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/engine/Engine.h"

namespace rr {

using nlohmann::json;

namespace {

std::string lineColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("{}:{}", line, column);
}

std::string objectWhere(const std::string& file, const GameObject& o) {
    return fmt::format("{}: object \"{}\"", file, o.path());
}

}  // namespace

bool SceneLoader::isPlainName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ' ' || c == '.')) return false;
    return true;
}

bool SceneLoader::readJson(const std::filesystem::path& file, json& out, Result& result) {
    std::ifstream in(file, std::ios::binary);
    const std::string shown = file.parent_path().filename().string() + "/" + file.filename().string();
    if (!in) {
        result.errors.push_back(fmt::format("{}: cannot be read", shown));
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    try {
        out = json::parse(text);
    } catch (const json::parse_error& e) {
        std::string message = e.what();
        // The library's own text starts with its error id; keep the part that says what is wrong.
        if (const size_t at = message.find(": "); at != std::string::npos) message = message.substr(at + 2);
        result.errors.push_back(fmt::format("{}:{}: not valid JSON: {}", shown, lineColumn(text, e.byte ? e.byte - 1 : 0), message));
        return false;
    }
    return true;
}

SceneLoader::Result SceneLoader::build(const std::string& sceneName) {
    Result result;
    pending_.clear();
    roots_.clear();
    prefabCache_.clear();
    std::string name = sceneName;
    std::set<std::string> seen;
    json doc;
    while (true) {
        if (!isPlainName(name)) {
            result.errors.push_back(fmt::format("Scene \"{}\" refused: a scene name is a plain name", name));
            return result;
        }
        const std::filesystem::path file = engine_.contentDir() / "scenes" / (name + ".json");
        if (!std::filesystem::exists(file)) {
            result.errors.push_back(fmt::format("Scene \"{}\" couldn't be loaded: there is no scenes/{}.json", name, name));
            return result;
        }
        if (!readJson(file, doc, result)) return result;
        if (!doc.is_object()) {
            result.errors.push_back(fmt::format("scenes/{}.json: expected an object with \"objects\"", name));
            return result;
        }
        if (!doc.contains("alias")) break;
        if (!doc["alias"].is_string() || !seen.insert(name).second) {
            result.errors.push_back(fmt::format("scenes/{}.json: \"alias\" must name another scene, without a loop", name));
            return result;
        }
        name = doc["alias"].get<std::string>();
    }
    sceneFile_ = fmt::format("scenes/{}.json", name);
    Context ctx{sceneFile_, nullptr, false, {}};
    static const json kNoObjects = json::array();
    const json& objects = doc.contains("objects") ? doc.at("objects") : kNoObjects;
    if (!objects.is_array()) {
        result.errors.push_back(fmt::format("{}: \"objects\" must be an array", ctx.file));
        return result;
    }
    for (const auto& [key, value] : doc.items())
        if (key != "objects") result.errors.push_back(fmt::format("{}: unknown key \"{}\"", ctx.file, key));
    buildObjects(objects, nullptr, ctx, result);
    for (GameObject* root : result.roots) roots_.emplace(root->name(), root);
    resolveRefs(result);
    return result;
}

void SceneLoader::buildObjects(const json& list, GameObject* parent, Context& ctx, Result& result) {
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
template <class V>
bool readValue(const json& node, const char* key, V& out, const std::string& where, SceneLoader::Result& result) {
    if (!node.contains(key)) return false;
    const std::string err = detail::valueFromJson(node[key], out);
    if (!err.empty()) {
        result.errors.push_back(fmt::format("{}: \"{}\": {}", where, key, err));
        return false;
    }
    return true;
}

// Name, tag, shown flag and placement, shared by plain objects and prefab instances.
void applyObjectKeys(const json& node, GameObject& o, const std::string& where, SceneLoader::Result& result) {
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
    std::string name = "GameObject";
    readValue(node, "name", name, ctx.file + ": object", result);
    // Named as the instance before anything inside is built, so errors inside a prefab name the
    // path the scene's author wrote.
    if (ctx.prefab && !ctx.base && !ctx.rootName.empty()) name = ctx.rootName;
    GameObject* o = engine_.createStaged(name, parent);
    if (ctx.prefab && !ctx.base) ctx.base = o;
    const std::string where = objectWhere(ctx.file, *o);
    static const std::set<std::string> keys = {"name", "tag", "active", "position", "rotation", "scale", "components", "children"};
    for (const auto& [key, value] : node.items())
        if (!keys.count(key)) result.errors.push_back(fmt::format("{}: unknown key \"{}\"", where, key));
    applyObjectKeys(node, *o, where, result);
    if (node.contains("components")) {
        if (!node["components"].is_array())
            result.errors.push_back(fmt::format("{}: \"components\" must be an array", where));
        else
            for (const json& c : node["components"]) applyComponent(c, *o, ctx, result);
    }
    if (node.contains("children")) {
        if (!node["children"].is_array())
            result.errors.push_back(fmt::format("{}: \"children\" must be an array", where));
        else
            buildObjects(node["children"], o, ctx, result);
    }
    return o;
}

GameObject* SceneLoader::buildPrefab(const json& node, GameObject* parent, Context& ctx, Result& result) {
    const json& nameJson = node["prefab"];
    const std::string prefab = nameJson.is_string() ? nameJson.get<std::string>() : "";
    if (!isPlainName(prefab)) {
        result.errors.push_back(fmt::format("{}: \"prefab\" must be a plain prefab name", ctx.file));
        return nullptr;
    }
    if (prefabDepth_ > 8) {
        result.errors.push_back(fmt::format("{}: prefab \"{}\" nests too deep (does it contain itself?)", ctx.file, prefab));
        return nullptr;
    }
    auto cached = prefabCache_.find(prefab);
    if (cached == prefabCache_.end()) {
        json doc;
        const std::filesystem::path file = engine_.contentDir() / "prefabs" / (prefab + ".json");
        if (!std::filesystem::exists(file)) {
            result.errors.push_back(fmt::format("{}: there is no prefab \"{}\" (prefabs/{}.json)", ctx.file, prefab, prefab));
            return nullptr;
        }
        if (!readJson(file, doc, result)) return nullptr;
        cached = prefabCache_.emplace(prefab, std::move(doc)).first;
    }
    std::string name;
    readValue(node, "name", name, ctx.file + ": prefab instance", result);
    Context inner{fmt::format("prefabs/{}.json", prefab), nullptr, true, name};
    ++prefabDepth_;
    GameObject* o = buildObject(cached->second, parent, inner, result);
    --prefabDepth_;
    const std::string where = objectWhere(ctx.file, *o);
    static const std::set<std::string> keys = {"prefab", "name", "tag", "active", "position", "rotation", "scale", "set"};
    for (const auto& [key, value] : node.items())
        if (!keys.count(key)) result.errors.push_back(fmt::format("{}: unknown key \"{}\"", where, key));
    applyObjectKeys(node, *o, where, result);
    if (node.contains("set")) {
        if (!node["set"].is_object()) {
            result.errors.push_back(fmt::format("{}: \"set\" must map \"Path:Type.field\" to values", where));
            return o;
        }
        for (const auto& [target, value] : node["set"].items()) {
            const size_t dot = target.rfind('.');
            const size_t colon = target.rfind(':', dot);
            if (dot == std::string::npos || colon == std::string::npos || colon > dot) {
                result.errors.push_back(fmt::format("{}: \"set\" key \"{}\" must read \"Path:Type.field\"", where, target));
                continue;
            }
            const std::string path = target.substr(0, colon);
            const std::string typeName = target.substr(colon + 1, dot - colon - 1);
            const std::string fieldName = target.substr(dot + 1);
            Transform* t = o->transform().find(path);
            const TypeInfo* type = engine_.types().find(typeName);
            Component* c = t && type ? t->gameObject().getComponent(*type) : nullptr;
            const FieldInfo* f = c ? c->typeInfo().field(fieldName) : nullptr;
            if (!f) {
                result.errors.push_back(fmt::format("{}: \"set\" key \"{}\" names no field of this prefab", where, target));
                continue;
            }
            setField(*c, *f, value, ctx, where + ": " + typeName + "." + fieldName, result);
        }
    }
    return o;
}

void SceneLoader::applyComponent(const json& node, GameObject& o, Context& ctx, Result& result) {
    const std::string where = objectWhere(ctx.file, o);
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
        result.errors.push_back(fmt::format("{}: a component needs a \"type\"", where));
        return;
    }
    const std::string typeName = node["type"].get<std::string>();
    const TypeInfo* type = engine_.types().find(typeName);
    if (!type) {
        result.errors.push_back(fmt::format("{}: unknown component type \"{}\"", where, typeName));
        return;
    }
    Component* c = engine_.attach(o, *type);
    for (const auto& [key, value] : node.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            if (!value.is_boolean())
                result.errors.push_back(fmt::format("{}: {}.enabled: expected true or false", where, typeName));
            else
                c->enabled_ = value.get<bool>();
            continue;
        }
        const FieldInfo* f = type->field(key);
        if (!f) {
            result.errors.push_back(fmt::format("{}: {} has no field \"{}\"", where, typeName, key));
            continue;
        }
        setField(*c, *f, value, ctx, where + ": " + typeName + "." + key, result);
    }
}

void SceneLoader::setField(Component& c, const FieldInfo& f, const json& value, Context& ctx, const std::string& where,
                           Result& result) {
    if (!f.isReference()) {
        const std::string err = f.set(c, value);
        if (!err.empty()) result.errors.push_back(fmt::format("{}: {}", where, err));
        return;
    }
    const auto queue = [&](const json& v, int index) {
        if (v.is_null()) return;
        if (!v.is_string()) {
            result.errors.push_back(fmt::format("{}: expected a path (a string) or null", where));
            return;
        }
        pending_.push_back({&c, &f, index, v.get<std::string>(), ctx.base, where});
    };
    if (f.list) {
        if (!value.is_array()) {
            result.errors.push_back(fmt::format("{}: expected an array of paths", where));
            return;
        }
        f.clear(c);
        for (size_t i = 0; i < value.size(); ++i) {
            f.setRef(c, static_cast<int>(i), {});
            queue(value[i], static_cast<int>(i));
        }
    } else {
        queue(value, -1);
    }
}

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
            result.errors.push_back(fmt::format("{}: \"{}\" points to no object", r.where, r.path));
            continue;
        }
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
                result.errors.push_back(fmt::format("{}: \"{}\": the object has no {}", r.where, r.path, typeName));
                continue;
            }
            done = r.field->setRef(*r.component, r.index, {target, c});
        } else {
            for (const auto& c : target->components())
                if ((done = r.field->setRef(*r.component, r.index, {target, c.get()}))) break;
        }
        if (!done) result.errors.push_back(fmt::format("{}: \"{}\" has no component of the field's type", r.where, r.path));
    }
    // Empty references are legal content but worth a warning, and operations named by content
    // must exist: both are checked once every reference is in place.
    std::vector<GameObject*> stack(result.roots.begin(), result.roots.end());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (Transform* t : o->transform().children()) stack.push_back(&t->gameObject());
        for (const auto& c : o->components()) {
            for (const FieldInfo& f : c->typeInfo().fields) {
                if (!f.isReference()) continue;
                const size_t n = f.size(*c);
                bool empty = !f.list && n == 0;
                for (size_t i = 0; f.list && i < n; ++i)
                    if (!f.getRef(*c, i).object) empty = true;
                if (empty)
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
