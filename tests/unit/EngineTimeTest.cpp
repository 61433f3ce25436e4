// The clocks: frame and fixed steps, the time scale, delayed calls by name and routines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "tests/unit/EngineFixture.h"

namespace rr::test {
namespace {

using Calls = std::vector<std::string>;

// A test over a table of cases, each on a fresh engine; every case has a `name`.
template <class Case>
class TableTest : public EngineTest, public ::testing::WithParamInterface<Case> {};
// Becomes the last part of the gtest name, so a case's name may hold only letters, digits and
// underscores and must be unique in its suite.
constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };
// Failures name the case, not its bytes.
template <class Case>
    requires requires(const Case& c) { std::string_view(c.name); }
// The constraint limits this to types whose name member can make a string_view, so other types
// keep their usual printing.
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

// Keeps the order of the calls. A call is added once for each suffix it ends with, so suffixes
// that overlap, such as ".ping" and "A.ping", would list it twice.
Calls only(const Calls& calls, std::initializer_list<const char*> suffixes) {
    Calls out;
    for (const std::string& c : calls)
        for (const char* s : suffixes)
            if (c.ends_with(s)) out.push_back(c);
    return out;
}

// ---- fixed steps and the time scale ----------------------------------------------------------

struct FixedCase {
    const char* name;
    float timeScale;
    std::vector<double> frames;  // real seconds of each frame
    // One entry for each entry in frames, since the test compares the whole list.
    std::vector<int> steps;      // fixed steps in each
};

using FixedStepTest = TableTest<FixedCase>;

TEST_P(FixedStepTest, StepsFollowGameTimeInWholeFixedSteps) {
    const FixedCase& c = GetParam();
    Tester& body = spawn("Body");
    std::vector<float> fixedDeltas, frameDeltas, unscaledDeltas;
    // The same deltaTime is read here and in the update hook. Inside a fixed step it must give the
    // fixed length, inside an update the scaled length of the frame.
    body.on["fixedUpdate"] = [&](Tester&) { fixedDeltas.push_back(engine.time().deltaTime()); };
    body.on["update"] = [&](Tester&) {
        frameDeltas.push_back(engine.time().deltaTime());
        unscaledDeltas.push_back(engine.time().unscaledDeltaTime());
    };
    engine.time().setTimeScale(c.timeScale);
    std::vector<int> steps;
    double gameTime = 0;
    for (double dt : c.frames) {
        const int before = body.fixedSteps;
        engine.frame(dt);
        steps.push_back(body.fixedSteps - before);
        // Summed apart from the engine's clock as the expected value. The scales in the table (0,
        // 0.5, 1 and 2) are exact as floats, so they add no rounding error.
        gameTime += dt * c.timeScale;
        EXPECT_NEAR(engine.time().time(), gameTime, 1e-9);
    }
    EXPECT_EQ(steps, c.steps);
    // Compared exactly, because the value should be the constant itself and not the result of a
    // sum.
    for (float d : fixedDeltas) EXPECT_EQ(d, Time::kFixedDeltaTime);
    // An ASSERT, as the loop below indexes both delta lists by frame number.
    ASSERT_EQ(frameDeltas.size(), c.frames.size()) << "every frame updates, whatever the time scale";
    for (size_t i = 0; i < c.frames.size(); ++i) {
        EXPECT_FLOAT_EQ(frameDeltas[i], static_cast<float>(c.frames[i] * c.timeScale));
        EXPECT_FLOAT_EQ(unscaledDeltas[i], static_cast<float>(c.frames[i]));
    }
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), std::accumulate(c.frames.begin(), c.frames.end(), 0.0), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, FixedStepTest,
    ::testing::Values(FixedCase{"OneStepAFrame", 1, {0.02, 0.02, 0.02}, {1, 1, 1}},
                      FixedCase{"LongFramesCatchUp", 1, {0.05, 0.05, 0.05, 0.05}, {2, 3, 2, 3}},
                      FixedCase{"ShortFramesWait", 1, {0.01, 0.01, 0.01, 0.01}, {0, 1, 0, 1}},
                      FixedCase{"UnevenFramesCarryTheRest", 1, {0.03, 0.005, 0.045, 0.1}, {1, 0, 3, 5}},
                      FixedCase{"HalfSpeed", 0.5f, {0.02, 0.02, 0.02, 0.02}, {0, 1, 0, 1}},
                      FixedCase{"DoubleSpeed", 2, {0.02, 0.03}, {2, 3}},
                      FixedCase{"FrozenAtScaleZero", 0, {0.02, 0.05, 1.0}, {0, 0, 0}}),
    caseName);

