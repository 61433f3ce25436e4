// The engine context: its services, scene loads, the frame, and errors raised by components.
// Its objects, delayed calls and routines each have a file of their own (EngineObjects.cpp,
// EngineDelayedCalls.cpp, EngineRoutines.cpp).

#include "platform/engine/Engine.h"

#include <fmt/format.h>

#include "platform/engine/SceneLoader.h"
#include "platform/prefs/PreferenceStore.h"

namespace rr {

// `config` is moved into `config_` first, and the pointers are then read from `config_`. This
// relies on `config_` being declared before `prefs_` and `platform_` in the class, since members
// are initialised in declaration order.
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
    // Entries that destroyNow has already dealt with hold an empty handle, so a routine frame is
    // not destroyed twice. Frames go before `objects_` is cleared, while their owners' memory
    // still exists.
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
    // The cast matters where char is signed: bytes of a UTF-8 character would be negative there,
    // compare below a space and be masked.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
    if (Platform::isWebAddress(url))
        log_.error(fmt::format("The browser could not open \"{}\"", shown));
    else
        log_.error(fmt::format("Refused to open \"{}\": only http and https addresses are opened", shown));
    return false;
}

// Throws when the config gave no store, so callers that can run without one ask hasPrefs() first.
// Inside a guarded call the throw ends up as a log line.
PreferenceStore& Engine::prefs() {
    if (!prefs_) throw std::logic_error("this engine has no preference store");
    return *prefs_;
}
// ---- scenes ----------------------------------------------------------------------------------

void Engine::loadScene(const std::string& name) {
    // Only notes the name; endOfFrame does the load. A second request in the same frame replaces
    // the first.
    requestedScene_ = name;
    sceneRequested_ = true;
}

// Only roots are checked for `persistent_`, so a kept root keeps its whole subtree. The sweep
// frees memory at once, and pointers to the old scene's objects dangle after this returns.
void Engine::unloadScene() {
    for (GameObject* root : rootObjects())
        if (!root->persistent_) destroyNow(*root);
    sweepDestroyed();
}

// The new scene is built staged while the old one still stands, so a failed build is discarded and
// the current scene carries on. On success the old scene goes before the commit: its onDestroy
// calls run before the first awake of the new one. unloadScene passes over the new roots because
// rootObjects skips staged objects.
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
        // Set before the hooks run, so a hook that loads another scene does not set them off
        // again.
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
    // Game time is real time scaled: a 0.02 s frame at scale 0.5 advances it by 0.01 s. The sums
    // stay in double; only the per-frame deltas are narrowed to float.
    const double dt = realDt * time_.timeScale_;
    time_.deltaTime_ = static_cast<float>(dt);
    time_.time_ += dt;
    input_.beginFrame();

    // The queue is taken out first, so an action that posts another one leaves it for the next
    // frame and the loop walks a vector nobody else changes.
    std::vector<std::function<void()>> queue = std::move(mainThreadQueue_);
    mainThreadQueue_.clear();
    for (auto& action : queue) guarded(nullptr, "main-thread action", action);

    runPendingStarts();
    for (auto& m : modules_) m->beforeUpdates();

    // Time short of a full step is carried over: from zero, a frame 2.5 steps long runs two and
    // leaves half a step. The epsilon lets a sum that rounding left just under a step still count.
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
    destroyDue();
    // Callbacks run by destroyNow may queue further destroys, so batches are taken until none are
    // left. Dead objects keep their memory until the sweep below.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* o : queue) destroyNow(*o);
    }
    sweepDestroyed();
    if (sceneRequested_) {
        // Cleared before the load, so a request made by the new scene's awake calls survives and
        // is served at the end of the next frame.
        sceneRequested_ = false;
        loadSceneNow(requestedScene_);
    }
    // A scene requested in the same frame is loaded before this, so its components hear the quit
    // too. The save comes last to include what the notifications wrote.
    if (quitRequested_ && !hasQuit_) {
        hasQuit_ = true;
        for (auto& s : quitSubscribers_) guarded(nullptr, "quit notification", s);
        for (size_t i = 0; i < objects_.size(); ++i)
            for (size_t k = 0; k < objects_[i]->components_.size(); ++k) {
                Component* c = objects_[i]->components_[k].get();
                // Hidden or disabled components are told as well, as long as they have had their
                // awake.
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

// ---- operations and errors -------------------------------------------------------------------

bool Engine::callOperation(Component& target, const std::string& opName, const std::string& argText,
                           std::string& error) {
    // False means the operation was not found or its text did not parse, with the reason in
    // `error`. An exception thrown by the operation itself is logged by guarded and still gives
    // true. Empty text passes a default argument without parsing.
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

// Finds which reflected field holds the reference at address `ref`. The component being called is
// tried first, then every component of every object, since the empty reference may belong to
// another one.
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

// Rethrows the stored exception to sort it by type; the first matching catch wins. Without a
// component, the log line names only `what`.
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
