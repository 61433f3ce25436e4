// Template parts of the reflection tables; included from Reflection.h.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace rr {

namespace detail {

template <class U>
RefTarget refTargetOf(U* p) {
    if (!p) return {};
    if constexpr (std::is_same_v<U, GameObject>) return {p, nullptr};
    else if constexpr (std::is_same_v<U, Transform>) return {&p->gameObject(), nullptr};
    else return {&p->gameObject(), p};
}

template <class U>
bool assignRef(Ref<U>& ref, RefTarget target) {
    if constexpr (std::is_same_v<U, GameObject>) {
        ref = target.object;
        return true;
    } else if constexpr (std::is_same_v<U, Transform>) {
        ref = target.object ? &target.object->transform() : nullptr;
        return true;
    } else {
        if (!target.component) {
            ref = nullptr;
            return true;
        }
        U* typed = dynamic_cast<U*>(target.component);
        if (!typed) return false;
        ref = typed;
        return true;
    }
}

template <class U>
constexpr FieldKind refKind() {
    if constexpr (std::is_same_v<U, GameObject>) return FieldKind::Object;
    else if constexpr (std::is_same_v<U, Transform>) return FieldKind::Transform;
    else return FieldKind::Component;
}

}  // namespace detail

template <class T>
template <class V>
Reflect<T>& Reflect<T>::field(const char* name, V T::*member) {
    FieldInfo f;
    f.name = name;
    if constexpr (detail::IsRef<V>::value) {
        using U = typename detail::IsRef<V>::Target;
        f.kind = detail::refKind<U>();
        f.refTypeId = &typeid(U);
        f.size = [member](Component& c) -> size_t { return (static_cast<T&>(c).*member).get() ? 1 : 0; };
        f.clear = [member](Component& c) { static_cast<T&>(c).*member = nullptr; };
        f.setRef = [member](Component& c, int, RefTarget t) { return detail::assignRef(static_cast<T&>(c).*member, t); };
        f.getRef = [member](Component& c, size_t) { return detail::refTargetOf((static_cast<T&>(c).*member).get()); };
        f.holds = [member](Component& c, const void* ref) { return &(static_cast<T&>(c).*member) == ref; };
    } else if constexpr (detail::IsVector<V>::value) {
        using E = typename detail::IsVector<V>::Element;
        f.list = true;
        if constexpr (detail::IsRef<E>::value) {
            using U = typename detail::IsRef<E>::Target;
            f.kind = detail::refKind<U>();
            f.refTypeId = &typeid(U);
            f.size = [member](Component& c) { return (static_cast<T&>(c).*member).size(); };
            f.clear = [member](Component& c) { (static_cast<T&>(c).*member).clear(); };
            f.setRef = [member](Component& c, int index, RefTarget t) {
                auto& list = static_cast<T&>(c).*member;
                E ref;
                if (!detail::assignRef(ref, t)) return false;
                if (index < 0) list.push_back(std::move(ref));
                else {
                    if (static_cast<size_t>(index) >= list.size()) list.resize(index + 1);
                    list[index] = std::move(ref);
                }
                return true;
            };
            f.getRef = [member](Component& c, size_t i) {
                auto& list = static_cast<T&>(c).*member;
                return i < list.size() ? detail::refTargetOf(list[i].get()) : RefTarget{};
            };
            f.holds = [member](Component& c, const void* ref) {
                auto& list = static_cast<T&>(c).*member;
                const void* begin = list.data();
                const void* end = list.data() + list.size();
                return ref >= begin && ref < end;
            };
        } else {
            f.kind = detail::valueKind<E>();
            f.get = [member](Component& c) {
                Json out = Json::array();
                for (const E& e : static_cast<T&>(c).*member) out.push_back(detail::valueToJson<E>(e));
                return out;
            };
            f.set = [member](Component& c, const Json& j) -> std::string {
                if (!j.is_array()) return "expected an array";
                V values;
                for (size_t i = 0; i < j.size(); ++i) {
                    E e{};
                    std::string err = detail::valueFromJson(j[i], e);
                    if (!err.empty()) return "element " + std::to_string(i) + ": " + err;
                    values.push_back(std::move(e));
                }
                static_cast<T&>(c).*member = std::move(values);
                return {};
            };
            f.size = [member](Component& c) { return (static_cast<T&>(c).*member).size(); };
        }
    } else {
        f.kind = detail::valueKind<V>();
        f.get = [member](Component& c) { return detail::valueToJson<V>(static_cast<T&>(c).*member); };
        f.set = [member](Component& c, const Json& j) { return detail::valueFromJson(j, static_cast<T&>(c).*member); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
}

template <class T>
Reflect<T>& Reflect<T>::op(const char* name, void (T::*fn)()) {
    info_.ops.push_back({name, ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
}

template <class T>
template <class A>
Reflect<T>& Reflect<T>::op(const char* name, void (T::*fn)(A)) {
    using P = std::remove_cvref_t<A>;
    ArgKind kind;
    if constexpr (std::is_same_v<P, bool>) kind = ArgKind::Bool;
    else if constexpr (std::is_same_v<P, int>) kind = ArgKind::Int;
    else if constexpr (std::is_same_v<P, float>) kind = ArgKind::Float;
    else if constexpr (std::is_same_v<P, std::string>) kind = ArgKind::String;
    else static_assert(sizeof(P) == 0, "operation argument must be bool, int, float or string");
    info_.ops.push_back({name, kind, [fn](Component& c, const OpArg& arg) {
                             // A call without its argument passes the type's default, as a button with none does.
                             const P* value = std::get_if<P>(&arg);
                             (static_cast<T&>(c).*fn)(value ? *value : P{});
                         }});
    return *this;
}

template <class T>
template <class Base>
Reflect<T>& Reflect<T>::inherits() {
    static_assert(std::is_base_of_v<Base, T>);
    const TypeInfo& base = registry_.template info<Base>();
    info_.fields.insert(info_.fields.end(), base.fields.begin(), base.fields.end());
    info_.ops.insert(info_.ops.end(), base.ops.begin(), base.ops.end());
    return *this;
}

namespace detail {
// The frame calls named as the type's own, so they are direct calls the compiler can inline.
template <class T>
struct UpdateCall {
    static void call(T& t) { t.T::update(); }
};
template <class T>
struct LateUpdateCall {
    static void call(T& t) { t.T::lateUpdate(); }
};
template <class T>
struct FixedUpdateCall {
    static void call(T& t) { t.T::fixedUpdate(); }
};

template <class T>
concept HasReflect = requires(Reflect<T>& r) { T::reflect(r); };
}

template <class T>
TypeInfo& TypeRegistry::add(const char* name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->create = [] { return std::make_unique<T>(); };
    info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    info->matches = std::make_unique<TypeMatches>(typeid(T));
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>)
        info->update = &CallList::runOf<T, detail::UpdateCall<T>>;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>)
        info->lateUpdate = &CallList::runOf<T, detail::LateUpdateCall<T>>;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>)
        info->fixedUpdate = &CallList::runOf<T, detail::FixedUpdateCall<T>>;
    TypeInfo* raw = info.get();
    byType_[std::type_index(typeid(T))] = raw;
    byName_[name] = std::move(info);
    if constexpr (detail::HasReflect<T>) {
        Reflect<T> r(*raw, *this);
        T::reflect(r);
    }
    return *raw;
}

}  // namespace rr
