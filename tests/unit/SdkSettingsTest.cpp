/*
 * Checks how the ad networks' settings file becomes SdkSettings, how settings are written back as
 * JSON, and how the engine applies them. Reading never stands alone: results are compared with the
 * written form, with single config members, or with the exact error lines. A table of broken texts
 * fixes the wording and order of those lines. The last tests pass a path through the engine's
 * config into SdkModule, where a file with errors leaves both networks on their defaults.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdk/SdkModule.h"
#include "platform/sdk/SdkSettings.h"

namespace rr::sdk {
namespace {

const std::filesystem::path kData = std::filesystem::path(RR_TEST_DATA_DIR) / "networks";
// The same place under the content directory where networkSettingsFile is expected to look when no
// file is chosen.
const std::filesystem::path kShipped = std::filesystem::path(RR_CONTENT_DIR) / "settings" / "networks.json";

// Reads the file without going through readSdkSettings, so the expected side of a comparison does
// not depend on the code under test. A missing or malformed file makes the parse throw, which
// fails the test.
nlohmann::json jsonOfFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Unordered, so that two files compare by content alone.
nlohmann::json plain(const nlohmann::ordered_json& json) { return nlohmann::json::parse(json.dump()); }

// The shipped file has to equal the written defaults key for key. A changed default or a newly
// written key therefore needs the same edit in the shipped file, or this test fails.
TEST(SdkSettings, TheShippedFileIsThePlainDefaultWithEveryKeyWrittenOut) {
    const SdkSettingsRead read = readSdkSettings(kShipped);
    // Comparing with an empty list, rather than asking ok(), makes a failure print the error lines
    // themselves.
    EXPECT_EQ(read.errors, std::vector<std::string>{});
    EXPECT_EQ(jsonOfFile(kShipped), plain(sdkSettingsJson(SdkSettings{})));
}

// Keys may be left out: a missing key is no error and leaves its default in place, here for the
// whole file at once.
TEST(SdkSettings, AnEmptyObjectKeepsEveryDefault) {
    const SdkSettingsRead read = parseSdkSettings("{}", "t.json");
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(plain(sdkSettingsJson(read.settings)), plain(sdkSettingsJson(SdkSettings{})));
}

// An empty optional becomes JSON null, the form in which the file says that an ad never closes by
// itself.
nlohmann::json orNull(const std::optional<double>& v) { return v ? nlohmann::json(*v) : nlohmann::json(); }

// Works for each of the error types used below, since it needs nothing but a message member. A
// missing error becomes null and so fails against a message in the file, without dereferencing an
// empty optional.
template <class Error>
nlohmann::json messageOf(const std::optional<Error>& e) {
    return e ? nlohmann::json(e->message) : nlohmann::json();
}

TEST(SdkSettings, AFullFileRoundTripsIntoTheConfigs) {
    const nlohmann::json file = jsonOfFile(kData / "full.json");
    const SdkSettingsRead read = readSdkSettings(kData / "full.json");
    // Stops the test here on errors, because the comparisons below would then only repeat the same
    // problem many times over.
    ASSERT_EQ(read.errors, std::vector<std::string>{});
    // Equality covers the whole document, so full.json has to spell out every key that the writer
    // emits, and a key the reader drops shows up as a difference.
    EXPECT_EQ(plain(sdkSettingsJson(read.settings)), file);

    // Each member of the configs against its own key, so that reading and writing cannot agree on
    // a wrong place.
    const SdkSettings& s = read.settings;
    const PrimaryAdsConfig& p = s.primary;
    const ConsentConfig& c = p.consent;
    const SecondaryAdsConfig& q = s.secondary;
    // Throws if the file's named placement did not reach the map, which ends the test before the
    // table is built.
    const PlacementSettings& named = q.placements.at("Rewarded_Android");
    // Each pointer is a literal path into the file; JSON pointers have no wildcards, so "*" is
    // simply the key of that name. The same key can mean different things: /primary/start/fail is
    // a count of failing starts, while /secondary/start/fail is an error with a message. Where an
    // error is absent, value_or supplies a default one, so the row reports a mismatch instead of
    // reading an empty optional.
    const std::pair<const char*, nlohmann::json> members[] = {
        {"/connected", s.connected},
        {"/primary/start/latency", p.startLatency},
        {"/primary/start/fail", p.failingStarts},
        {"/primary/seed", p.seed},
        {"/primary/deviceId", p.deviceId},
        {"/primary/reward/type", p.reward.type},
        {"/primary/reward/amount", p.reward.amount},
        {"/primary/inspector/latency", p.inspectorLatency},
        {"/primary/inspector/error/code", p.inspectorError.value_or(AdError{}).code},
        {"/primary/inspector/error/message", messageOf(p.inspectorError)},
        {"/primary/banner/fill", p.banner.fillRate},
        {"/primary/banner/latency", p.banner.latency},
        {"/primary/banner/error/code", p.banner.loadError.value_or(AdError{}).code},
        {"/primary/banner/refresh", p.banner.refreshSeconds},
        {"/primary/mrec/fill", p.mediumRectangle.fillRate},
        {"/primary/mrec/latency", p.mediumRectangle.latency},
        {"/primary/mrec/error", messageOf(p.mediumRectangle.loadError)},
        {"/primary/mrec/refresh", p.mediumRectangle.refreshSeconds},
        {"/primary/interstitial/fill", p.interstitial.fillRate},
        {"/primary/interstitial/latency", p.interstitial.latency},
        {"/primary/interstitial/showError/code", p.interstitial.showError.value_or(AdError{}).code},
        {"/primary/interstitial/expiry", p.interstitial.expirySeconds},
        {"/primary/interstitial/autoClose", orNull(p.interstitial.autoCloseSeconds)},
        {"/primary/rewarded/fill", p.rewarded.fillRate},
        {"/primary/rewarded/latency", p.rewarded.latency},
        {"/primary/rewarded/error/message", messageOf(p.rewarded.loadError)},
        {"/primary/rewarded/showError", messageOf(p.rewarded.showError)},
        {"/primary/rewarded/expiry", p.rewarded.expirySeconds},
        {"/primary/rewarded/autoClose", orNull(p.rewarded.autoCloseSeconds)},
        {"/primary/rewarded/watch", p.rewarded.watchToEnd},
        {"/primary/appopen/fill", p.appOpen.fillRate},
        {"/primary/appopen/latency", p.appOpen.latency},
        {"/primary/appopen/showError/message", messageOf(p.appOpen.showError)},
        {"/primary/appopen/expiry", p.appOpen.expirySeconds},
        {"/primary/appopen/autoClose", orNull(p.appOpen.autoCloseSeconds)},
        {"/consent/required", c.consentRequired},
        {"/consent/delay", c.answerDelay},
        {"/consent/updateLatency", c.updateLatency},
        {"/consent/formLatency", c.formLoadLatency},
        {"/consent/error/code", c.updateError.value_or(FormError{}).code},
        {"/consent/formError/message", messageOf(c.formError)},
        {"/secondary/start/latency", q.startLatency},
        {"/secondary/start/fail/message", messageOf(q.startFailure)},
        {"/secondary/seed", q.seed},
        {"/secondary/placements/*/fill", q.placement.fillRate},
        {"/secondary/placements/*/latency", q.placement.latency},
        {"/secondary/placements/*/showError/message", messageOf(q.placement.showFailure)},
        {"/secondary/placements/*/autoClose", orNull(q.placement.autoCloseSeconds)},
        {"/secondary/placements/*/watch", q.placement.watchToEnd},
        {"/secondary/placements/Rewarded_Android/fill", named.fillRate},
        {"/secondary/placements/Rewarded_Android/latency", named.latency},
        {"/secondary/placements/Rewarded_Android/error/message", messageOf(named.loadFailure)},
        {"/secondary/placements/Rewarded_Android/autoClose", orNull(named.autoCloseSeconds)},
        {"/secondary/placements/Rewarded_Android/watch", named.watchToEnd},
    };
    // The lookup throws for a path the file lacks, so a misspelt pointer cannot pass unnoticed.
    // Numbers compare by value, so a file's 1 equals a member holding 1.0.
    for (const auto& [pointer, member] : members)
        EXPECT_EQ(file.at(nlohmann::json::json_pointer(pointer)), member) << pointer;

    // Names the file writes as text.
    EXPECT_EQ(c.formAnswer, ConsentAnswer::DoNotConsent);
    // These members are enums while the file holds their names, so they cannot go through the
    // table above. An absent error makes value() throw.
    EXPECT_EQ(q.startFailure.value().code, SecondaryInitError::AdBlockerDetected);
    EXPECT_EQ(q.placement.showFailure.value().code, SecondaryShowError::NotReady);
    EXPECT_EQ(named.loadFailure.value().code, SecondaryLoadError::NoFill);
    // The "*" entry fills q.placement and must not appear in the map as a placement of its own.
    EXPECT_EQ(q.placements.size(), 1u);
    EXPECT_EQ(c.storePath, "");
}

