#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/engine/SceneLoader.h"
#include "platform/prefs/PreferenceStore.h"

namespace rr {

namespace {
constexpr double kTimeEpsilon = 1e-6;

bool invokeLater(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }

// Pending calls live in a four-way heap: half the depth of a binary one, and the children of
// a node share a cache line or two, which is what a pop over 100,000 pending calls pays for.
// Calls with the same due time run in the order they were scheduled.
template <class I>
bool runsBefore(const I& a, const I& b) {
    return a.key < b.key;
}

int64_t toMicros(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e6)); }

template <class I>
void heapPush(std::vector<I>& heap, I item) {
    size_t i = heap.size();
    heap.push_back(item);
    while (i > 0) {
        const size_t parent = (i - 1) / 4;
        if (!runsBefore(item, heap[parent])) break;
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = item;
}

template <class I>
void heapPop(std::vector<I>& heap) {
    const I last = heap.back();
    heap.pop_back();
    const size_t n = heap.size();
    if (n == 0) return;
    size_t i = 0;
    while (true) {
        const size_t first = 4 * i + 1;
        if (first >= n) break;
        size_t best = first;
        const size_t end = std::min(first + 4, n);
        for (size_t c = first + 1; c < end; ++c)
            if (runsBefore(heap[c], heap[best])) best = c;
        if (!runsBefore(heap[best], last)) break;
        heap[i] = heap[best];
        i = best;
    }
    heap[i] = last;
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), prefs_(config_.prefs), platform_(config_.platform) {
    if (!platform_) {
        ownPlatform_ = std::make_unique<HeadlessPlatform>();
        platform_ = ownPlatform_.get();
    }
    loader_ = std::make_unique<SceneLoader>(*this);
}

Engine::~Engine() {
    // Shutting down destroys every object as a scene unload would, so single instances let go.
    for (GameObject* root : rootObjects()) destroyNow(*root);
    for (RoutineEntry& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    tagged_.clear();
    objects_.clear();
}

bool Engine::openUrl(const std::string& url) {
    if (platform_->openUrl(url)) return true;
    // Shown with its control characters masked, so the log line stays one line.
    std::string shown = url.size() > 200 ? url.substr(0, 200) + "..." : url;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
    if (Platform::isWebAddress(url))
        log_.error(fmt::format("The browser could not open \"{}\"", shown));
    else
        log_.error(fmt::format("Refused to open \"{}\": only http and https addresses are opened", shown));
    return false;
}

PreferenceStore& Engine::prefs() {
    if (!prefs_) throw std::logic_error("this engine has no preference store");
    return *prefs_;
}

// ---- objects ---------------------------------------------------------------------------------

GameObject* Engine::makeObject(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    o->order_ = nextObjectOrder_++;
    return o;
}

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    GameObject* o = makeObject(std::move(name));
    if (parent) o->transform().setParent(&parent->transform(), false);
    refreshActive(*o);
    return o;
}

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

void Engine::commitStaged(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) forTree(*root, [](GameObject& o) { o.staged_ = false; });
    for (GameObject* root : roots) refreshActive(*root);
}

void Engine::discardStaged(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) forTree(*root, [](GameObject& o) { o.markDead(); });
    structureChanged();
    eraseDead();
}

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
        if (object.activeInHierarchy_ && raw->enabled_ && !raw->running_) activate(*raw);
    }
    return raw;
}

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
    const std::vector<Transform*> children = o.transform_.children();
    for (Transform* child : children) refreshActive(child->gameObject());
}

void Engine::componentEnabledChanged(Component& c) {
    if (!c.owner_->activeInHierarchy_ || !c.created_) return;
    if (c.enabled_ && !c.running_) activate(c);
    else if (!c.enabled_ && c.running_) deactivate(c);
}

