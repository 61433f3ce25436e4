/*
 * Holds an object's own state and answers typed searches on the object, down through its children
 * and up through its parents. The search templates walk components_ in its stored order and pass
 * each match through componentAs. Adding a component goes from the C++ type to its registered
 * TypeInfo and from there to the engine. Two flags describe visibility: activeSelf_ is what
 * setActive changes, while activeInHierarchy_ is what the search through children tests.
 */
#pragma once
// An object of a scene: a name, a tag, a shown/hidden flag, a transform and components.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace rr {

// A component known to be a T, as a T.
template <class T>
T* componentAs(Component* c) {
    // The static_cast checks nothing, so callers test isA first. A T outside the Component family,
    // such as an interface, can only be reached with dynamic_cast.
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
}

class GameObject : public Trackable {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    // Scene path from the root, names joined by "/".
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (c->isA<T>()) return componentAs<T>(c.get());
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->isA<T>()) out.push_back(componentAs<T>(c.get()));
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeHidden = false) const;
    // Starts with this object before its parents, and does not skip hidden ones.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    Component* getComponent(const TypeInfo& type) const;
    template <class T>
    T* addComponent();
    Component* addComponent(const TypeInfo& type);
    const TypeInfo& registeredType(const std::type_info& type) const;

    bool isPersistent() const { return persistent_; }
    // True as soon as the queued flag is set, even while the life token is alive and Refs still
    // reach the object.
    bool isDestroyed() const { return destroyQueued_ || !isAlive(); }

private:
    friend class Engine;
    friend class Transform;
    void parentChanged();

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so a new object is passed over by
    // getComponentInChildren until this flag is set.
    bool activeInHierarchy_ = false;
    bool staged_ = false;  // built by a scene load that has not finished
    uint64_t order_ = 0;   // when it was made, among the engine's objects
    bool persistent_ = false;
    bool destroyQueued_ = false;
    // Declared before components_, so it is destroyed after them: the components go while the
    // transform still exists.
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeHidden) const {
    // A hidden object ends the search for its whole branch, itself included.
    if (!includeHidden && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    // Depth first: a match deep under the first child wins over one directly on the second.
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().getComponentInChildren<T>(includeHidden)) return t;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

template <class T>
T* GameObject::addComponent() {
    // registeredType throws for an unregistered T, before anything is attached.
    return static_cast<T*>(addComponent(registeredType(typeid(T))));
}

}  // namespace rr
