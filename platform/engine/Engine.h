#pragma once
// The engine context: one per running game (and one per test), owning every object, the
// clocks, input, the log, the call lists, delayed calls, routines and the scene loader.
//
// A frame runs:
//   1. input, the main-thread queue, pending starts, modules' input (the back key)
//   2. fixed steps (fixed updates, modules' physics), none while the time scale is 0
//   3. update
//   4. due delayed calls, then resumed routines, then modules' frame work
//   5. late update
//   6. end of frame: destroys, the requested scene load, quit

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/AudioMix.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineModule.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Platform.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Time.h"

namespace rr {

class PreferenceStore;
class SceneLoader;

struct EngineConfig {
    std::filesystem::path contentDir;
    PreferenceStore* prefs = nullptr;  // not owned
    Platform* platform = nullptr;      // not owned; a headless one is made when null
    std::filesystem::path dataDir;     // where the game keeps its files; empty: nothing on disk
    // How the simulated ad networks behave; empty: contentDir/settings/networks.json if it exists.
    std::filesystem::path networkSettings;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    TypeRegistry& types() { return types_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    Time& time() { return time_; }
    AudioMix& audioMix() { return audioMix_; }
    const AudioMix& audioMix() const { return audioMix_; }
    const Time& time() const { return time_; }
    Platform& platform() { return *platform_; }
    // Opens a web address through the platform; a refusal, or a browser that cannot open it,
    // writes an error line to the log. True when it opened.
    bool openUrl(const std::string& url);
    PreferenceStore& prefs();
    bool hasPrefs() const { return prefs_ != nullptr; }
    const std::filesystem::path& contentDir() const { return config_.contentDir; }
    const std::filesystem::path& dataDir() const { return config_.dataDir; }
    const std::filesystem::path& networkSettings() const { return config_.networkSettings; }
    SceneLoader& sceneLoader() { return *loader_; }

    // Objects.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    void destroy(GameObject* object, float delay = 0);
    void dontDestroyOnLoad(GameObject* object);
    GameObject* findWithTag(std::string_view tag) const;
    GameObject* findByPath(std::string_view path) const;  // "Root/Child", shown or hidden
    template <class T>
    T* findObjectOfType() const {
        for (const auto& o : objects_) {
            if (!o->activeInHierarchy() || o->destroyQueued_) continue;
            for (const auto& c : o->components())
                if (c->enabled() && c->isA<T>()) return componentAs<T>(c.get());
        }
        return nullptr;
    }
    Component* findObjectOfType(const TypeInfo& type) const;
    std::vector<GameObject*> rootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Scenes. A load asked for during a frame takes effect at its end.
    void loadScene(const std::string& name);
    bool loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }

    // Runs one frame of `realDt` seconds.
    void frame(double realDt);
    void postToMainThread(std::function<void()> action) { mainThreadQueue_.push_back(std::move(action)); }
    // Runs once, right after the first scene has loaded.
    void addStartHook(std::function<void()> hook) { startHooks_.push_back(std::move(hook)); }
    void onQuit(std::function<void()> subscriber) { quitSubscribers_.push_back(std::move(subscriber)); }
    // Ends the game at the end of this frame: quit notifications, then the store's final save.
    void quit() { quitRequested_ = true; }
    bool hasQuit() const { return hasQuit_; }
    // The application leaves the screen (true) or comes back (false): the modules hear it first
    // (the ad network's app-state notifications), then every active component.
    void setApplicationPaused(bool paused);
    void addModule(std::unique_ptr<EngineModule> module) { modules_.push_back(std::move(module)); }
    template <class M>
    M* module() const {
        for (const auto& m : modules_)
            if (auto* t = dynamic_cast<M*>(m.get())) return t;
        return nullptr;
    }

    // Runs a named operation with its argument written as text, as a button does.
    bool callOperation(Component& target, const std::string& op, const std::string& arg, std::string& error);
    // Runs `body` as a call into `component`: an error inside is logged and ends only this call.
    template <class F>
    void guarded(Component* component, const char* what, F&& body);

    // Used by Component and GameObject.
    void scheduleInvoke(Component& c, std::string_view op, float delay);
    void cancelInvoke(Component& c, std::string_view op);
    bool isInvoking(const Component& c, std::string_view op) const;
    // When the earliest pending call of the component's operation is due, in game seconds.
    std::optional<double> invokeDue(const Component& c, std::string_view op) const;
    void startRoutine(Component& c, Routine routine);
    void stopRoutines(Component& c);
    void refreshActive(GameObject& object);
    // The object's tag is about to become `tag`.
    void retag(GameObject& object, std::string_view tag);
    void componentEnabledChanged(Component& c);
    Component* attach(GameObject& object, const TypeInfo& type);
    // Scene loading builds objects "staged": they get no calls until the load commits.
    GameObject* createStaged(std::string name, GameObject* parent);
    void commitStaged(const std::vector<GameObject*>& roots);
    void discardStaged(const std::vector<GameObject*>& roots);

