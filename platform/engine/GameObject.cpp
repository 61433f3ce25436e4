/*
 * Passes changes of an object's shown flag, tag and parent on to the engine, and answers its path
 * and component lookups from its own members and its parents.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"

namespace rr {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const {
    std::string p = name_;
    // Each step puts one more parent in front: for C under B under A, "C" becomes "B/C", then
    // "A/B/C".
    for (const GameObject* o = parent(); o; o = o->parent()) p = o->name_ + "/" + p;
    return p;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Set before the call, so that refreshActive finds the new flag on the object.
    activeSelf_ = active;
    engine_.refreshActive(*this);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // The engine is told while tag_ still holds the old tag, so both tags are at hand during the
    // call.
    engine_.retag(*this, tag);
    tag_ = std::move(tag);
}

GameObject* GameObject::parent() const { return transform_.parent_ ? &transform_.parent_->owner_ : nullptr; }

void GameObject::parentChanged() {
    engine_.structureChanged();
    engine_.refreshActive(*this);
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (type.isInstance(*c)) return c.get();
    return nullptr;
}

Component* GameObject::addComponent(const TypeInfo& type) { return engine_.attach(*this, type); }

const TypeInfo& GameObject::registeredType(const std::type_info& type) const {
    const TypeInfo* info = engine_.types().infoFor(type);
    if (!info) throw std::logic_error(std::string("component type not registered: ") + type.name());
    return *info;
}

}  // namespace rr
