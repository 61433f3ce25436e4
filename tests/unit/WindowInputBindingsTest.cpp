// The controls file: what the shipped one binds, how sources add up on an axis, and the errors
// a player's edited file gets, each naming the file and the place.

#include <gtest/gtest.h>

#include <set>

#include "platform/window/InputBindings.h"

namespace rr::window {
namespace {

// Loads or parses controls files and compares the bindings, axis values and error texts that come
// out with tables of expected ones. Key and stick states reach axisValue through callbacks, so the
// tests need no real device. Faults in the input arrive in a vector the caller passes in, and the
// tests look at it before they use the result. The axis lookup below gives null when no binding
// has the name.
const AxisBinding* axisOf(const InputBindings& b, const std::string& name) {
    for (const AxisBinding& a : b.axes())
        if (a.axis == name) return &a;
    return nullptr;
}

TEST(InputBindingsTest, TheShippedControlsLetAKeyboardAndAGamepadDoEverything) {
    std::vector<std::string> errors;
    const InputBindings b = InputBindings::load(std::filesystem::path(RR_CONTENT_DIR) / "settings/controls.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // These three keys must give Vertical, Mouse X and Altitude a full 1 each, while Horizontal
    // stays at 0.
    const std::set<std::string> held = {"W", "L", "R"};
    const auto isHeld = [&](const std::string& s) { return held.count(s) > 0; };
    // Every analog source reads zero, so the axis values below come from the keys alone.
    const auto none = [](const std::string&) { return 0.0f; };
    struct Case {
        const char* axis;
        float value;
    };
    // Walk forward, aim right, climb: one hand on W, the other on L and R.
    for (const Case c : {Case{"Vertical", 1}, Case{"Horizontal", 0}, Case{"Mouse X", 1}, Case{"Altitude", 1}}) {
        const AxisBinding* a = axisOf(b, c.axis);
        ASSERT_NE(a, nullptr) << c.axis;
        EXPECT_EQ(b.axisValue(*a, isHeld, none), c.value) << c.axis;
    }
    // The file lists sources under each game key, and keysOf looks the other way, from a source to
    // its game keys. Comparing whole lists means an extra binding on Space fails as well.
    EXPECT_EQ(b.keysOf("Space"), std::vector<std::string>{"Fire1"});
    EXPECT_EQ(b.keysOf("Pad RT"), std::vector<std::string>{"Fire1"});
    EXPECT_EQ(b.keysOf("AC Back"), std::vector<std::string>{"Escape"});
    EXPECT_EQ(b.focusMovesOf("Pad Down"), std::vector<FocusMove>{FocusMove::Down});
    EXPECT_EQ(b.focusMovesOf("Return"), std::vector<FocusMove>{FocusMove::Press});
    EXPECT_EQ(b.focusMovesOf("Tab"), std::vector<FocusMove>{FocusMove::Next});
}

TEST(InputBindingsTest, KeysAndSticksAddUpAndStopAtAFullPush) {
    std::vector<std::string> errors;
    const InputBindings b = InputBindings::parse(
        R"({"axes": {"Mouse Y": {"positive": ["I", "Up"], "negative": ["K"], "analog": ["Pad Right Y", "-Pad LT"]}}})",
        "controls.json", errors);
    // Stops the test here on a parse error, because the next line dereferences the lookup without
    // a null check.
    ASSERT_TRUE(errors.empty()) << errors.front();
    const AxisBinding& a = *axisOf(b, "Mouse Y");
    struct Case {
        const char* what;
        std::set<std::string> held;
        float stick, trigger, value;
    };
    // The last row would add up to 1 + 0.5 = 1.5 and is cut to 1. The trigger row gives -0.25
    // because the file lists that source with a leading minus.
    const Case cases[] = {
        {"two keys of one side push once", {"I", "Up"}, 0, 0, 1},
        {"both sides cancel", {"I", "K"}, 0, 0, 0},
        {"a stick reads as it stands", {}, 0.4f, 0, 0.4f},
        {"a turned trigger pulls the other way", {}, 0, 0.25f, -0.25f},
        {"a key and a stick stop at a full push", {"I"}, 0.5f, 0, 1},
    };
    for (const Case& c : cases) {
        const auto held = [&](const std::string& s) { return c.held.count(s) > 0; };
        // The trigger is matched without its minus: axisValue has to strip the sign from the name
        // before asking and apply it to the reading.
        const auto analog = [&](const std::string& s) { return s == "Pad LT" ? c.trigger : s == "Pad Right Y" ? c.stick : 0.0f; };
        EXPECT_FLOAT_EQ(b.axisValue(a, held, analog), c.value) << c.what;
    }
}

TEST(InputBindingsTest, AFaultyFileIsRefusedWithTheFileThePlaceAndTheFault) {
    // Only the misspelt key is refused here. "Pad Z" passes this check, so its error has to come
    // from the parser's own knowledge of gamepad names.
    const auto knownKey = [](const std::string& k) { return k != "Spcae"; };
    struct Case {
        const char* text;
        const char* error;
    };
    // In the first row 2:31 is line and column: the stray bracket is the 31st character of the
    // second line.
    const Case cases[] = {
        {"{\n  \"keys\": { \"Fire1\": [\"Space\",] }\n}", "my.json:2:31: not valid JSON: syntax error while parsing value - unexpected ']'"},
        {R"({"axes": {"Sideways": {"positive": ["D"]}}})",
         "my.json: axes.Sideways: unknown axis (the game reads Horizontal, Vertical, Mouse X"},
        {R"({"keys": {"Fire1": ["Space", "Spcae"]}})",
         "my.json: keys.Fire1[1]: \"Spcae\" is neither a key nor a gamepad button"},
        {R"({"keys": {"Fire1": ["Pad Z"]}})", "my.json: keys.Fire1[0]: \"Pad Z\" is neither a key nor a gamepad button"},
        {R"({"axes": {"Vertical": {"analog": ["Pad Middle Y"]}}})",
         "my.json: axes.Vertical.analog[0]: \"Pad Middle Y\" is not a stick, trigger or tilt"},
        {R"({"axes": {"Vertical": {"up": ["W"]}}})", "my.json: axes.Vertical.up: unknown entry"},
        {R"({"focus": {"sideways": ["Tab"]}})", "my.json: focus.sideways: unknown focus move"},
        {R"({"buttons": {}})", "my.json: buttons: unknown section"},
        {R"({"keys": {"Fire1": "Space"}})", "my.json: keys.Fire1: takes a list of names"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        InputBindings::parse(c.text, "my.json", errors, knownKey);
        // One fault must give exactly one message, and the next line needs that entry to exist.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // A prefix match, so an expected text may stop early, as the one for the unknown axis does
        // within its list of names.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
    std::vector<std::string> errors;
    // An unreadable file is reported through the same vector, with the path as it was passed in.
    InputBindings::load("no/such/controls.json", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "no/such/controls.json: cannot read the controls file");
}

}  // namespace
}  // namespace rr::window