// An error may be given as bare text instead of an object. The text becomes the message and the
// code falls back to the internal error of that error type: "Oops." turns into ad_error::kInternal
// with the message "Oops.". Each of the four error types has its own fallback, so each is tried
// once.
TEST(SdkSettings, AMessageAloneIsAnErrorWithTheUsualCode) {
    const SdkSettingsRead read = parseSdkSettings(
        R"({"primary": {"interstitial": {"error": "Oops."}}, "consent": {"formError": "No form."},
            "secondary": {"start": {"fail": "Down."}, "placements": {"*": {"showError": "Broken."}}}})",
        "t.json");
    // Has to be an ASSERT, since the lines below dereference optionals that are filled only if the
    // text was read without errors.
    ASSERT_TRUE(read.ok());
    const SdkSettings& s = read.settings;
    EXPECT_EQ(s.primary.interstitial.loadError->code, ad_error::kInternal);
    EXPECT_EQ(s.primary.interstitial.loadError->message, "Oops.");
    EXPECT_EQ(s.primary.consent.formError->code, form_error::kInternal);
    EXPECT_EQ(s.secondary.startFailure->code, SecondaryInitError::InternalError);
    EXPECT_EQ(s.secondary.startFailure->message, "Down.");
    EXPECT_EQ(s.secondary.placement.showFailure->code, SecondaryShowError::InternalError);
}