// Under time scale 0 the game-time clocks stop and the real-time one runs on; each thing below
// is due 0.1 s after it was asked for, with frames of 0.02 s.
struct ClockCase {
    const char* name;
    // Called when the time scale is already 0, so the whole wait begins on a stopped game clock.
    std::function<void(Engine&, Tester&)> begin;
    const char* done;  // the call that shows it happened
    int frame;         // counted from the begin; the time scale goes back to 1 after frame 10
};

// The wait is taken by value, so the coroutine's frame holds its own copy after the caller's
// temporary is gone. The type of the wait picks this overload or the next, and with it the clock.
Routine resumeAfter(Tester& t, WaitSeconds wait) {
    co_await wait;
    t.note("resumed");
}
Routine resumeAfter(Tester& t, WaitRealSeconds wait) {
    co_await wait;
    t.note("resumed");
}

using FrozenClockTest = TableTest<ClockCase>;

TEST_P(FrozenClockTest, TimeScaleZeroFreezesGameTimeOnly) {
    const ClockCase& c = GetParam();
    Tester& clock = spawn("Clock");
    run();
    engine.time().setTimeScale(0);
    c.begin(engine, clock);
    take();
    // Stays 0 if the call does not come within 20 frames, a value that no case expects.
    int doneAt = 0;
    for (int frame = 1; frame <= 20 && !doneAt; ++frame) {
        // Frames 1 to 10 run frozen. Something due in 0.1 s of game time then needs five frames at
        // scale 1, 11 to 15, while a wait in real time is over in frame 5.
        if (frame == 11) engine.time().setTimeScale(1);
        run();
        const Calls calls = take();
        if (std::find(calls.begin(), calls.end(), std::string("Clock.") + c.done) != calls.end()) doneAt = frame;
    }
    EXPECT_EQ(doneAt, c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, FrozenClockTest,
    ::testing::Values(ClockCase{"DelayedCall", [](Engine&, Tester& t) { t.invoke("ping", 0.1f); }, "ping", 15},
                      ClockCase{"GameTimeRoutine",
                                [](Engine&, Tester& t) { t.startRoutine(resumeAfter(t, WaitSeconds{0.1f})); },
                                "resumed", 15},
                      ClockCase{"DelayedDestroy", [](Engine& e, Tester& t) { e.destroy(&t.gameObject(), 0.1f); },
                                "onDestroy", 15},
                      ClockCase{"RealTimeRoutine",
                                [](Engine&, Tester& t) { t.startRoutine(resumeAfter(t, WaitRealSeconds{0.1f})); },
                                "resumed", 5}),
    caseName);

TEST_F(EngineTest, FramesRunOnAtTimeScaleZeroWithNoDeltaTime) {
    Tester& player = spawn("Player");
    // One normal frame first: it accounts for the 0.02 s of game time and the single fixed step
    // that are checked at the end.
    run();
    std::vector<float> deltas, unscaled;
    player.on["update"] = [&](Tester&) {
        deltas.push_back(engine.time().deltaTime());
        unscaled.push_back(engine.time().unscaledDeltaTime());
    };
    engine.time().setTimeScale(0);
    run(3, 0.05);
    EXPECT_EQ(deltas, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(unscaled, (std::vector<float>{0.05f, 0.05f, 0.05f}));
    // Game time stays where the first frame left it. Real time goes on through the frozen frames:
    // 0.02 + 3 * 0.05 = 0.17 s.
    EXPECT_NEAR(engine.time().time(), 0.02, 1e-9);
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), 0.17, 1e-9);
    EXPECT_EQ(engine.time().frameCount(), 4);
    EXPECT_EQ(player.fixedSteps, 1);
}

// ---- delayed calls by name -------------------------------------------------------------------

TEST_F(EngineTest, PendingCallsRunInDueOrderAtTheirFrames) {
    struct Ask {
        const char* object;
        const char* op;
        float delay;
    };
    const Ask asks[] = {{"A", "ping", 0.1f}, {"B", "ping", 0.04f}, {"C", "pong", 0.1f},
                        {"A", "pong", 0.04f}, {"D", "ping", 0}};
    for (const char* name : {"A", "B", "C", "D"}) spawn(name);
    run();
    // All are asked for at the same game time, so the delay alone sets when a call is due, and
    // calls with equal delays keep the order of the table.
    for (const Ask& a : asks) tester(a.object).invoke(a.op, a.delay);
    // A call asked for by a running call waits for the next frame, even with no delay.
    tester("B").on["ping"] = [](Tester& self) { self.invoke("pong", 0); };
    take();
    std::vector<Calls> byFrame;
    for (int frame = 0; frame < 6; ++frame) {
        run();
        byFrame.push_back(only(take(), {".ping", ".pong"}));
    }
    // No delay means the first frame, 0.04 s the second and 0.1 s the fifth. Calls due together
    // run as they were asked for, so B.ping comes before A.pong and A.ping before C.pong. B.pong,
    // asked for during the second frame, runs in the third.
    EXPECT_EQ(byFrame, (std::vector<Calls>{{"D.ping"}, {"B.ping", "A.pong"}, {"B.pong"}, {}, {"A.ping", "C.pong"}, {}}));
}

