// The pieces of the player's controls that need no window: the on-screen steering wheel, a
// button held down, the focus of a player without a touch screen, and the input file of a
// screenshot run.

#include <gtest/gtest.h>

#include "platform/characters/PlayerShooter.h"
#include "platform/components/Joystick.h"
#include "platform/components/RectTransform.h"
#include "platform/components/SteeringWheel.h"
#include "platform/window/ButtonFocus.h"
#include "platform/window/InputScript.h"
#include "platform/window/KeyNames.h"
#include "tests/unit/PhysicsFixture.h"

namespace rr::test {
namespace {

using window::FocusMove;
using window::ScriptedEvent;

// Feeds touches, moves and script lines straight into the control pieces and reads back what they
// leave: an input axis, a knob's offsets, a count of shots, a focused button or a list of events.
// The tests with game objects use the physics fixture, whose engine supplies input and frames,
// while those for the input file and the key names call plain functions with no engine. The input
// file is checked both ways, read from text and written back to it.
TEST_F(PhysicsTest, TheSteeringWheelTurnsWithTheFingerAroundItsCentreAndSpringsBack) {
    SteeringWheel& wheel = add<SteeringWheel>(make("Wheel"));
    const Input& input = engine.input();
    const Vec3 centre(200, 200, 0);
    // The finger takes the wheel at its top and sweeps clockwise, back, and round to the left
    // stop and on past it, where it slips: coming back turns the wheel from the stop.
    wheel.pointerDown({200, 300, 0}, centre);
    struct Case {
        Vec3 finger;
        float axis;
    };
    // Each drag adds the turn since the finger's last place, and 90 degrees is full lock: an
    // eighth of a circle gives 0.5. At the left the wheel is at -1, and the next quarter to the
    // bottom adds nothing. Coming back to the left then gives -1 + 1 = 0, and going on to the top
    // gives 1, although the finger is where it first took hold.
    for (const Case& c : {Case{{300, 200, 0}, 1.0f}, Case{{270.71f, 270.71f, 0}, 0.5f}, Case{{200, 300, 0}, 0},
                          Case{{100, 200, 0}, -1.0f}, Case{{200, 100, 0}, -1.0f}, Case{{100, 200, 0}, 0},
                          Case{{200, 300, 0}, 1.0f}}) {
        wheel.drag(c.finger);
        EXPECT_NEAR(input.getAxis("SteeringWheel"), c.axis, 1e-3f) << c.finger.x << "," << c.finger.y;
    }
    wheel.drag({100, 200, 0});
    wheel.pointerUp();
    EXPECT_EQ(input.getAxis("SteeringWheel"), 0.0f);
    // Hidden while held, it lets go too.
    wheel.pointerDown({200, 300, 0}, centre);
    wheel.drag({300, 200, 0});
    wheel.gameObject().setActive(false);
    EXPECT_EQ(input.getAxis("SteeringWheel"), 0.0f);
}

TEST_F(PhysicsTest, TheStickKnobMovesOnTheScreenWithTheFingerAndBack) {
    GameObject& pad = make("Stick");
    RectTransform& knob = add<RectTransform>(make("Knob", {0, 0, 0}, &pad));
    // A resting offset other than 0 shows that the knob returns to its own place in the layout and
    // not to zero.
    knob.offsetX = 5;
    Joystick& stick = add<Joystick>(pad);
    stick.handle = &knob.transform();
    stick.movementRange = 80;
    stick.pointerDown({100, 100, 0});
    // Screen points run up, the RectTransform's offsets down; the knob stops at the rim.
    stick.drag({130, 300, 0});
    // The finger is (30, 200) from where it went down, about 202.2 long, so the move is shortened
    // to 80 in the same direction: about 11.9 across and 79.1 up. The sideways part adds to the
    // resting 5, giving about 16.9.
    EXPECT_NEAR(knob.offsetX, 5 + 80 * 30 / std::hypot(30.0f, 200.0f), 1e-3f);
    EXPECT_NEAR(knob.offsetY, -80 * 200 / std::hypot(30.0f, 200.0f), 1e-3f);
    stick.pointerUp();
    EXPECT_EQ(knob.offsetX, 5.0f);
    EXPECT_EQ(knob.offsetY, 0.0f);
}

TEST_F(PhysicsTest, AHeldButtonActsUntilItIsLetGo) {
    PlayerShooter& gun = add<PlayerShooter>(make("Robot"));
    Button& fire = add<Button>(make("Fire"));
    fire.target = &gun;
    // The named operation has to take a bool, since a held button has two states to pass on.
    // validate reports one that does not, as the last lines show with "shoot".
    fire.holdOperation = "setFiring";
    EXPECT_EQ(fire.validate(), "");
    fire.press();
    run(30);
    // Counted just before the release, so a single shot fired after it would break the equality
    // below.
    const int shots = gun.shotsFired();
    EXPECT_GT(shots, 1) << "it fires as fast as it may while held";
    fire.release();
    run(30);
    EXPECT_EQ(gun.shotsFired(), shots);
    fire.holdOperation = "shoot";
    EXPECT_EQ(fire.validate(), "holdOperation \"shoot\": takes no bool");
}

TEST_F(PhysicsTest, TheFocusMovesBetweenTheShownButtonsAndPressesTheFocusedOne) {
    // Three buttons in a row along the top and one below the middle one; one is greyed out.
    std::vector<render::WidgetBox> boxes;
    const auto button = [&](const char* name, float x, float y, bool interactable = true) {
        Button& b = add<Button>(make(name));
        b.interactable = interactable;
        render::WidgetBox box;
        box.object = &b.gameObject();
        box.button = &b;
        box.rect = {x, y, 100, 40};
        // The order in this list counts: Next and Previous follow it, and a shade covers the
        // buttons that come before it.
        boxes.push_back(box);
        return &b;
    };
    Button* left = button("Left", 100, 100);
    Button* middle = button("Middle", 300, 100);
    button("Grey", 500, 100, false);
    Button* below = button("Below", 320, 300);
    window::ButtonFocus focus;
    struct Case {
        FocusMove move;
        const Button* focused;
    };
    // Left from Below reaches Left and not Middle: going by centres, Middle is 20 to the left but
    // 200 higher, while Left is 220 to the left. Where nothing lies in the direction, as for Up
    // from Left, the focus stays put. Next goes by the list instead, passing over the grey button
    // and round from Below to Left.
    const Case cases[] = {
        {FocusMove::Right, left},  // the first move takes the first button
        {FocusMove::Right, middle}, {FocusMove::Right, middle},  // a greyed-out button is passed by
        {FocusMove::Down, below},   {FocusMove::Left, left},     {FocusMove::Up, left},
        {FocusMove::Next, middle},  {FocusMove::Next, below},    {FocusMove::Next, left},
        {FocusMove::Previous, below},
    };
    for (const Case& c : cases) {
        // A move that just shifts the focus returns null; Press below returns the button that has
        // it.
        EXPECT_EQ(focus.move(c.move, boxes), nullptr);
        EXPECT_EQ(focus.focused(boxes), c.focused) << (c.focused ? c.focused->gameObject().name() : "none");
    }
    EXPECT_EQ(focus.move(FocusMove::Press, boxes), below);
    // A popup's shade over the buttons drawn before it leaves them out of reach.
    render::WidgetBox shade;
    shade.shade = true;
    // The shade spans x 250 to 550 and y 50 to 450, which takes in Middle and Below but not Left,
    // at x 100 to 200. Below had the focus and loses it, and the next move starts again at the
    // first button still in reach.
    shade.rect = {250, 50, 300, 400};
    boxes.push_back(shade);
    EXPECT_EQ(focus.focused(boxes), nullptr);
    focus.move(FocusMove::Next, boxes);
    EXPECT_EQ(focus.focused(boxes), left);
}

TEST(InputScriptTest, EventsPlayInTheirOrderAndAFaultNamesTheFileTheLineAndTheColumn) {
    // The parser asks this function whether a key's name is known, so the test does not depend on
    // the full list of keys.
    const auto known = [](const std::string& k) { return k == "W" || k == "Left Ctrl" || k == "Tab"; };
    std::vector<std::string> errors;
    const std::vector<ScriptedEvent> events = window::parseInputScript(
        "# walk, then fire\n40 key up W\n36 key down W\n41 key press Left Ctrl\n42 pad axis lefty -1\n"
        "43 pad press a\n44 finger down 0 120 600   # the stick\n45 finger move 0 120 500\n46 finger up 0\n",
        "walk.input", errors, known);
    ASSERT_TRUE(errors.empty()) << errors.front();
    using K = ScriptedEvent::Kind;
    // Events are sorted by time, so the key down at 36 comes before the key up at 40 that was
    // written first. A press becomes two events, down and then up 0.1 seconds later.
    const std::vector<std::pair<double, K>> expected = {{36, K::KeyDown},     {40, K::KeyUp},     {41, K::KeyDown},
                                                        {41.1, K::KeyUp},     {42, K::PadAxis},   {43, K::PadDown},
                                                        {43.1, K::PadUp},     {44, K::FingerDown}, {45, K::FingerMove},
                                                        {46, K::FingerUp}};
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_NEAR(events[i].at, expected[i].first, 1e-9) << i;
        EXPECT_EQ(events[i].kind, expected[i].second) << i;
    }
    EXPECT_EQ(events[2].name, "Left Ctrl");
    EXPECT_EQ(events[4].value, -1.0f);
    EXPECT_EQ(events[8].y, 500.0f);
    // A lifted finger may be written without a point, and placed tells the reader that x and y
    // then hold none.
    EXPECT_FALSE(events[9].placed);