// Null and a missing key differ: leaving "answer" out keeps the default, while null clears it, so
// the consent form waits for an answer.
TEST(SdkSettings, NullTurnsOffWhatTheDefaultHas) {
    const SdkSettingsRead read = parseSdkSettings(R"({"consent": {"answer": null}})", "t.json");
    ASSERT_TRUE(read.ok());
    EXPECT_FALSE(read.settings.primary.consent.formAnswer);
}

// The "*" entry is the base for named placements even when it stands after them, so the reader
// cannot simply apply entries in file order. Here Rewarded_Android sets only fill to 0 and takes
// latency 3 and watch false from the "*" that follows it. Applied in order, it would miss both.
TEST(SdkSettings, ANamedPlacementStartsFromTheOthersWhereverTheyStand) {
    const SdkSettingsRead read = parseSdkSettings(
        R"({"secondary": {"placements": {"Rewarded_Android": {"fill": 0}, "*": {"latency": 3, "watch": false}}}})",
        "t.json");
    ASSERT_TRUE(read.ok());
    const SecondaryAdsConfig& q = read.settings.secondary;
    EXPECT_EQ(q.placement.latency, 3);
    const PlacementSettings& named = q.placements.at("Rewarded_Android");
    EXPECT_EQ(named.fillRate, 0);
    EXPECT_EQ(named.latency, 3);
    EXPECT_FALSE(named.watchToEnd);
}

// One broken text with the complete list of lines it must produce.
struct BadFile {
    const char* name;
    std::string text;
    std::vector<std::string> errors;  // every line, in the order of the file
};

class SdkSettingsBadFile : public ::testing::TestWithParam<BadFile> {};