struct FateCase {
    const char* name;
    std::function<void(Engine&, Tester&)> act;  // after ping and pong are asked for in 0.1 s
    Calls ran;                                    // what still runs, in due order
};

using DelayedCallFateTest = TableTest<FateCase>;

TEST_P(DelayedCallFateTest, CallsLiveWithTheirObjectAndScene) {
    const FateCase& c = GetParam();
    load("Other");
    Tester& clock = spawn("Clock");
    run();
    // Some actions destroy Clock, after which the plain reference must not be used. This one tells
    // whether it may be.
    const Ref<Tester> alive = &clock;
    clock.invoke("ping", 0.1f);
    clock.invoke("pong", 0.1f);
    EXPECT_TRUE(clock.isInvoking("ping") && clock.isInvoking("pong"));
    c.act(engine, clock);
    // A destroy or a scene load takes effect at the end of a frame, so one frame has to pass
    // before its result can be checked. The calls are due four frames later and are still pending
    // here.
    run();
    const auto expects = [&c](const char* call) {
        return std::find(c.ran.begin(), c.ran.end(), std::string("Clock.") + call) != c.ran.end();
    };
    if (alive) {
        // What isInvoking says now must agree with what really runs in the frames below.
        EXPECT_EQ(clock.isInvoking("ping"), expects("ping"));
        EXPECT_EQ(clock.isInvoking("pong"), expects("pong"));
    }
    take();
    // With the frame above this makes 0.22 s, enough for the longest delay in the table, 0.2 s.
    run(10);
    EXPECT_EQ(only(take(), {"Clock.ping", "Clock.pong"}), c.ran);
    // Calls that went with their object must be dropped silently, not attempted on something that
    // is gone.
    EXPECT_EQ(engine.log().countContaining("NullReference"), 0) << logText();
}

INSTANTIATE_TEST_SUITE_P(
    Engine, DelayedCallFateTest,
    ::testing::Values(
        FateCase{"SurviveHiding", [](Engine&, Tester& t) { t.gameObject().setActive(false); },
                 {"Clock.ping", "Clock.pong"}},
        FateCase{"SurviveDisabling", [](Engine&, Tester& t) { t.setEnabled(false); }, {"Clock.ping", "Clock.pong"}},
        FateCase{"DieWithTheirObject", [](Engine& e, Tester& t) { e.destroy(&t.gameObject()); }, {}},
        FateCase{"DieWithTheirScene", [](Engine& e, Tester&) { e.loadScene("Other"); }, {}},
        FateCase{"SurviveANewSceneWithAKeptObject",
                 [](Engine& e, Tester& t) {
                     e.dontDestroyOnLoad(&t.gameObject());
                     e.loadScene("Other");
                 },
                 {"Clock.ping", "Clock.pong"}},
        FateCase{"SurviveAFailedLoad", [](Engine& e, Tester&) { e.loadScene("Missing"); }, {"Clock.ping", "Clock.pong"}},
        FateCase{"CancelByName", [](Engine&, Tester& t) { t.cancelInvoke("ping"); }, {"Clock.pong"}},
        FateCase{"CancelAll", [](Engine&, Tester& t) { t.cancelInvoke(); }, {}},
        FateCase{"AskAgainAfterCancel",
                 [](Engine&, Tester& t) {
                     // The new ping is due at 0.2 s, after pong at 0.1 s, so the usual order is
                     // turned round. The cancelled one must not run at its old time.
                     t.cancelInvoke("ping");
                     t.invoke("ping", 0.2f);
                 },
                 {"Clock.pong", "Clock.ping"}}),
    caseName);

