#pragma once
// Weak references between scene objects. Scene content sets them; components use them without
// checking, as in any engine of this kind. Using an empty or destroyed reference throws
// NullReference, which the engine catches at the entry of every call it makes into a component:
// it logs the component, field and operation, ends that one call, and the game runs on.

#include <memory>
#include <stdexcept>

namespace rr {

struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point to: it shares a token that dies with the object.
class Trackable {
public:
    Trackable() : token_(std::make_shared<LifeToken>()) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    bool isAlive() const { return token_->alive; }

    // Called by the engine when the object is destroyed: every Ref to it reads empty from now.
    void markDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
};

class NullReference : public std::runtime_error {
public:
    explicit NullReference(const void* ref)
        : std::runtime_error("The object of type has been destroyed or was never set"), ref_(ref) {}
    // Address of the Ref that was used, so the engine can name the field it lives in.
    const void* ref() const { return ref_; }

private:
    const void* ref_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), token_(object ? object->lifeToken() : nullptr) {}

    T* get() const { return token_ && token_->alive ? object_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* checked() const {
        T* p = get();
        if (!p) throw NullReference(this);
        return p;
    }
    T* object_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace rr
