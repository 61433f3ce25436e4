#pragma once
// A test engine over the content in tests/data: the platform components, plus Tester, a
// component that writes every call it gets into the test's journal as "Label.call" and can run
// test code inside any of those calls.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/components/PlatformComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"

namespace rr::test {

// The running test's journal; the fixture points it at its own.
inline std::vector<std::string>* journal = nullptr;

class Tester : public Component {
public:
    static void reflect(Reflect<Tester>& r) {
        r.field("label", &Tester::label)
            .field("count", &Tester::count)
            .field("speed", &Tester::speed)
            .field("flag", &Tester::flag)
            .field("offset", &Tester::offset)
            .field("target", &Tester::target)
            .field("anchor", &Tester::anchor)
            .field("holder", &Tester::holder)
            .field("crew", &Tester::crew)
            .op("ping", &Tester::ping)
            .op("pong", &Tester::pong)
            .op("setCount", &Tester::setCount);
    }

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    // Fixed steps are counted, not written down: a frame may have any number of them.
    void fixedUpdate() override {
        ++fixedSteps;
        hook("fixedUpdate");
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void ping() { note("ping"); }
    void pong() { note("pong"); }
    void setCount(int n) { count = n; }

    std::string name() const { return label.empty() ? gameObject().name() : label; }
    void note(const std::string& call) {
        if (journal) journal->push_back(name() + "." + call);
        hook(call);
    }

    // Test code to run inside a call, keyed by the call's name ("update", "ping", ...).
    std::map<std::string, std::function<void(Tester&)>> on;

    std::string label;  // the name in the journal; empty: the object's name
    int count = 0;
    float speed = 1;
    bool flag = false;
    Vec3 offset{0, 0, 0};
    Ref<Tester> target;
    Ref<Transform> anchor;
    Ref<GameObject> holder;
    std::vector<Ref<Tester>> crew;
    int fixedSteps = 0;

private:
    void hook(const std::string& call) {
        auto it = on.find(call);
        if (it == on.end()) return;
        // A copy: the hook may replace or remove itself.
        const std::function<void(Tester&)> f = it->second;
        f(*this);
    }
};

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;  // one fixed step a frame at time scale 1

    static EngineConfig testConfig() {
        EngineConfig config;
        config.contentDir = RR_TEST_DATA_DIR;
        return config;
    }

    EngineTest() : engine(testConfig()) {
        registerPlatformComponents(engine.types());
        engine.types().add<Tester>("Tester");
        engine.log().setEcho(false);
        journal = &calls;
    }
    ~EngineTest() override { journal = nullptr; }

    void load(const std::string& scene) { ASSERT_TRUE(engine.loadSceneNow(scene)) << logText(); }
    void run(int frames = 1, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine.frame(dt);
    }

    GameObject& object(std::string_view path) {
        GameObject* o = engine.findByPath(path);
        if (!o) throw std::logic_error("no object " + std::string(path));
        return *o;
    }
    Tester& tester(std::string_view path) {
        Tester* t = object(path).getComponent<Tester>();
        if (!t) throw std::logic_error("no Tester on " + std::string(path));
        return *t;
    }
    // A Tester on a new root object, awake and enabled at once; it starts at the next frame.
    Tester& spawn(const std::string& name) { return *engine.createObject(name)->addComponent<Tester>(); }
    // The same, but hidden, so that hooks can be set before its awake.
    Tester& spawnHidden(const std::string& name) {
        GameObject* o = engine.createObject(name);
        o->setActive(false);
        return *o->addComponent<Tester>();
    }

    // The calls written down since the last take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    std::vector<std::string> lines(LogLevel level) {
        std::vector<std::string> out;
        for (const LogLine& l : engine.log().lines())
            if (l.level == level) out.push_back(l.text);
        return out;
    }
    std::vector<std::string> errors() { return lines(LogLevel::Error); }
    std::string logText() {
        std::string out;
        for (const LogLine& l : engine.log().lines()) out += l.text + "\n";
        return out;
    }

    Engine engine;
    std::vector<std::string> calls;
};

}  // namespace rr::test