void Engine::activate(Component& c) {
    c.running_ = true;
    guarded(&c, "onEnable", [&c] { c.onEnable(); });
    if (!c.running_) return;  // it disabled itself
    if (!c.started_) {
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

void Engine::destroy(GameObject* object, float delay) {
    if (!object || !object->isAlive() || object->destroyQueued_) return;
    if (delay > 0) {
        timedDestroys_.push_back({time_.time_ + delay, nextSeq_++, object, object->lifeToken()});
        std::push_heap(timedDestroys_.begin(), timedDestroys_.end(),
                       [](const TimedDestroy& a, const TimedDestroy& b) { return invokeLater(a, b); });
        return;
    }
    object->destroyQueued_ = true;
    destroyQueue_.push_back(object);
}

void Engine::destroyNow(GameObject& o) {
    if (!o.isAlive()) return;
    o.activeSelf_ = false;
    refreshActive(o);
    const std::vector<Transform*> children = o.transform_.children();
    for (Transform* child : children) destroyNow(child->gameObject());
    for (auto& c : o.components_) {
        if (c->created_) guarded(c.get(), "onDestroy", [&c] { c->onDestroy(); });
        stopRoutines(*c);
    }
    for (auto& m : modules_) m->objectDestroyed(o);
    for (RoutineEntry& r : routines_)
        if (r.handle && r.owner->owner_ == &o) {
            r.handle.destroy();
            r.handle = {};
        }
    if (Transform* p = o.transform_.parent_) std::erase(p->children_, &o.transform_);
    o.transform_.parent_ = nullptr;
    o.transform_.changed();
    for (auto& c : o.components_) c->markDead();
    structureChanged();
    o.markDead();
    sweepNeeded_ = true;
}

void Engine::sweepDestroyed() {
    if (!sweepNeeded_) return;
    sweepNeeded_ = false;
    for (Component*& c : pendingStarts_)
        if (c && !c->isAlive()) c = nullptr;
    // A call cancelled by an earlier sweep may outlive its target's memory: never touch it again.
    for (InvokeSlot& slot : invokeSlots_)
        if (slot.op && !slot.cancelled && !slot.target->isAlive()) slot.cancelled = true;
    // A scene unloaded between frames takes objects that were waiting to be destroyed with it.
    std::erase_if(destroyQueue_, [](const GameObject* o) { return !o->isAlive(); });
    eraseDead();
}

void Engine::eraseDead() {
    for (auto& [tag, list] : tagged_) std::erase_if(list, [](const GameObject* o) { return !o->isAlive(); });
    std::erase_if(objects_, [](const auto& o) { return !o->isAlive(); });
}

void Engine::retag(GameObject& object, std::string_view tag) {
    if (auto old = tagged_.find(object.tag_); old != tagged_.end()) std::erase(old->second, &object);
    if (tag == "Untagged") return;
    auto list = tagged_.find(tag);
    if (list == tagged_.end()) list = tagged_.emplace(std::string(tag), std::vector<GameObject*>{}).first;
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

std::vector<GameObject*> Engine::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o->isAlive() && !o->staged_ && !o->transform_.parent_) roots.push_back(o.get());
    return roots;
}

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

// ---- scenes ----------------------------------------------------------------------------------

void Engine::loadScene(const std::string& name) {
    requestedScene_ = name;
    sceneRequested_ = true;
}

void Engine::unloadScene() {
    for (GameObject* root : rootObjects())
        if (!root->persistent_) destroyNow(*root);
    sweepDestroyed();
}

bool Engine::loadSceneNow(const std::string& name) {
    SceneLoader::Result result = loader_->build(name);
    if (!result.ok()) {
        for (const std::string& e : result.errors) log_.error(e);
        discardStaged(result.roots);
        return false;
    }
    unloadScene();
    sceneName_ = name;
    commitStaged(result.roots);
    if (!firstSceneLoaded_) {
        firstSceneLoaded_ = true;
        for (auto& hook : startHooks_) guarded(nullptr, "start hook", hook);
    }
    return true;
}

// ---- frame -----------------------------------------------------------------------------------

void Engine::frame(double realDt) {
    if (hasQuit_) return;
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = static_cast<float>(realDt);
    time_.realTime_ += realDt;
    const double dt = realDt * time_.timeScale_;
    time_.deltaTime_ = static_cast<float>(dt);
    time_.time_ += dt;
    input_.beginFrame();

    std::vector<std::function<void()>> queue = std::move(mainThreadQueue_);
    mainThreadQueue_.clear();
    for (auto& action : queue) guarded(nullptr, "main-thread action", action);

    runPendingStarts();
    for (auto& m : modules_) m->beforeUpdates();

    fixedAccumulator_ += dt;
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - kTimeEpsilon) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        time_.inFixedStep_ = true;
        fixedUpdates_.forEach([this](Component& c, const std::exception_ptr& e) { reportError(&c, "fixedUpdate", e); });
        for (auto& m : modules_) m->fixedStep(Time::kFixedDeltaTime);
        time_.inFixedStep_ = false;
    }

    updates_.forEach([this](Component& c, const std::exception_ptr& e) { reportError(&c, "update", e); });
    runInvokes();
    runRoutines();
    for (auto& m : modules_) m->frame();
    lateUpdates_.forEach([this](Component& c, const std::exception_ptr& e) { reportError(&c, "lateUpdate", e); });
    endOfFrame();
}

