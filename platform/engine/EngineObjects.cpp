// The engine's objects and their lifecycle: making them, attaching components, showing and
// hiding, destroying, and finding them.

#include <algorithm>

#include "platform/engine/Engine.h"

namespace rr {

// `order_` rises with each object and matches the order of `objects_`; retag sorts its lists by
// it.
GameObject* Engine::makeObject(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    o->order_ = nextObjectOrder_++;
    return o;
}

// The parent is set before refreshActive, which looks at the parent's state to decide whether the
// new object is shown.
GameObject* Engine::createObject(std::string name, GameObject* parent) {
    GameObject* o = makeObject(std::move(name));
    if (parent) o->transform().setParent(&parent->transform(), false);
    refreshActive(*o);
    return o;
}

// Links the two transforms directly and bumps the structure version itself. Nothing is activated
// here: refreshActive turns staged objects away until commitStaged clears the flag.
GameObject* Engine::createStaged(std::string name, GameObject* parent) {
    GameObject* o = makeObject(std::move(name));
    o->staged_ = true;
    structureChanged();
    if (parent) {
        o->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o->transform_);
    }
    return o;
}

namespace {
void forTree(GameObject& o, const auto& f) {
    f(o);
    for (Transform* child : o.transform().children()) forTree(child->gameObject(), f);
}
}  // namespace

// The flags are cleared under all roots before any root is activated. An awake in the first root
// can then find objects under the last, and refreshActive does not stop at a child that is still
// staged.
void Engine::commitStaged(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) forTree(*root, [](GameObject& o) { o.staged_ = false; });
    for (GameObject* root : roots) refreshActive(*root);
}

// The objects are freed at once, with no onDisable, onDestroy or module notice, because none of
// them was ever activated.
void Engine::discardStaged(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) forTree(*root, [](GameObject& o) { o.markDead(); });
    structureChanged();
    eraseDead();
}

// On a hidden object the component is only stored; refreshActive gives it its awake when the
// object is first shown.
Component* Engine::attach(GameObject& object, const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    c->owner_ = &object;
    c->info_ = &type;
    c->matches_ = type.matches.get();
    c->seq_ = nextSeq_++;
    Component* raw = c.get();
    object.components_.push_back(std::move(c));
    structureChanged();
    if (object.activeInHierarchy_) {
        raw->created_ = true;
        guarded(raw, "awake", [raw] { raw->awake(); });
        // Checked again after awake, which may have hidden the object or disabled the component.
        // It may also have switched `enabled_` off and on, in which case componentEnabledChanged
        // has already activated it.
        if (object.activeInHierarchy_ && raw->enabled_ && !raw->running_) activate(*raw);
    }
    return raw;
}

// Brings `activeInHierarchy_` in line with the object's own switch and its parent's state, then
// passes the change down. Hiding a parent leaves a child's `activeSelf_` alone, so showing the
// parent again brings back just the children that were switched on. If nothing changed here, the
// subtree is not visited.
void Engine::refreshActive(GameObject& o) {
    if (o.staged_ || !o.isAlive()) return;
    const GameObject* parent = o.parent();
    const bool want = o.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (want == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = want;
    // Indexes, not iterators: a callback may add components to this object.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (want) {
            if (!o.activeInHierarchy_) break;  // an earlier awake hid the object again
            if (!c.created_) {
                c.created_ = true;
                guarded(&c, "awake", [&c] { c.awake(); });
            }
            if (o.activeInHierarchy_ && c.enabled_ && !c.running_) activate(c);
        } else if (c.running_) {
            deactivate(c);
        }
    }
    if (!want)
        for (auto& m : modules_) m->objectDeactivated(o);
    // Copied because callbacks further down may reparent or add children during the walk.
    const std::vector<Transform*> children = o.transform_.children();
    for (Transform* child : children) refreshActive(child->gameObject());
}

// Before the awake, or while the object is hidden, there is nothing to do: attach and
// refreshActive read `enabled_` when they activate. Comparing with `running_` keeps onEnable and
// onDisable paired.
void Engine::componentEnabledChanged(Component& c) {
    if (!c.owner_->activeInHierarchy_ || !c.created_) return;
    if (c.enabled_ && !c.running_) activate(c);
    else if (!c.enabled_ && c.running_) deactivate(c);
}

