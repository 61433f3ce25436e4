// The calls the engine makes into components, scene switches, destruction, empty references
// and the finders, as the game's components rely on them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/unit/EngineFixture.h"

namespace rr::test {
namespace {

using ::testing::HasSubstr;
using Calls = std::vector<std::string>;

// What a frame writes: the starts, an update of each running Tester, then a late update of each.
Calls frameOf(const Calls& starts, const Calls& running) {
    // Starts all come before the first update, and updates all before the first late update. So
    // frameOf({"Off"}, {"P1", "Off"}) gives Off.start, P1.update, Off.update, P1.lateUpdate,
    // Off.lateUpdate.
    Calls out;
    for (const std::string& s : starts) out.push_back(s + ".start");
    for (const std::string& r : running) out.push_back(r + ".update");
    for (const std::string& r : running) out.push_back(r + ".lateUpdate");
    return out;
}

// The calls that are not the frame's own updates.
Calls lifecycleOnly(const Calls& calls) {
    // Starts stay in the result, because only the two per-frame suffixes are dropped. Fixed steps
    // need no filter: Tester counts them and never writes them to the journal.
    Calls out;
    for (const std::string& c : calls)
        if (!c.ends_with(".update") && !c.ends_with(".lateUpdate")) out.push_back(c);
    return out;
}

// Lifecycle.json: Parent (P1, P2) with Child; Hidden (hidden at load) with Inner; Off, whose
// Tester is disabled at load.
class LifecycleTest : public EngineTest {
protected:
    // A failed ASSERT inside load returns from load alone, but gtest then skips the test body
    // because the failure was fatal and came during SetUp.
    void SetUp() override { load("Lifecycle"); }
    // A fresh copy of the scene that has run its first frame, with the journal empty.
    void reload() {
        // loadSceneNow replaces the scene at once, so changes made by an earlier case are gone.
        // The frame after it uses up the scene's own starts, and take drops what was written, so a
        // case sees only the calls its own action causes.
        ASSERT_TRUE(engine.loadSceneNow("Lifecycle"));
        run();
        take();
    }
    // The Testers that update after a plain load, in update order. Hidden and Inner sit under a
    // hidden object and Off is disabled, so none of them is here.
    const Calls running_ = {"P1", "P2", "Child"};
};

TEST_F(LifecycleTest, LoadAwakesAndEnablesInFileOrderAndStartsAtTheNextFrame) {
    // A component gets its awake and its onEnable together before the next one gets either. Off's
    // object is shown, so Off awakes, but being disabled it gets no onEnable. Hidden and Inner get
    // nothing until they are shown.
    EXPECT_EQ(take(), (Calls{"P1.awake", "P1.onEnable", "P2.awake", "P2.onEnable", "Child.awake", "Child.onEnable",
                             "Off.awake"}));
    run();
    EXPECT_EQ(take(), frameOf(running_, running_));
    run();
    // The starts were spent in the frame before, so this one has updates and late updates alone.
    EXPECT_EQ(take(), frameOf({}, running_));
}

// Runs its cases from a fresh scene and checks three things: what the action writes by itself, the
// frame after it with the starts it caused, and one more frame in which no start may come again.
TEST_F(LifecycleTest, ActivationChangesCallExactlyTheRightComponents) {
    struct Case {
        const char* what;
        std::function<void()> act;
        Calls now;      // written by the action itself
        Calls starts;   // at the next frame
        Calls running;  // updated at the next frame, in this order
    };
    // Looks the object up when it is called, not when the table is built. reload replaces the
    // objects before each action, so a pointer taken here would point into a scene that is gone.
    const auto show = [this](const char* path, bool shown) { object(path).setActive(shown); };
    const Case cases[] = {
        {"a hidden object awakes and enables with its child at the first show, and starts next frame",
         [&] { show("Hidden", true); },
         {"Hidden.awake", "Hidden.onEnable", "Inner.awake", "Inner.onEnable"},
         {"Hidden", "Inner"},
         {"P1", "P2", "Child", "Hidden", "Inner"}},
        {"hiding a parent disables its child too",
         [&] { show("Parent", false); },
         {"P1.onDisable", "P2.onDisable", "Child.onDisable"},
         {},
         {}},
        {"showing again enables, without a second awake or start",
         [&] {
             // No frame runs between the two calls, so all six lines are written by setActive
             // itself. The three Testers had started in reload's frame, which is why no start is
             // owed afterwards.
             show("Parent", false);
             show("Parent", true);
         },
         {"P1.onDisable", "P2.onDisable", "Child.onDisable", "P1.onEnable", "P2.onEnable", "Child.onEnable"},
         {},
         {"P1", "P2", "Child"}},
        {"a child hidden by itself stays hidden when its parent shows",
         [&] {
             // Child is hidden by its own flag first, so hiding Parent does not disable it a
             // second time and showing Parent does not bring it back.
             show("Parent/Child", false);
             show("Parent", false);
             show("Parent", true);
         },
         {"Child.onDisable", "P1.onDisable", "P2.onDisable", "P1.onEnable", "P2.onEnable"},
         {},
         {"P1", "P2"}},
        {"a child shown under a hidden parent waits for the parent",
         [&] {
             // Hidden, above it, stays inactive the whole time, so neither call changes whether
             // Inner is active. It does not even awake.
             show("Hidden/Inner", false);
             show("Hidden/Inner", true);
         },
         {},
         {},
         {"P1", "P2", "Child"}},
        {"a component off at load is enabled: onEnable now, start next frame",
         [&] { tester("Off").setEnabled(true); },
         {"Off.onEnable"},
         {"Off"},
         {"P1", "P2", "Child", "Off"}},
        {"disabling one component leaves the others of its object running",
         [&] { object("Parent").components()[1]->setEnabled(false); },
         {"P2.onDisable"},
         {},
         {"P1", "Child"}},
        {"a component disabled before the first show awakes there but is not enabled",
         [&] {
             // Disabling a component that has not awoken writes nothing. The show then awakes
             // Inner but leaves out its onEnable, and with that its start and updates.
             tester("Hidden/Inner").setEnabled(false);
             show("Hidden", true);
         },
         {"Hidden.awake", "Hidden.onEnable", "Inner.awake"},
         {"Hidden"},
         {"P1", "P2", "Child", "Hidden"}},
        {"shown and hidden again before a frame: no start yet",
         [&] {
             // The show makes both Testers due for a start, but the hide comes before a frame
             // could give it. The next frame must pass over them.
             show("Hidden", true);
             show("Hidden", false);
         },
         {"Hidden.awake", "Hidden.onEnable", "Inner.awake", "Inner.onEnable", "Hidden.onDisable", "Inner.onDisable"},
         {},
         {"P1", "P2", "Child"}},
        {"a component added at run time awakes and enables at once and updates after the older ones",
         [&] { object("Parent").addComponent<Tester>()->label = "Late"; },
         {"Parent.awake", "Parent.onEnable"},  // named after its object until the label is set
         {"Late"},
         {"P1", "P2", "Child", "Late"}},
        {"a component added to a hidden object waits for the show; starts go in activation order",
         [&] {
             // Because the object is hidden, the label is set before the awake, so the journal
             // says Late.awake and not Hidden.awake. Late starts before Inner, as its object is
             // activated first, but updates after Inner, since it was added after Inner was
             // loaded.
             object("Hidden").addComponent<Tester>()->label = "Late";
             show("Hidden", true);
         },
         {"Hidden.awake", "Hidden.onEnable", "Late.awake", "Late.onEnable", "Inner.awake", "Inner.onEnable"},
         {"Hidden", "Late", "Inner"},
         {"P1", "P2", "Child", "Hidden", "Inner", "Late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reload();
        c.act();
        EXPECT_EQ(take(), c.now);
        run();
        EXPECT_EQ(take(), frameOf(c.starts, c.running));
        // A second frame proves that the starts were given once and that the update order holds
        // without them.
        run();
        EXPECT_EQ(take(), frameOf({}, c.running));
    }
}

TEST_F(LifecycleTest, StartRunsOnceAtTheFirstFrameAComponentIsRunning) {
    run();
    GameObject& hidden = object("Hidden");
    // Shown and hidden between frames: both Testers awake, yet no frame finds them running, so
    // their start is still owed when they are shown again below.
    hidden.setActive(true);
    hidden.setActive(false);
    run();
    take();
    hidden.setActive(true);
    run();
    // The onEnables are written by setActive and the owed starts follow in the frame. There is no
    // second awake, because that came with the first show.
    EXPECT_EQ(lifecycleOnly(take()), (Calls{"Hidden.onEnable", "Inner.onEnable", "Hidden.start", "Inner.start"}));
    // With the start given, hiding and showing brings only the onDisable and onEnable pairs.
    hidden.setActive(false);
    hidden.setActive(true);
    run();
    EXPECT_EQ(lifecycleOnly(take()), (Calls{"Hidden.onDisable", "Inner.onDisable", "Hidden.onEnable", "Inner.onEnable"}));
}

TEST_F(LifecycleTest, ComponentEnabledInAnUpdateStartsBeforeItsFirstUpdateNextFrame) {
    run();
    // tester returns the first Tester on the object, here P1, whose update is the first of the
    // frame. Off is therefore enabled before the other updates have run.
    tester("Parent").on["update"] = [this](Tester& self) {
        self.on.erase("update");
        tester("Off").setEnabled(true);
    };
    take();
    run();
    // Off.onEnable stands between P1.update and P2.update because it is written inside P1's hook.
    // Although Off is enabled that early, it gets no update or late update in this frame, since it
    // has not started.
    EXPECT_EQ(take(), (Calls{"P1.update", "Off.onEnable", "P2.update", "Child.update", "P1.lateUpdate", "P2.lateUpdate",
                             "Child.lateUpdate"}));
    run();
    EXPECT_EQ(take(), frameOf({"Off"}, {"P1", "P2", "Child", "Off"}));
}

TEST_F(LifecycleTest, DestroyRunsAtTheEndOfTheFrameAndEmptiesEveryReference) {
    struct Case {
        const char* what;
        std::function<void()> before;
        // The object must carry a Tester of its own, as the loop dereferences the result of
        // getComponent.
        const char* path;
        Calls atEnd;
    };
    const Case cases[] = {
        {"an object with a child: every onDisable, then the onDestroys, children first",
         {},
         "Parent",
         {"P1.onDisable", "P2.onDisable", "Child.onDisable", "Child.onDestroy", "P1.onDestroy", "P2.onDestroy"}},
        {"a child alone", {}, "Parent/Child", {"Child.onDisable", "Child.onDestroy"}},
        {"an object never shown gets no calls", {}, "Hidden", {}},
        {"an object shown once, hidden now, gets onDestroy only",
         [this] {
             // The short show is what awakes Hidden and Inner. Without it they would get no
             // onDestroy either, as the case above shows.
             object("Hidden").setActive(true);
             object("Hidden").setActive(false);
         },
         "Hidden",
         {"Inner.onDestroy", "Hidden.onDestroy"}},
        {"a component disabled since load gets onDestroy only", {}, "Off", {"Off.onDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reload();
        // Cases without preparation leave this empty, and calling an empty std::function throws.
        if (c.before) c.before();
        GameObject& doomed = object(c.path);
        Tester& doomedTester = *doomed.getComponent<Tester>();
        // One reference of each kind, taken before the destroy, so that the object, its transform
        // and its component must each be seen to go.
        const Ref<GameObject> asObject = &doomed;
        const Ref<Transform> asTransform = &doomed.transform();
        const Ref<Tester> asComponent = &doomedTester;
        take();
        // This only asks for the destroy. Nothing is written, the references still hold and the
        // path still finds the object until the next frame has ended.
        engine.destroy(&doomed);
        EXPECT_TRUE(take().empty());
        EXPECT_TRUE(asObject && asTransform && asComponent) << "destroy waits for the end of the frame";
        EXPECT_EQ(engine.findByPath(c.path), &doomed);
        run();
        // Components still running get their normal updates in this frame before the destroy, so
        // those are filtered out of the comparison.
        EXPECT_EQ(lifecycleOnly(take()), c.atEnd);
        EXPECT_FALSE(asObject);
        EXPECT_FALSE(asTransform);
        EXPECT_FALSE(asComponent);
        EXPECT_EQ(engine.findByPath(c.path), nullptr);
    }
}

// Needs no scene file: the family is built by hand, so that the order in which children were added
// is known.
TEST_F(EngineTest, APartedFamilyKeepsTheOrderOfWhatStays) {
    GameObject* parent = engine.createObject("Parent");
    for (const char* name : {"C1", "C2", "C3", "C4"}) engine.createObject(name, parent)->addComponent<Tester>();
    GameObject* grandparent = engine.createObject("Grandparent");
    // Moved after its children were made, so Parent's paths now begin with Grandparent. Uncle is
    // added next and comes after Parent among the children.
    parent->transform().setParent(&grandparent->transform());
    engine.createObject("Uncle", grandparent);
    run();
    const auto names = [](const GameObject& o) {
        Calls out;
        for (const Transform* t : o.transform().children()) out.push_back(t->gameObject().name());
        return out;
    };
    engine.destroy(engine.findByPath("Grandparent/Parent/C2"));
    run();
    // C2 is taken from the middle and the rest close up in order. Filling the gap with the last
    // child would give C1, C4, C3.
    EXPECT_EQ(names(*parent), (Calls{"C1", "C3", "C4"}));
    take();
    engine.destroy(parent);
    run();
    Calls destroys;
    for (const std::string& c : take())
        if (c.ends_with(".onDestroy")) destroys.push_back(c);
    // The children are destroyed in child order. Parent carries no Tester, so it writes nothing
    // itself.
    EXPECT_EQ(destroys, (Calls{"C1.onDestroy", "C3.onDestroy", "C4.onDestroy"}));
    EXPECT_EQ(names(*grandparent), Calls{"Uncle"});
}

TEST_F(LifecycleTest, DestroyedObjectStillUpdatesInItsLastFrame) {
    run();
    tester("Parent").on["update"] = [this](Tester& self) {
        self.on.erase("update");
        // Asked for in P1's update, before Child has had its turn. Child still gets its update and
        // late update, and its onDisable and onDestroy come after the last late update of the
        // frame.
        engine.destroy(&object("Parent/Child"));
    };
    take();
    run();
    EXPECT_EQ(take(), (Calls{"P1.update", "P2.update", "Child.update", "P1.lateUpdate", "P2.lateUpdate",
                             "Child.lateUpdate", "Child.onDisable", "Child.onDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForItsGameTime) {
    run();
    const Ref<Tester> child = &tester("Parent/Child");
    const Ref<GameObject> parent = &object("Parent");
    // The clock stands at 0.02 s after the first frame, which makes the destroy due at 0.12 s.
    // Four more frames reach 0.10 s and the fifth reaches 0.12 s.
    engine.destroy(&object("Parent"), 0.1f);
    run(4);  // 0.08 s
    EXPECT_TRUE(parent && child);
    take();
    run();  // 0.1 s
    EXPECT_EQ(lifecycleOnly(take()),
              (Calls{"P1.onDisable", "P2.onDisable", "Child.onDisable", "Child.onDestroy", "P1.onDestroy", "P2.onDestroy"}));
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
}

// ---- scene switches --------------------------------------------------------------------------

TEST_F(LifecycleTest, SceneLoadAskedInAFrameTakesEffectAtItsEnd) {
    run();
    // This hook need not remove itself: P1 goes with its scene at the end of the frame, so it runs
    // once.
    tester("Parent").on["update"] = [this](Tester& self) {
        engine.loadScene("Other");
        // Written straight into the journal to record which scene is current just after the
        // request. It is still the old one.
        journal->push_back(self.name() + ".goes on in " + engine.sceneName());
    };
    take();
    run();
    // The old scene is taken down completely before the new one awakes. Hidden and Inner never
    // awoke and write nothing, while Off awoke but was never enabled and gets onDestroy alone.
    // Next awakes in this frame and starts in the following one.
    EXPECT_EQ(take(), (Calls{"P1.update", "P1.goes on in Lifecycle", "P2.update", "Child.update", "P1.lateUpdate",
                             "P2.lateUpdate", "Child.lateUpdate", "P1.onDisable", "P2.onDisable", "Child.onDisable",
                             "Child.onDestroy", "P1.onDestroy", "P2.onDestroy", "Off.onDestroy", "Next.awake",
                             "Next.onEnable"}));
    EXPECT_EQ(engine.sceneName(), "Other");
    EXPECT_EQ(engine.findByPath("Parent"), nullptr);
    EXPECT_EQ(engine.findByPath("Hidden"), nullptr);
    run();
    EXPECT_EQ(take(), frameOf({"Next"}, {"Next"}));
}

TEST_F(LifecycleTest, ALoadBetweenFramesTakesObjectsWaitingToBeDestroyedWithIt) {
    run();
    // Destroyed during a start, so the destroy waits for the end of a frame that never comes
    // before the next scene replaces this one.
    Tester& doomed = spawnHidden("Doomed");
    // The object is spawned hidden because a shown one would awake inside addComponent, before
    // this hook could be set.
    doomed.on["awake"] = [this](Tester& self) { engine.destroy(&self.gameObject()); };
    doomed.gameObject().setActive(true);
    load("Other");
    take();
    // Gives a leftover destroy request the chance to act on an object that went with the old
    // scene. None may do so, and no error may be logged.
    run(2);
    EXPECT_EQ(engine.findByPath("Doomed"), nullptr);
    EXPECT_TRUE(errors().empty()) << logText();
}

TEST_F(LifecycleTest, DontDestroyOnLoadKeepsAnObjectWithItsState) {
    run();
    GameObject& kept = object("Parent/Child");
    Tester& keeper = tester("Parent/Child");
    // Child loses its parent when it is kept, so its local position may have to change. What must
    // stay is its place in the world.
    const Vec3 world = kept.transform().position();
    engine.dontDestroyOnLoad(&kept);
    keeper.count = 7;
    // P1 stays behind in the old scene. This reference has to become empty although the component
    // holding it lives on.
    keeper.target = &tester("Parent");
    keeper.invoke("ping", 0.1f);
    // The Tester is passed as a parameter, not captured. A coroutine keeps its parameters in its
    // own frame, while captures live in the lambda object, a temporary that is gone when the wait
    // ends.
    keeper.startRoutine([](Tester& t) -> Routine {
        co_await WaitSeconds{0.1f};
        t.note("resumed");
    }(keeper));
    engine.loadScene("Other");
    take();
    run();
    // Child is missing from the onDisable and onDestroy calls and is not awoken again. The load
    // was asked for between frames, so the old scene still runs this whole frame first.
    EXPECT_EQ(take(), (Calls{"P1.update", "P2.update", "Child.update", "P1.lateUpdate", "P2.lateUpdate",
                             "Child.lateUpdate", "P1.onDisable", "P2.onDisable", "P1.onDestroy", "P2.onDestroy",
                             "Off.onDestroy", "Next.awake", "Next.onEnable"}));
    EXPECT_EQ(engine.findByPath("Child"), &kept) << "a kept child becomes a root";
    EXPECT_EQ(kept.parent(), nullptr);
    EXPECT_NEAR(glm::distance(kept.transform().position(), world), 0.0f, 1e-5f);
    EXPECT_EQ(keeper.count, 7);
    EXPECT_FALSE(keeper.target) << "what it pointed at went with the old scene";
    // The call and the wait began at 0.02 s and are due at 0.12 s. The frame of the switch reached
    // 0.04 s, so both end in the fourth of these five frames, the delayed call before the routine.
    run(5);
    EXPECT_EQ(lifecycleOnly(take()), (Calls{"Next.start", "Child.ping", "Child.resumed"}));
}

TEST_F(LifecycleTest, AFailedLoadLogsAnErrorAndTheSceneRunsOn) {
    run();
    // Besides a scene that does not exist, the list has names spelled as paths. They must fail
    // even where they mention Other, which loads by its plain name.
    for (const std::string name : {"Missing", "../scenes/Other", "scenes/Other", "Other/..", "..", "/Other", ""}) {
        SCOPED_TRACE(name);
        // The log keeps the errors of earlier names, so a new one is counted against this number.
        const size_t errorsBefore = errors().size();
        tester("Parent").on["update"] = [this, name](Tester& self) {
            self.on.erase("update");
            engine.loadScene(name);
        };
        take();
        run();
        const Calls errs = errors();
        // An ASSERT, because errs.back() below needs a list that is not empty.
        ASSERT_EQ(errs.size(), errorsBefore + 1);
        EXPECT_THAT(errs.back(), HasSubstr("\"" + name + "\""));
        EXPECT_EQ(engine.sceneName(), "Lifecycle");
        EXPECT_EQ(take(), frameOf({}, running_));
        run();
        EXPECT_EQ(take(), frameOf({}, running_));
    }
}

// ---- empty references ------------------------------------------------------------------------

TEST_F(EngineTest, AnEmptyReferenceEndsOnlyTheCallThatUsedIt) {
    // The life of a Tester "Clock" beside a "Bystander": shown, two frames, an invoked ping,
    // hidden, destroyed.
    const auto life = [this](const std::function<void(Tester&)>& prepare) {
        // Hidden at first, so that prepare can also hook the awake and onEnable calls.
        Tester& clock = spawnHidden("Clock");
        prepare(clock);
        // A second Tester running alongside shows that an error in Clock's call does not cost
        // another component its own calls.
        spawn("Bystander");
        clock.gameObject().setActive(true);
        run(2);
        clock.invoke("ping", 0);
        run();
        clock.gameObject().setActive(false);
        engine.destroy(&clock.gameObject());
        engine.destroy(engine.findByPath("Bystander"));
        run();
        return take();
    };
    // The life without an error is the measure. The lives below must write exactly the same
    // journal.
    const Calls plain = life([](Tester&) {});
    ASSERT_TRUE(errors().empty()) << logText();
    for (const std::string call :
         {"awake", "onEnable", "start", "update", "lateUpdate", "fixedUpdate", "ping", "onDisable", "onDestroy"}) {
        SCOPED_TRACE(call);
        const size_t errorsBefore = errors().size();
        const Calls withError = life([call](Tester& clock) {
            clock.on[call] = [call](Tester& self) {
                // Removed before the failing line, which ends the call. Left in place, the update
                // hook would fail again in the next frame and log more than one error.
                self.on.erase(call);
                self.target->ping();
                journal->push_back("unreachable");
            };
        });
        // Tester writes the call's name before it runs the hook, so Clock's line is there even
        // when the rest of the call is cut short. A line reading "unreachable" would break the
        // match.
        EXPECT_EQ(withError, plain);
        const Calls errs = errors();
        ASSERT_EQ(errs.size(), errorsBefore + 1) << logText();
        EXPECT_THAT(errs.back(), HasSubstr("Tester.target"));
        EXPECT_THAT(errs.back(), HasSubstr("\"Clock\""));
        EXPECT_THAT(errs.back(), HasSubstr("Tester." + call));
    }
}

TEST_F(EngineTest, TheErrorNamesTheFieldThatHeldTheEmptyReference) {
    struct Case {
        const char* what;
        std::function<void(Tester& clock, Tester& other)> use;
        const char* says;
    };
    const Case cases[] = {
        {"a reference never set", [](Tester& clock, Tester&) { clock.target->ping(); }, "Tester.target (on \"Clock\")"},
        {"an empty element of a list", [](Tester& clock, Tester&) { clock.crew[1]->ping(); },
         "Tester.crew (on \"Clock\")"},
        {"a reference to a destroyed object", [](Tester& clock, Tester&) { clock.holder->setActive(false); },
         "Tester.holder (on \"Clock\")"},
        {"a field of another component", [](Tester&, Tester& other) { other.anchor->position(); },
         "Tester.anchor (on \"Other\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tester& clock = spawn("Clock");
        Tester& other = spawn("Other");
        GameObject* victim = engine.createObject("Victim");
        // The first element is filled and the second empty, so the list case fails on one element
        // of a list that is otherwise usable.
        clock.crew = {&other, nullptr};
        clock.holder = victim;
        engine.destroy(victim);
        // This frame gives both Testers their start and carries out the destroy of Victim, which
        // empties clock.holder before the update hook uses it.
        run();
        const size_t before = errors().size();
        clock.on["update"] = [&c, &other](Tester& self) {
            self.on.erase("update");
            c.use(self, other);
        };
        run(2);
        const std::vector<std::string> errs = errors();
        ASSERT_EQ(errs.size(), before + 1) << logText();
        // In the last case the call runs on Clock while the empty field belongs to Other. The
        // message must name the field's owner, not the component whose update is running.
        EXPECT_THAT(errs.back(), HasSubstr(c.says));
        EXPECT_THAT(errs.back(), HasSubstr("used in Tester.update"));
        // Both go before the next case spawns new objects under the same names.
        engine.destroy(&clock.gameObject());
        engine.destroy(&other.gameObject());
        run();
    }
}

// ---- finding ---------------------------------------------------------------------------------

TEST_F(EngineTest, FindsTheFirstActiveComponentOfATypeAndTheActiveObjectWithATag) {
    // Find.json: First (hidden), Second (its Tester disabled), Third, Fourth, all tagged Enemy;
    // Group/Nested tagged Friend.
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* tag;
        const char* tagged;  // null: none
        const char* found;   // the object of the first active Tester; null: none
    };
    const auto show = [this](const char* path, bool shown) { object(path).setActive(shown); };
    // The two finders differ on a disabled component. findWithTag looks at the object alone, so
    // Second counts for its tag, while findObjectOfType needs an enabled Tester and goes on to
    // Third.
    const Case cases[] = {
        {"hidden objects and disabled components are passed over", {}, "Enemy", "Second", "Third"},
        {"a shown object is found in creation order", [&] { show("First", true); }, "Enemy", "First", "First"},
        {"hidden objects are passed over",
         [&] {
             show("Second", false);
             show("Third", false);
         },
         "Enemy",
         "Fourth",
         "Fourth"},
        {"an enabled component counts again", [&] { tester("Second").setEnabled(true); }, "Enemy", "Second", "Second"},
        {"an object waiting for its destroy is passed over",
         [&] {
             // Enabled first, so that Second would be the answer to both questions. Only the
             // pending destroy can then turn the answer into Third.
             tester("Second").setEnabled(true);
             engine.destroy(&object("Second"));
         },
         "Enemy",
         "Third",
         "Third"},
        {"a child is found by its tag", {}, "Friend", "Group/Nested", "Third"},
        {"a child under a hidden parent is not", [&] { show("Group", false); }, "Friend", nullptr, "Third"},
        {"nothing active matches",
         [&] {
             for (const char* p : {"Second", "Third", "Fourth"}) show(p, false);
         },
         "Enemy",
         nullptr,
         nullptr},
    };
    const auto pathOf = [](const GameObject* o) { return o ? o->path() : std::string("(none)"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("Find");
        if (c.act) c.act();
        EXPECT_EQ(pathOf(engine.findWithTag(c.tag)), c.tagged ? c.tagged : "(none)");
        Tester* found = engine.findObjectOfType<Tester>();
        EXPECT_EQ(pathOf(found ? &found->gameObject() : nullptr), c.found ? c.found : "(none)");
        // The template and the lookup by type info must give the same component, or both null.
        EXPECT_EQ(engine.findObjectOfType(engine.types().info<Tester>()), found) << "both finders agree";
    }
}

}  // namespace
}  // namespace rr::test