    struct Case {
        const char* line;
        const char* error;
    };
    // Columns count from 1 and include extra spaces, so the doubled space moves the finger's point
    // to column 18. A missing word is reported where it would have stood: "3 key down" is 10
    // characters long, so after one more space the name would begin at column 12. 1e39 reads as a
    // number but is beyond the range of a float, about 3.4e38, and is refused.
    const Case cases[] = {
        {"soon key down W", "walk.input:2:1: \"soon\" is not a time in seconds"},
        {"1e39 key down W", "walk.input:2:1: \"1e39\" is not a time in seconds"},
        {"3 key hold W", "walk.input:2:7: a key goes down, up or press, not \"hold\""},
        {"3 key down Spcae", "walk.input:2:12: \"Spcae\" is not a key's name"},
        {"3 key down", "walk.input:2:12: \"\" is not a key's name"},
        {"3 pad down z", "walk.input:2:12: \"z\" is not a gamepad button's name"},
        {"3 pad axis lefty 2", "walk.input:2:18: \"2\" is not a value from -1 to 1"},
        {"3  finger down 0 120", "walk.input:2:18: a finger's point is X Y in pixels"},
        {"3 finger down -1 120 600", "walk.input:2:15: a finger needs its number from 0 to 999"},
        {"3 finger down 1e10 120 600", "walk.input:2:15: a finger needs its number from 0 to 999"},
        {"3 finger down 1000 120 600", "walk.input:2:15: a finger needs its number from 0 to 999"},
        {"3 finger down 0.5 120 600", "walk.input:2:15: a finger needs its number from 0 to 999"},
        {"3 mouse down 1e39 5", "walk.input:2:14: the mouse's point is X Y in pixels"},
        {"3 joystick down 1", "walk.input:2:3: \"joystick\" is none of key, pad, finger, mouse"},
    };
    for (const Case& c : cases) {
        errors.clear();
        window::parseInputScript(std::string("1 key down W\n") + c.line + "\n", "walk.input", errors, known);
        // This has to stop the test when it fails, because the next line reads errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0], c.error);
    }
}

TEST(InputScriptTest, EveryEventWrittenAsALineReadsBackAsItself) {
    using K = ScriptedEvent::Kind;
    const auto event = [](double at, K kind, std::string name, float x = 0, float y = 0, float value = 0) {
        ScriptedEvent e;
        e.at = at, e.kind = kind, e.name = std::move(name), e.x = x, e.y = y, e.value = value, e.finger = 3;
        return e;
    };
    ScriptedEvent lifted = event(9, K::FingerUp, "");
    // A lift without a point must come back without one, and not as a lift at (0, 0).
    lifted.placed = false;
    const std::vector<ScriptedEvent> events = {
        event(1.0167, K::KeyDown, "Left Ctrl"), event(2, K::KeyUp, "W"),       event(3.5, K::PadDown, "rightshoulder"),
        event(4, K::PadUp, "x"),                event(5, K::PadAxis, "lefty", 0, 0, -0.317f),
        event(6, K::FingerDown, "", 1176, 660), event(7, K::FingerMove, "", 130.5f, 590), event(8, K::FingerUp, "", 1, 2),
        lifted,                                 event(10, K::MouseDown, "", 640, 360), event(11, K::MouseMove, "", 641, 362),
        event(12, K::MouseUp, "", 641, 362)};
    for (const ScriptedEvent& e : events) {
        std::vector<std::string> errors;
        const std::string line = window::formatScriptedEvent(e);
        // Here the real key names are used, so a name with a space in it, such as "Left Ctrl", has
        // to survive being written and read.
        const std::vector<ScriptedEvent> back = window::parseInputScript(line, "line", errors, window::isKeyName);
        ASSERT_TRUE(errors.empty()) << line << ": " << errors.front();
        ASSERT_EQ(back.size(), 1u) << line;
        // The time may be rounded when it is written, so it is compared within 1e-4. Axis values
        // and points are compared exactly: -0.317f must be written with enough digits to give the
        // same float again.
        EXPECT_NEAR(back[0].at, e.at, 1e-4) << line;
        EXPECT_EQ(back[0].kind, e.kind) << line;
        EXPECT_EQ(back[0].name, e.name) << line;
        EXPECT_EQ(back[0].value, e.value) << line;
        EXPECT_EQ(back[0].placed, e.placed) << line;
        // Without a point the coordinates mean nothing, so they are compared just for events that
        // have one.
        if (e.placed) {
            EXPECT_EQ(back[0].x, e.x) << line;
            EXPECT_EQ(back[0].y, e.y) << line;
        }
        // Written again, it is the same line: a record replays exactly what it recorded.
        EXPECT_EQ(window::formatScriptedEvent(back[0]), line);
    }
}

TEST(KeyNamesTest, KeysAreSpelledAsSdlSpellsThemWhateverTheCase) {
    const std::pair<const char*, const char*> known[] = {
        {"w", "W"}, {"W", "W"}, {"left ctrl", "Left Ctrl"}, {"SPACE", "Space"}, {"escape", "Escape"},
        {"AC Back", "AC Back"}, {"keypad enter", "Keypad Enter"}, {"pageup", "PageUp"}, {"f11", "F11"}};
    for (const auto& [name, spelt] : known) {
        // The value is taken out of the optional on the next line, so an unknown name must end the
        // test here.
        ASSERT_TRUE(window::canonicalKeyName(name).has_value()) << name;
        EXPECT_EQ(*window::canonicalKeyName(name), spelt);
    }
    // Case is forgiven but spacing is not: "Left  Ctrl" with two spaces is unknown, and so is an
    // empty name.
    for (const char* unknown : {"Spcae", "", "Pad A", "Left  Ctrl"}) EXPECT_FALSE(window::isKeyName(unknown)) << unknown;
}

}  // namespace
}  // namespace rr::test