TEST_F(EngineTest, PendingCallsAreAskedAfterAndCancelledPerComponentAndName) {
    Tester& a = spawn("A");
    Tester& b = spawn("B");
    run();
    a.invoke("ping", 0.1f);
    a.invoke("ping", 0.05f);
    a.invoke("pong", 0.3f);
    b.invoke("ping", 0.1f);
    // Two pings are pending for A, and the answer is the one due first, although it was asked for
    // last. The tolerance allows for the delay being a float.
    EXPECT_NEAR(*engine.invokeDue(a, "ping"), engine.time().time() + 0.05, 1e-5);
    // Takes both of A's pings and leaves its pong.
    a.cancelInvoke("ping");
    EXPECT_FALSE(a.isInvoking("ping"));
    EXPECT_FALSE(engine.invokeDue(a, "ping"));
    EXPECT_TRUE(a.isInvoking("pong") && a.isInvoking(""));
    EXPECT_TRUE(b.isInvoking("ping")) << "a cancel reaches only its own component";
    // Asked for again after the cancel: only the new call runs, and the old ones stay cancelled.
    a.invoke("ping", 0.2f);
    EXPECT_NEAR(*engine.invokeDue(a, "ping"), engine.time().time() + 0.2, 1e-5);
    take();
    run(20);
    // Due after 0.1, 0.2 and 0.3 s. A cancelled ping of A that came back would run at 0.05 or 0.1
    // s and add a line. The 20 frames cover 0.4 s.
    EXPECT_EQ(only(take(), {".ping", ".pong"}), (Calls{"B.ping", "A.ping", "A.pong"}));
    EXPECT_FALSE(a.isInvoking("") || b.isInvoking(""));
    EXPECT_EQ(engine.pendingInvokeCount(), 0u);
}

TEST_F(EngineTest, ACallAskedOfADestroyedComponentNeverRuns) {
    // The doomed object's second component asks a call of the first, already destroyed, as it
    // goes; its memory is gone before the call would be due.
    GameObject* doomed = engine.createObject("Doomed");
    Tester& first = *doomed->addComponent<Tester>();
    Tester& second = *doomed->addComponent<Tester>();
    // With no delay this call would be due in the very next frame, when the component it is meant
    // for no longer exists.
    second.on["onDestroy"] = [&first](Tester&) { first.invoke("ping", 0); };
    // Due at 0.05 s, while the two frames below reach only 0.04 s. It is still pending when the
    // object goes and has to be dropped too.
    first.invoke("pong", 0.05f);
    run();
    engine.destroy(doomed);
    run();
    take();
    run(5);
    EXPECT_EQ(only(take(), {".ping", ".pong"}), Calls{});
    EXPECT_EQ(engine.pendingInvokeCount(), 0u);
}

TEST_F(EngineTest, InvokingANameTheClassLacksWritesOneWarningAndNothingElse) {
    Tester& clock = spawn("Clock");
    run();
    // No such name; one that needs an argument; a name in the wrong case.
    for (const std::string op : {"explode", "setCount", "Ping"}) {
        SCOPED_TRACE(op);
        // Counts lines of all levels, so an extra message of another kind would be noticed as
        // well.
        const size_t linesBefore = engine.log().lines().size();
        take();
        clock.invoke(op, 0.05f);
        ASSERT_EQ(engine.log().lines().size(), linesBefore + 1);
        const LogLine& line = engine.log().lines().back();
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_EQ(line.text, "Trying to Invoke method: Tester." + op + " couldn't be called.");
        EXPECT_FALSE(clock.isInvoking(op));
        EXPECT_EQ(engine.pendingInvokeCount(), 0u);
        // Five frames are 0.1 s, past the 0.05 s delay, so a call that had been stored in spite of
        // the warning would show.
        run(5);
        // Two lines a frame and no start, which was given in the frame before the loop.
        Calls framesOnly;
        for (int i = 0; i < 5; ++i) framesOnly.insert(framesOnly.end(), {"Clock.update", "Clock.lateUpdate"});
        EXPECT_EQ(take(), framesOnly);
        EXPECT_EQ(engine.log().lines().size(), linesBefore + 1);
        EXPECT_EQ(clock.count, 0);
    }
}

// ---- routines --------------------------------------------------------------------------------

enum class Wait { NextFrame, GameSeconds, RealSeconds };

// Writes down the frame of each of its three steps.
Routine threeSteps(Engine& e, std::vector<long>& frames, Wait wait, float seconds) {
    // The loop has no condition. It ends at the co_return after the third record, before a third
    // wait could begin.
    for (int i = 0;; ++i) {
        frames.push_back(e.time().frameCount());
        if (i == 2) co_return;
        switch (wait) {
            case Wait::NextFrame: co_await NextFrame{}; break;
            case Wait::GameSeconds: co_await WaitSeconds{seconds}; break;
            case Wait::RealSeconds: co_await WaitRealSeconds{seconds}; break;
        }
    }
}