    size_t pendingInvokeCount() const { return invokes_.size(); }
    // Changes whenever a component is added or goes, or an object changes parent: what a
    // component found by looking up the hierarchy stays found until this moves.
    uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged() { ++structureVersion_; }

private:
    // The heap holds only what orders the calls; the rest waits in a slot, so heap moves stay small.
    // One integer orders a call: its due time in microseconds of game time, then the scheduling
    // sequence, then (low 24 bits) its slot. Integer keys keep the heap's compares branch-free.
    struct Invoke {
        unsigned __int128 key;
        int64_t dueMicros() const { return static_cast<int64_t>(key >> 64); }
        uint64_t seq() const { return static_cast<uint64_t>(key) >> 24; }
        uint32_t slot() const { return static_cast<uint32_t>(key & 0xffffff); }
    };
    // A destroyed target's calls lose their target before its memory goes (see sweepDestroyed).
    struct InvokeSlot {
        Component* target = nullptr;  // null once the target is destroyed
        const OpInfo* op = nullptr;   // null: the slot is free
        uint32_t epoch = 0;           // the target's epoch for the operation when asked for
    };
    struct TimedDestroy {
        double due;
        uint64_t seq;
        GameObject* object;
        std::shared_ptr<LifeToken> token;
        // The heap's order: the earliest due on top, the first asked for among equals.
        static bool later(const TimedDestroy& a, const TimedDestroy& b) {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    // Game times summed frame by frame carry rounding; comparisons allow for it.
    static constexpr double kTimeEpsilon = 1e-6;
    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner;
        std::shared_ptr<LifeToken> token;
        bool stopped;
    };

    void activate(Component& c);
    void deactivate(Component& c);
    void addToCallLists(Component& c);
    void runPendingStarts();
    void runInvokes();
    // The component's record of its calls to `op`, made when there is none.
    static Component::PendingCalls& pendingCalls(Component& c, const OpInfo& op);
    void runRoutines();
    bool resumeRoutine(RoutineEntry& r);
    void endOfFrame();
    // Destroys the objects whose delayed destroy is due.
    void destroyDue();
    void destroyNow(GameObject& object);
    // parentGoing: the parent is being destroyed too, and drops its dead children itself.
    void destroyNow(GameObject& object, bool parentGoing);
    void sweepDestroyed();
    void reportError(Component* component, const char* what, const std::exception_ptr& error);
    std::string describeNullReference(Component* current, const void* ref) const;
    void unloadScene();
    GameObject* makeObject(std::string name);
    // Drops the dead objects, and their tags.
    void eraseDead();

    EngineConfig config_;
    TypeRegistry types_;
    Log log_;
    Input input_;
    Time time_;
    AudioMix audioMix_;
    PreferenceStore* prefs_;
    std::unique_ptr<Platform> ownPlatform_;
    Platform* platform_;
    std::unique_ptr<SceneLoader> loader_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // in the order they were made
    uint64_t nextObjectOrder_ = 1;
    // The objects with each tag but "Untagged", in the order they were made, so finding one
    // by its tag does not walk every object.
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
    uint64_t nextSeq_ = 1;
    uint64_t structureVersion_ = 1;
    uint64_t nextInvokeSeq_ = 1;
    CallList updates_, lateUpdates_, fixedUpdates_;
    std::vector<Component*> pendingStarts_;
    std::vector<Invoke> invokes_;  // a binary heap on (due, seq)
    std::vector<InvokeSlot> invokeSlots_;
    std::vector<uint32_t> freeInvokeSlots_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<RoutineEntry> routines_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<std::function<void()>> mainThreadQueue_, startHooks_, quitSubscribers_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    double fixedAccumulator_ = 0;
    std::string sceneName_;
    std::string requestedScene_;
    bool sceneRequested_ = false;
    bool firstSceneLoaded_ = false;
    bool quitRequested_ = false;
    bool hasQuit_ = false;
    bool sweepNeeded_ = false;
    bool deadInvokeTargets_ = false;  // a component destroyed with calls queued
};

template <class F>
void Engine::guarded(Component* component, const char* what, F&& body) {
    try {
        body();
    } catch (...) {
        reportError(component, what, std::current_exception());
    }
}

}  // namespace rr