// `running_` is set before onEnable so that a component disabling itself in there goes through
// deactivate. One that has not started waits in `pendingStarts_` and joins the call lists only
// after its start, so no update comes before it.
void Engine::activate(Component& c) {
    c.running_ = true;
    guarded(&c, "onEnable", [&c] { c.onEnable(); });
    if (!c.running_) return;  // it disabled itself
    if (!c.started_) {
        // A component hidden and shown again before its start is still in the queue; the flag
        // prevents a second entry.
        if (!c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.push_back(&c);
        }
        return;
    }
    addToCallLists(c);
}

void Engine::addToCallLists(Component& c) {
    const TypeInfo& t = *c.info_;
    if (t.update) updates_.add(c.seq_, &c, t.update);
    if (t.lateUpdate) lateUpdates_.add(c.seq_, &c, t.lateUpdate);
    if (t.fixedUpdate) fixedUpdates_.add(c.seq_, &c, t.fixedUpdate);
}

// The removals do not check what was added: a component hidden before its start is in none of the
// lists. They come before onDisable, so its calls have ended by the time it runs.
void Engine::deactivate(Component& c) {
    c.running_ = false;
    updates_.remove(c.seq_);
    lateUpdates_.remove(c.seq_);
    fixedUpdates_.remove(c.seq_);
    guarded(&c, "onDisable", [&c] { c.onDisable(); });
}

void Engine::runPendingStarts() {
    // Starts may enable more components; they start in this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        // sweepDestroyed blanks the entries of dead components instead of erasing them, which
        // keeps the positions of this loop valid.
        if (!c) continue;
        c->startQueued_ = false;
        if (!c->running_ || c->started_) continue;  // hidden before its start: queued again when shown
        if (c->owner_->destroyQueued_) continue;    // destroyed before its first frame: it never starts
        c->started_ = true;
        guarded(c, "start", [c] { c->start(); });
        if (c->running_) addToCallLists(*c);
    }
    pendingStarts_.clear();
}

// An immediate destroy only marks and queues the object; it stays alive until the end of the
// frame, though the tag and type searches skip it. A delayed one leaves the object unmarked, so it
// is still found, and an earlier destroy can overtake it.
void Engine::destroy(GameObject* object, float delay) {
    if (!object || !object->isAlive() || object->destroyQueued_) return;
    if (delay > 0) {
        timedDestroys_.push_back({time_.time_ + delay, nextSeq_++, object, object->lifeToken()});
        std::push_heap(timedDestroys_.begin(), timedDestroys_.end(), TimedDestroy::later);
        return;
    }
    object->destroyQueued_ = true;
    destroyQueue_.push_back(object);
}

void Engine::destroyDue() {
    // With the 1e-6 allowance, a destroy due at 2.0 runs when the summed clock reads 1.9999995.
    while (!timedDestroys_.empty() && timedDestroys_.front().due <= time_.time_ + kTimeEpsilon) {
        std::pop_heap(timedDestroys_.begin(), timedDestroys_.end(), TimedDestroy::later);
        TimedDestroy d = std::move(timedDestroys_.back());
        timedDestroys_.pop_back();
        // The shared token outlives the object, so it is asked first; `d.object` may point to
        // freed memory by now.
        if (d.token->alive) destroy(d.object);
    }
}

void Engine::destroyNow(GameObject& o) { destroyNow(o, false); }

// The whole subtree is hidden first, so every onDisable runs before any onDestroy. Children are
// then destroyed before their parent's own onDestroy. The object counts as alive until the end,
// and its memory stays until sweepDestroyed.
void Engine::destroyNow(GameObject& o, bool parentGoing) {
    if (!o.isAlive()) return;
    o.activeSelf_ = false;
    refreshActive(o);
    const std::vector<Transform*> children = o.transform_.children();
    for (Transform* child : children) destroyNow(child->gameObject(), true);
    // The children leave the list at once rather than one by one, which would cost the square of
    // their number.
    std::erase_if(o.transform_.children_, [](const Transform* t) { return !t->gameObject().isAlive(); });
    for (auto& c : o.components_) {
        if (c->created_) guarded(c.get(), "onDestroy", [&c] { c->onDestroy(); });
        stopRoutines(*c);
    }
    for (auto& m : modules_) m->objectDestroyed(o);
    // The handle is tested first so that the owner of an emptied entry, which may be freed, is not
    // read.
    for (RoutineEntry& r : routines_)
        if (r.handle && r.owner->owner_ == &o) {
            r.handle.destroy();
            r.handle = {};
        }
    if (Transform* p = o.transform_.parent_; p && !parentGoing) std::erase(p->children_, &o.transform_);
    o.transform_.parent_ = nullptr;
    o.transform_.changed();
    // `queuedInvokes_` still counts cancelled calls, because their slots point at the component
    // until they are popped.
    for (auto& c : o.components_) {
        c->markDead();
        if (c->queuedInvokes_ > 0) deadInvokeTargets_ = true;
    }
    structureChanged();
    o.markDead();
    sweepNeeded_ = true;
}