struct StepCase {
    const char* name;
    const char* startedIn;  // "update", "start", or "" for between frames
    Wait wait;
    float seconds;
    std::vector<long> frames;
};

using RoutineStepTest = TableTest<StepCase>;

TEST_P(RoutineStepTest, AWaitEndsAtTheFirstFrameItIsOverAndNeverInTheFrameItBegan) {
    const StepCase& c = GetParam();
    Tester& owner = spawn("Owner");
    std::vector<long> frames;
    const auto begin = [&](Tester& self) {
        // Takes the hook away so that the routine is started once. Tester runs a copy of the hook,
        // so this lambda may go on after clearing the map that held it.
        self.on.clear();
        self.startRoutine(threeSteps(engine, frames, c.wait, c.seconds));
    };
    if (*c.startedIn) owner.on[c.startedIn] = begin;
    run();  // frame 1: time 0.02
    // Started after frame 1 has ended, so the first step still records frame 1, as in the cases
    // that start inside it.
    if (!*c.startedIn) begin(owner);
    // Goes on to frame 9, beyond the latest expected step in frame 7, so a step too many would
    // also be seen.
    run(8);
    EXPECT_EQ(frames, c.frames);
}

// Frame n ends its clock step at n * 0.02 s. A wait of 0.05 s begun in frame 1 is over at 0.07 s,
// so it ends in frame 4 (0.08 s), and the next, over at 0.13 s, in frame 7. Waits of 0.04 s fall
// on frames 3 and 5. A wait of no seconds still takes one frame.
INSTANTIATE_TEST_SUITE_P(
    Engine, RoutineStepTest,
    ::testing::Values(StepCase{"NextFrameFromUpdate", "update", Wait::NextFrame, 0, {1, 2, 3}},
                      StepCase{"NextFrameFromStart", "start", Wait::NextFrame, 0, {1, 2, 3}},
                      StepCase{"NextFrameBetweenFrames", "", Wait::NextFrame, 0, {1, 2, 3}},
                      StepCase{"NoSecondsFromUpdate", "update", Wait::GameSeconds, 0, {1, 2, 3}},
                      StepCase{"GameSecondsFromUpdate", "update", Wait::GameSeconds, 0.05f, {1, 4, 7}},
                      StepCase{"GameSecondsBetweenFrames", "", Wait::GameSeconds, 0.05f, {1, 4, 7}},
                      StepCase{"GameSecondsOnAFrame", "update", Wait::GameSeconds, 0.04f, {1, 3, 5}},
                      StepCase{"RealSecondsFromUpdate", "update", Wait::RealSeconds, 0.04f, {1, 3, 5}}),
    caseName);

struct RoutineEndCase {
    const char* name;
    std::function<void(Engine&, Tester&)> act;  // between frames
    int stepsAfter;                             // in the three frames after it
};

using RoutineEndTest = TableTest<RoutineEndCase>;

TEST_P(RoutineEndTest, ARoutineEndsWithItsComponent) {
    const RoutineEndCase& c = GetParam();
    load("Other");
    Tester& owner = spawn("Owner");
    int steps = 0;
    // The counter comes in as a reference parameter, since a capture would not outlive the
    // temporary lambda. The routine never returns, so only the engine can end it.
    owner.startRoutine([](int& n) -> Routine {
        while (true) {
            ++n;
            co_await NextFrame{};
        }
    }(steps));
    run(2);
    // One step runs at once inside startRoutine, up to the first wait, and one more in each of the
    // two frames.
    ASSERT_EQ(steps, 3);
    c.act(engine, owner);
    run(3);
    EXPECT_EQ(steps - 3, c.stepsAfter);
}

// Stopping works at once, so no step follows. A destroy or a scene change waits for the end of the
// next frame, and the routine takes one more step in it. A kept object's routine steps in all
// three frames.
INSTANTIATE_TEST_SUITE_P(
    Engine, RoutineEndTest,
    ::testing::Values(
        RoutineEndCase{"Stopped", [](Engine&, Tester& t) { t.stopAllRoutines(); }, 0},
        RoutineEndCase{"ObjectDestroyed", [](Engine& e, Tester& t) { e.destroy(&t.gameObject()); }, 1},
        RoutineEndCase{"SceneChanged", [](Engine& e, Tester&) { e.loadScene("Other"); }, 1},
        RoutineEndCase{"KeptThroughASceneChange",
                       [](Engine& e, Tester& t) {
                           e.dontDestroyOnLoad(&t.gameObject());
                           e.loadScene("Other");
                       },
                       3}),
    caseName);

}  // namespace
}  // namespace rr::test
