#pragma once
// Each component class declares its fields and named operations once, in a static
// `reflect(Reflect<T>&)`. The scene loader, buttons, named delayed calls and the simulator all
// go through these tables, so the names in scene files and scripts are the code's names.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeMatches.h"

namespace rr {

class Component;
class GameObject;
class Transform;
using Json = nlohmann::json;

enum class FieldKind { Bool, Int, Float, String, Vec3, Color, Object, Transform, Component };
const char* fieldKindName(FieldKind kind);

// What a reference field points at: an object (for Object and Transform fields) or a component.
struct RefTarget {
    GameObject* object = nullptr;
    Component* component = nullptr;
};

struct FieldInfo {
    std::string name;
    FieldKind kind;
    bool list = false;
    const std::type_info* refTypeId = nullptr;  // the referenced class, for component references

    // Value fields: read and write as JSON. set returns an error text, empty on success.
    std::function<Json(Component&)> get;
    std::function<std::string(Component&, const Json&)> set;

    // Reference fields. For lists, index -1 appends.
    std::function<size_t(Component&)> size;
    std::function<void(Component&)> clear;
    std::function<bool(Component&, int index, RefTarget)> setRef;  // false: wrong type
    std::function<RefTarget(Component&, size_t index)> getRef;
    std::function<bool(Component&, const void* ref)> holds;  // is this Ref stored in the field?

    bool isReference() const { return kind == FieldKind::Object || kind == FieldKind::Transform || kind == FieldKind::Component; }
};

enum class ArgKind { None, Bool, Int, Float, String };
const char* argKindName(ArgKind kind);
using OpArg = std::variant<std::monostate, bool, int, float, std::string>;

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

// Parses an operation argument written as text (a button's argument, a script's word).
bool parseOpArg(ArgKind kind, const std::string& text, OpArg& out, std::string& error);

struct TypeInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    // The type's frame calls as the call lists make them (CallList::runOf); null where the type
    // keeps Component's empty one, so it is on no list.
    CallList::Run update = nullptr, lateUpdate = nullptr, fixedUpdate = nullptr;
    std::unique_ptr<TypeMatches> matches;  // what getComponent<T> asks of its components

    const FieldInfo* field(std::string_view fieldName) const;
    const OpInfo* op(std::string_view opName) const;
};

class TypeRegistry;

namespace detail {
template <class V>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
};
template <class V>
struct IsVector : std::false_type {};
template <class U>
struct IsVector<std::vector<U>> : std::true_type {
    using Element = U;
};

template <class V>
constexpr FieldKind valueKind() {
    if constexpr (std::is_same_v<V, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<V, int> || std::is_enum_v<V>) return FieldKind::Int;
    else if constexpr (std::is_same_v<V, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<V, std::string>) return FieldKind::String;
    else if constexpr (std::is_same_v<V, Vec3>) return FieldKind::Vec3;
    else if constexpr (std::is_same_v<V, Color>) return FieldKind::Color;
    else static_assert(sizeof(V) == 0, "unsupported field type");
}

std::string fromJson(const Json& j, bool& out);
std::string fromJson(const Json& j, int& out);
std::string fromJson(const Json& j, float& out);
std::string fromJson(const Json& j, std::string& out);
std::string fromJson(const Json& j, Vec3& out);
std::string fromJson(const Json& j, Color& out);
Json toJson(const Vec3& v);
Json toJson(const Color& c);
inline Json toJson(bool v) { return v; }
inline Json toJson(int v) { return v; }
inline Json toJson(float v) { return v; }
inline Json toJson(const std::string& v) { return v; }

template <class V>
std::string valueFromJson(const Json& j, V& out) {
    if constexpr (std::is_enum_v<V>) {
        int i = 0;
        std::string err = fromJson(j, i);
        if (err.empty()) out = static_cast<V>(i);
        return err;
    } else {
        return fromJson(j, out);
    }
}
template <class V>
Json valueToJson(const V& v) {
    if constexpr (std::is_enum_v<V>) return static_cast<int>(v);
    else return toJson(v);
}

template <class U>
RefTarget refTargetOf(U* p);
template <class U>
bool assignRef(Ref<U>& ref, RefTarget target);
}  // namespace detail

template <class T>
class Reflect {
public:
    Reflect(TypeInfo& info, TypeRegistry& registry) : info_(info), registry_(registry) {}

    template <class V>
    Reflect& field(const char* name, V T::*member);

    Reflect& op(const char* name, void (T::*fn)());
    template <class A>
    Reflect& op(const char* name, void (T::*fn)(A));

    // Copies the fields and operations of a registered base class.
    template <class Base>
    Reflect& inherits();

private:
    TypeInfo& info_;
    TypeRegistry& registry_;
};

class TypeRegistry {
public:
    template <class T>
    TypeInfo& add(const char* name);
    const TypeInfo* find(std::string_view name) const;
    template <class T>
    const TypeInfo& info() const {
        auto it = byType_.find(std::type_index(typeid(T)));
        if (it == byType_.end()) throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
        return *it->second;
    }
    const TypeInfo* infoFor(const std::type_index& type) const {
        auto it = byType_.find(type);
        return it == byType_.end() ? nullptr : it->second;
    }
    std::vector<const TypeInfo*> all() const;

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace rr

#include "platform/engine/Reflection.inl"