// Every list of raw pointers is cleared of the dead before eraseDead frees them; a new list
// holding such pointers must be cleaned here too.
void Engine::sweepDestroyed() {
    if (!sweepNeeded_) return;
    sweepNeeded_ = false;
    for (Component*& c : pendingStarts_)
        if (c && !c->isAlive()) c = nullptr;
    // The calls of a component destroyed with calls queued outlive its memory: they lose their
    // target, so nothing reads it again.
    if (deadInvokeTargets_) {
        deadInvokeTargets_ = false;
        for (InvokeSlot& slot : invokeSlots_)
            if (slot.target && !slot.target->isAlive()) slot.target = nullptr;
    }
    // A scene unloaded between frames takes objects that were waiting to be destroyed with it.
    std::erase_if(destroyQueue_, [](const GameObject* o) { return !o->isAlive(); });
    eraseDead();
}

void Engine::eraseDead() {
    // Tag lists go first, since the test reads objects that the next line frees.
    for (auto& [tag, list] : tagged_) std::erase_if(list, [](const GameObject* o) { return !o->isAlive(); });
    std::erase_if(objects_, [](const auto& o) { return !o->isAlive(); });
}

// Must run while `tag_` still holds the old tag, which says which list to leave.
void Engine::retag(GameObject& object, std::string_view tag) {
    if (auto old = tagged_.find(object.tag_); old != tagged_.end()) std::erase(old->second, &object);
    if (tag == "Untagged") return;
    auto list = tagged_.find(tag);
    if (list == tagged_.end()) list = tagged_.emplace(std::string(tag), std::vector<GameObject*>{}).first;
    // Keeps the list in creation order: an object of order 5 goes between 3 and 9, even if it was
    // tagged last. findWithTag therefore returns the oldest match, as a walk over `objects_`
    // would.
    const auto at = std::upper_bound(list->second.begin(), list->second.end(), object.order_,
                                     [](uint64_t order, const GameObject* o) { return order < o->order_; });
    list->second.insert(at, &object);
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only a root can survive a load; a child goes with its parent's scene, so lift it out.
    if (object->parent()) object->transform().setParent(nullptr, true);
    object->persistent_ = true;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    const auto found = [tag](const GameObject& o) { return o.activeInHierarchy_ && !o.destroyQueued_ && o.tag_ == tag; };
    if (tag == "Untagged") {
        for (const auto& o : objects_)
            if (found(*o)) return o.get();
        return nullptr;
    }
    auto list = tagged_.find(tag);
    if (list == tagged_.end()) return nullptr;
    for (GameObject* o : list->second)
        if (found(*o)) return o;
    return nullptr;
}

// Returns a separate list, so callers can destroy objects while walking it.
std::vector<GameObject*> Engine::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o->isAlive() && !o->staged_ && !o->transform_.parent_) roots.push_back(o.get());
    return roots;
}

// "Root/Child/Leaf" splits into the root name "Root" and "Child/Leaf", which is looked up below
// it. If that fails, the search goes on to the next root of the same name. Hidden objects and
// those queued for destruction are found too.
GameObject* Engine::findByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (!o->isAlive() || o->staged_ || o->transform_.parent_ || o->name_ != rootName) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform_.find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

Component* Engine::findObjectOfType(const TypeInfo& type) const {
    for (const auto& o : objects_) {
        if (!o->activeInHierarchy_ || o->destroyQueued_) continue;
        for (const auto& c : o->components())
            if (c->enabled_ && type.isInstance(*c)) return c.get();
    }
    return nullptr;
}

}  // namespace rr