void Engine::endOfFrame() {
    while (!timedDestroys_.empty() && timedDestroys_.front().due <= time_.time_ + kTimeEpsilon) {
        std::pop_heap(timedDestroys_.begin(), timedDestroys_.end(),
                      [](const TimedDestroy& a, const TimedDestroy& b) { return invokeLater(a, b); });
        TimedDestroy d = std::move(timedDestroys_.back());
        timedDestroys_.pop_back();
        if (d.token->alive) destroy(d.object);
    }
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* o : queue) destroyNow(*o);
    }
    sweepDestroyed();
    if (sceneRequested_) {
        sceneRequested_ = false;
        loadSceneNow(requestedScene_);
    }
    if (quitRequested_ && !hasQuit_) {
        hasQuit_ = true;
        for (auto& s : quitSubscribers_) guarded(nullptr, "quit notification", s);
        for (size_t i = 0; i < objects_.size(); ++i)
            for (size_t k = 0; k < objects_[i]->components_.size(); ++k) {
                Component* c = objects_[i]->components_[k].get();
                if (c->created_) guarded(c, "onApplicationQuit", [c] { c->onApplicationQuit(); });
            }
        if (prefs_) prefs_->save();
    }
}

void Engine::setApplicationPaused(bool paused) {
    for (const auto& m : modules_) m->applicationPaused(paused);
    for (size_t i = 0; i < objects_.size(); ++i)
        for (size_t k = 0; k < objects_[i]->components_.size(); ++k) {
            Component* c = objects_[i]->components_[k].get();
            if (c->created_ && c->isActiveAndEnabled())
                guarded(c, "onApplicationPause", [c, paused] { c->onApplicationPause(paused); });
        }
}

// ---- named delayed calls ---------------------------------------------------------------------

void Engine::scheduleInvoke(Component& c, std::string_view opName, float delay) {
    const OpInfo* op = c.info_->op(opName);
    if (!op || op->arg != ArgKind::None) {
        log_.warning(fmt::format("Trying to Invoke method: {}.{} couldn't be called.", c.info_->name, opName));
        return;
    }
    uint32_t slot;
    if (freeInvokeSlots_.empty() && invokeSlots_.size() >= (1u << 24)) {
        log_.error(fmt::format("Too many delayed calls pending; {}.{} was dropped", c.info_->name, opName));
        return;
    }
    if (freeInvokeSlots_.empty()) {
        slot = static_cast<uint32_t>(invokeSlots_.size());
        invokeSlots_.emplace_back();
    } else {
        slot = freeInvokeSlots_.back();
        freeInvokeSlots_.pop_back();
    }
    invokeSlots_[slot] = {&c, op, false};
    const auto due = static_cast<unsigned __int128>(toMicros(time_.time_ + std::max(0.0f, delay)));
    heapPush(invokes_, Invoke{(due << 64) | (nextInvokeSeq_++ << 24) | slot});
}

void Engine::cancelInvoke(Component& c, std::string_view op) {
    for (InvokeSlot& s : invokeSlots_)
        if (s.op && s.target == &c && (op.empty() || s.op->name == op)) s.cancelled = true;
}

bool Engine::isInvoking(const Component& c, std::string_view op) const {
    for (const InvokeSlot& s : invokeSlots_)
        if (s.op && s.target == &c && !s.cancelled && (op.empty() || s.op->name == op)) return true;
    return false;
}

std::optional<double> Engine::invokeDue(const Component& c, std::string_view op) const {
    std::optional<int64_t> earliest;
    for (const Invoke& i : invokes_) {
        const InvokeSlot& s = invokeSlots_[i.slot()];
        if (s.op && s.target == &c && !s.cancelled && s.op->name == op && (!earliest || i.dueMicros() < *earliest))
            earliest = i.dueMicros();
    }
    if (!earliest) return std::nullopt;
    return static_cast<double>(*earliest) / 1e6;
}