// The whole list is compared, so a surplus line fails a case just as a missing one does. The name
// passed to the parser is only a label that starts each line; no file is opened.
TEST_P(SdkSettingsBadFile, NamesTheFileThePathAndTheProblem) {
    const BadFile& c = GetParam();
    EXPECT_EQ(parseSdkSettings(c.text, "t.json").errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdkSettingsBadFile,
    ::testing::Values(
        BadFile{"NotJson", "{\n  \"connected\": true,\n  \"primary\": {,\n}",
                {"t.json:3:15: not valid JSON: syntax error while parsing object key - unexpected ','; expected "
                 "string literal"}},
        BadFile{"Empty", "", {"t.json:1:1: not valid JSON: syntax error while parsing value - unexpected end of "
                              "input; expected '[', '{', or a literal"}},
        BadFile{"NumberTooLarge", R"({"primary": {"banner": {"latency": 1e999}}})",
                {"t.json:1:36: not valid JSON: number overflow parsing '1e999'"}},
        BadFile{"NotAnObject", "[]", {"t.json: takes the settings file (an object), got a list"}},
        BadFile{"UnknownTopKey", R"({"primery": {}})",
                {"t.json: primery: unknown key; the settings file takes connected, primary, consent, secondary"}},
        BadFile{"KeyOfAnotherFormat", R"({"primary": {"banner": {"showError": null}}})",
                {"t.json: primary.banner.showError: unknown key; the banner format takes fill, latency, error, "
                 "refresh"}},
        BadFile{"WrongType", R"({"connected": "yes"})", {"t.json: connected: takes true or false, got \"yes\""}},
        BadFile{"SectionNotAnObject", R"({"primary": 3})",
                {"t.json: primary: takes the primary network (an object), got 3"}},
        BadFile{"FillAboveOne", R"({"primary": {"mrec": {"fill": 2}}})",
                {"t.json: primary.mrec.fill: takes a share from 0 (no request fills) to 1 (every request), got 2"}},
        BadFile{"NegativeLatency", R"({"primary": {"interstitial": {"latency": -1}}})",
                {"t.json: primary.interstitial.latency: takes a number of seconds, 0 or more, got -1"}},
        BadFile{"AutoCloseAsText", R"({"primary": {"rewarded": {"autoClose": "soon"}}})",
                {"t.json: primary.rewarded.autoClose: takes a number of seconds, 0 or more, or null for never, got "
                 "\"soon\""}},
        BadFile{"FractionOfAStart", R"({"primary": {"start": {"fail": 1.5}}})",
                {"t.json: primary.start.fail: takes a whole number, 0 or more, got 1.5"}},
        BadFile{"SeedTooLarge", R"({"secondary": {"seed": 4294967296}})",
                {"t.json: secondary.seed: takes a whole number from 0 to 4294967295, got 4294967296"}},
        BadFile{"EmptyDeviceId", R"({"primary": {"deviceId": ""}})",
                {"t.json: primary.deviceId: takes a text that is not empty, got \"\""}},
        BadFile{"NegativeErrorCode", R"({"primary": {"appopen": {"error": {"code": -3, "message": "x"}}}})",
                {"t.json: primary.appopen.error.code: takes a whole number, 0 or more, got -3"}},
        BadFile{"ErrorOfAnotherShape", R"({"consent": {"error": true}})",
                {"t.json: consent.error: takes null (none), a message, or an object with a code and a message, "
                 "got true"}},
        BadFile{"UnknownKeyOfAnError", R"({"primary": {"banner": {"error": {"reason": "x"}}}})",
                {"t.json: primary.banner.error.reason: unknown key; an error takes code, message"}},
        BadFile{"SecondaryCodeMisspelt",
                R"({"secondary": {"placements": {"Rewarded_Android": {"error": {"code": "Nofill"}}}}})",
                {"t.json: secondary.placements.Rewarded_Android.error.code: takes one of Unknown, InitializeFailed, "
                 "InternalError, InvalidArgument, NoFill, Timeout, got \"Nofill\""}},
        BadFile{"UnknownAnswer", R"({"consent": {"answer": "yes"}})",
                {"t.json: consent.answer: takes \"consent\", \"decline\", \"dismiss\", or null (the form waits for "
                 "an answer), got \"yes\""}},
        BadFile{"PlacementIdWithADot", R"({"secondary": {"placements": {"a.b": {"fill": -1}}}})",
                {"t.json: secondary.placements[\"a.b\"].fill: takes a share from 0 (no request fills) to 1 (every "
                 "request), got -1"}},
        BadFile{"EmptyPlacementId", R"({"secondary": {"placements": {"": {}}}})",
                {"t.json: secondary.placements[\"\"]: a placement id is not empty"}},
        BadFile{"PlacementsNotAnObject", R"({"secondary": {"placements": []}})",
                {"t.json: secondary.placements: takes the placements (an object of placement ids), got a list"}},
        BadFile{"TwiceTheSameKey", R"({"consent": {"delay": 1, "delay": 2}})",
                {"t.json: consent.delay: appears twice in its object"}},
        BadFile{"EveryProblemOfTheFile", R"({"connected": 1, "primary": {"banner": {"latency": null}}, "x": 0})",
                {"t.json: connected: takes true or false, got 1",
                 "t.json: primary.banner.latency: takes a number of seconds, 0 or more, got null",
                 "t.json: x: unknown key; the settings file takes connected, primary, consent, secondary"}}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.name; });

// A missing file is reported in the error list like any other problem, not thrown. The expected
// line uses string() so that it carries the path exactly as this platform writes it.
TEST(SdkSettings, AMissingFileIsAnError) {
    const SdkSettingsRead read = readSdkSettings(kData / "none.json");
    EXPECT_EQ(read.errors, std::vector<std::string>{(kData / "none.json").string() +
                                                    ": cannot be read: there is no such file"});
}

// A chosen path wins and is returned as given. Without one, the content directory's own file is
// used if it is there; the test data directory has none, so the result is an empty path, as it is
// with no directory at all.
TEST(SdkSettings, TheRunUsesTheChosenFileElseTheContentsOwn) {
    EXPECT_EQ(networkSettingsFile("mine.json", RR_CONTENT_DIR), "mine.json");
    EXPECT_EQ(networkSettingsFile({}, RR_CONTENT_DIR), kShipped);
    EXPECT_EQ(networkSettingsFile({}, RR_TEST_DATA_DIR), "");
    EXPECT_EQ(networkSettingsFile({}, {}), "");
}

// The engine hands the file to the networks as it makes them.
class SdkModuleSettings : public ::testing::Test {
public:
    // The caller has to keep the engine alive longer than an SdkModule built on it, which is why
    // the tests declare the engine first.
    std::unique_ptr<Engine> engineWith(const std::filesystem::path& file) {
        EngineConfig config;
        // The test data directory has no settings/networks.json, so an empty file argument really
        // means no settings file and the shipped one cannot slip in.
        config.contentDir = RR_TEST_DATA_DIR;
        config.networkSettings = file;
        auto engine = std::make_unique<Engine>(config);
        // Stops the expected errors from being echoed; the log still keeps its lines, which
        // errorLines reads.
        engine->log().setEcho(false);
        return engine;
    }
    // Keeps log order and drops other levels, so ordinary log messages cannot upset the exact
    // comparisons below.
    static std::vector<std::string> errorLines(Engine& engine) {
        std::vector<std::string> lines;
        for (const LogLine& line : engine.log().lines())
            if (line.level == LogLevel::Error) lines.push_back(line.text);
        return lines;
    }
};

TEST_F(SdkModuleSettings, TheNetworksStartFromTheFile) {
    auto engine = engineWith(kData / "full.json");
    // The file is read while the module is built, so its settings are already in the configs on
    // the next line, before any update has run.
    SdkModule sdks(*engine);
    EXPECT_EQ(errorLines(*engine), std::vector<std::string>{});
    EXPECT_EQ(sdks.primary().config().failingStarts, 3);
    EXPECT_EQ(sdks.primary().config().consent.formAnswer, ConsentAnswer::DoNotConsent);
    EXPECT_EQ(sdks.secondary().config().startLatency, 1.25);
    // The file's "connected" belongs to neither network's config; it ends up in the platform's
    // online state, so it is checked there.
    EXPECT_FALSE(engine->platform().isOnline());
}

TEST_F(SdkModuleSettings, ABadFileIsLoggedAndTheNetworksRunOnTheirPlainSettings) {
    const std::filesystem::path file = kData / "broken.json";
    auto engine = engineWith(file);
    SdkModule sdks(*engine);
    const std::string name = file.string();
    // Expects one line for each problem, in file order and starting with the full path, then one
    // closing line from the module saying that the defaults are in use.
    EXPECT_EQ(errorLines(*engine),
              (std::vector<std::string>{
                  name + ": primary.banner.fill: takes a share from 0 (no request fills) to 1 (every request), got 2",
                  name + ": primary.interstitial.refresh: unknown key; the interstitial format takes fill, latency, "
                         "error, showError, expiry, autoClose",
                  name + ": consent.answer: takes \"consent\", \"decline\", \"dismiss\", or null (the form waits for "
                         "an answer), got \"maybe\"",
                  "The ad networks run on their plain settings: " + name + " has errors."}));
    // Not even the file's good keys apply.
    EXPECT_EQ(sdks.primary().config().banner.latency, 1);
    // The configs do not hold the connected flag, so true is filled in by hand to complete the
    // settings. The real state is checked on the platform just below.
    EXPECT_EQ(plain(sdkSettingsJson({true, sdks.primary().config(), sdks.secondary().config()})),
              plain(sdkSettingsJson(SdkSettings{})));
    EXPECT_TRUE(engine->platform().isOnline());
}

// No path at all is a normal run and logs no error, unlike a path to a file that is missing or has
// mistakes. The networks end up on the same defaults as after a bad file.
TEST_F(SdkModuleSettings, WithoutAFileTheNetworksRunOnTheirPlainSettings) {
    auto engine = engineWith({});
    SdkModule sdks(*engine);
    EXPECT_EQ(errorLines(*engine), std::vector<std::string>{});
    EXPECT_EQ(plain(sdkSettingsJson({true, sdks.primary().config(), sdks.secondary().config()})),
              plain(sdkSettingsJson(SdkSettings{})));
}

}  // namespace
}  // namespace rr::sdk