void Engine::runInvokes() {
    // Calls scheduled while these run wait for the next frame, even with no delay.
    const uint64_t firstNew = nextInvokeSeq_;
    while (!invokes_.empty()) {
        const Invoke& top = invokes_.front();
        if (top.dueMicros() > toMicros(time_.time_) + 1 || top.seq() >= firstNew) break;
        const uint32_t slot = top.slot();
        // The slot is a cache miss away; fetch it while the heap reorders.
        __builtin_prefetch(&invokeSlots_[slot]);
        heapPop(invokes_);
        const InvokeSlot call = invokeSlots_[slot];
        invokeSlots_[slot] = {};
        freeInvokeSlots_.push_back(slot);
        if (call.cancelled) continue;
        Component* target = call.target;
        const OpInfo* op = call.op;
        guarded(target, op->name.c_str(), [target, op] { op->call(*target, OpArg{}); });
    }
}

// ---- routines --------------------------------------------------------------------------------

void Engine::startRoutine(Component& c, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.promise().engine = this;
    routines_.push_back({h, &c, c.lifeToken(), false});
    RoutineEntry entry = routines_.back();
    if (!resumeRoutine(entry)) {
        // Finished in its first step; it may have started others, so find it again.
        for (RoutineEntry& r : routines_)
            if (r.handle == h) r.handle = {};
        h.destroy();
    }
}

void Engine::stopRoutines(Component& c) {
    for (RoutineEntry& r : routines_)
        if (r.owner == &c) r.stopped = true;
}

bool Engine::resumeRoutine(RoutineEntry& r) {
    Routine::Handle h = r.handle;
    guarded(r.owner, "routine", [h] { h.resume(); });
    if (h.promise().error) {
        std::exception_ptr e = std::exchange(h.promise().error, nullptr);
        reportError(r.owner, "routine", e);
    }
    return !h.done();
}

void Engine::runRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry r = routines_[i];
        if (!r.handle || r.stopped || !r.token->alive) continue;
        const Routine::promise_type& p = r.handle.promise();
        // A wait begun in this frame (by an update, a start, a delayed call) ends at the earliest
        // in the next one, so "next frame" and a wait of no seconds mean what they say.
        if (p.waitFrame == time_.frameCount_) continue;
        const bool due = p.clock == Routine::Clock::Frame ||
                         (p.clock == Routine::Clock::Game && time_.time_ + kTimeEpsilon >= p.wakeAt) ||
                         (p.clock == Routine::Clock::Real && time_.realTime_ + kTimeEpsilon >= p.wakeAt);
        if (!due) continue;
        if (!resumeRoutine(r)) {
            r.handle.destroy();
            routines_[i].handle = {};
        }
    }
    for (RoutineEntry& r : routines_)
        if (r.handle && (r.stopped || !r.token->alive)) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

// ---- operations and errors -------------------------------------------------------------------

bool Engine::callOperation(Component& target, const std::string& opName, const std::string& argText,
                           std::string& error) {
    const OpInfo* op = target.info_->op(opName);
    if (!op) {
        error = fmt::format("{} has no operation \"{}\"", target.info_->name, opName);
        return false;
    }
    OpArg arg;
    if (op->arg != ArgKind::None && !argText.empty() && !parseOpArg(op->arg, argText, arg, error)) return false;
    guarded(&target, op->name.c_str(), [&] { op->call(target, arg); });
    return true;
}

std::string Engine::describeNullReference(Component* current, const void* ref) const {
    const auto fieldOf = [ref](Component& c) -> const FieldInfo* {
        for (const FieldInfo& f : c.info_->fields)
            if (f.holds && f.holds(c, ref)) return &f;
        return nullptr;
    };
    Component* owner = nullptr;
    const FieldInfo* field = current ? fieldOf(*current) : nullptr;
    if (field) owner = current;
    for (size_t i = 0; !field && i < objects_.size(); ++i)
        for (const auto& c : objects_[i]->components_)
            if ((field = fieldOf(*c))) {
                owner = c.get();
                break;
            }
    if (!field) return "a reference";
    return fmt::format("{}.{} (on \"{}\")", owner->info_->name, field->name, owner->owner_->path());
}

void Engine::reportError(Component* component, const char* what, const std::exception_ptr& error) {
    const std::string where = component ? fmt::format("{}.{}", component->info_->name, what) : std::string(what);
    try {
        std::rethrow_exception(error);
    } catch (const NullReference& e) {
        log_.error(fmt::format("NullReferenceException: {} is empty, used in {}", describeNullReference(component, e.ref()),
                               where));
    } catch (const std::exception& e) {
        log_.error(fmt::format("Exception in {}: {}", where, e.what()));
    } catch (...) {
        log_.error(fmt::format("Exception in {}", where));
    }
}

}  // namespace rr
