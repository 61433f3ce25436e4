/*
 * Runs the consent flow end to end, with a ConsentController over the consent part of a PrimaryAds
 * and time moved by hand. A test sets the configuration, calls the controller, then steps frames
 * until the completion handler sets `done`; the outcome is read from the controller, the form
 * counters and the error popup. Answers arrive during frames, not inside the call that asks for
 * them. Since `done` stays set, a test that starts a second flow has to clear it first. The later
 * tests cover the stored consent record, a form left open and a controller destroyed midway.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/ConsentController.h"
#include "platform/sdk/ManualSdkHost.h"
#include "platform/sdk/PrimaryAds.h"
#include "tests/unit/TempFolder.h"

namespace rr::sdk {
namespace {

namespace fs = std::filesystem;

class ConsentTest : public ::testing::Test {
public:
    // The clock moves first so that work falling due is seen by this update, and posted actions
    // run last so that whatever the update posts is delivered within the same frame.
    void frame(double seconds = 0) {
        host.now += seconds;
        ads->update();
        host.runPosted();
    }
    // Runs frames a second apart until gathering or a form has answered.
    void settle() {
        // Ten frames are the limit, so a flow that does not answer ends the wait with `done` still
        // false instead of hanging. If `done` is already true on entry, no frame runs.
        for (int i = 0; i < 10 && !done; ++i) frame(1);
    }
    // The handler writes into the fixture, so several flows in one test share `done` and `result`,
    // and the latest answer overwrites the earlier one.
    ConsentController::Completion completion() {
        return [this](std::optional<std::string> error) {
            done = true;
            result = error;
        };
    }

    // The host must stay declared ahead of ads, which is built on it and has to be destroyed
    // before it.
    ManualSdkHost host;
    std::unique_ptr<PrimaryAds> ads = std::make_unique<PrimaryAds>(host);
    bool done = false;
    std::optional<std::string> result;
};

// One way for gathering to end. `arrange` may change both the fixture and the controller's
// settings, and runs before the controller is constructed from those settings.
struct GatherCase {
    const char* name;
    std::function<void(ConsentTest&, ConsentControllerSettings&)> arrange;
    ConsentStatus status;
    bool canRequestAds;
    int formsShown;
    std::optional<std::string> error;
};

class GatherTest : public ConsentTest, public ::testing::WithParamInterface<GatherCase> {};

TEST_P(GatherTest, GatheringEndsWithTheUsersAnswer) {
    const GatherCase& c = GetParam();
    ConsentControllerSettings settings;
    c.arrange(*this, settings);
    ConsentController controller(ads->consent(), settings);
    controller.onSceneStart();
    controller.gatherConsent(completion());
    settle();
    ASSERT_TRUE(done);
    EXPECT_EQ(result, c.error);
    EXPECT_EQ(controller.consentStatus(), c.status);
    EXPECT_EQ(controller.canRequestAds(), c.canRequestAds);
    EXPECT_EQ(ads->consent().formsShown(), c.formsShown);
    // The popup mirrors the error: visible with the same text when there is one, hidden and empty
    // otherwise.
    EXPECT_EQ(controller.errorPopup().visible, c.error.has_value());
    EXPECT_EQ(controller.errorPopup().text, c.error.value_or(""));
}

// Makes the simulated user subject to consent and fixes the answer the form gives by itself, so no
// test code has to press a button.
void requireConsent(ConsentTest& t, ConsentAnswer answer) {
    t.ads->config().consent.consentRequired = true;
    t.ads->config().consent.formAnswer = answer;
}

// A dismissed form counts as shown but leaves the status at Required, without an error. A form
// that fails to load is not counted as shown. Both leave ads forbidden.
INSTANTIATE_TEST_SUITE_P(
    Answers, GatherTest,
    ::testing::Values(
        GatherCase{"NotRequired", [](auto&, auto&) {}, ConsentStatus::NotRequired, true, 0, std::nullopt},
        GatherCase{"Consent", [](auto& t, auto&) { requireConsent(t, ConsentAnswer::Consent); },
                   ConsentStatus::Obtained, true, 1, std::nullopt},
        GatherCase{"DoNotConsent", [](auto& t, auto&) { requireConsent(t, ConsentAnswer::DoNotConsent); },
                   ConsentStatus::Obtained, true, 1, std::nullopt},
        GatherCase{"Dismissed", [](auto& t, auto&) { requireConsent(t, ConsentAnswer::Dismiss); },
                   ConsentStatus::Required, false, 1, std::nullopt},
        GatherCase{"Offline", [](auto& t, auto&) { t.host.online = false; }, ConsentStatus::Unknown, false, 0,
                   "Error making request: no internet connection."},
        GatherCase{
            "FormFailsToLoad",
            [](auto& t, auto&) {
                requireConsent(t, ConsentAnswer::Consent);
                t.ads->config().consent.formError = FormError{form_error::kInternal, "Form unavailable."};
            },
            ConsentStatus::Required, false, 0, "Form unavailable."},
        GatherCase{"DebugGeographyOnTestDevice",
                   [](auto&, auto& s) {
                       s.debugGeography = DebugGeography::Eea;
                       // The debug geography takes effect because this list names the simulated
                       // device. Consent then becomes required, although the configuration does
                       // not ask for it, and one form is shown.
                       s.testDeviceIds = {"SIMULATOR"};
                   },
                   ConsentStatus::Obtained, true, 1, std::nullopt},
        GatherCase{"DebugGeographyIgnoredElsewhere",
                   [](auto&, auto& s) {
                       s.debugGeography = DebugGeography::Eea;
                       // With the device missing from the list the same geography is ignored, so
                       // the result equals that of the NotRequired case.
                       s.testDeviceIds = {"another device"};
                   },
                   ConsentStatus::NotRequired, true, 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentTest, UpdateCarriesTheControllerSettings) {
    ConsentController controller(ads->consent(), {false, DebugGeography::Disabled, {"SIMULATOR", ""}});
    controller.gatherConsent(completion());
    settle();
    const auto& sent = ads->consent().lastParameters();
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->tagForUnderAgeOfConsent);
    EXPECT_EQ(sent->debugSettings.geography, DebugGeography::Disabled);
    // The empty id is passed on as it stands; the controller does not filter the list.
    EXPECT_EQ(sent->debugSettings.testDeviceHashedIds, (std::vector<std::string>{"SIMULATOR", ""}));
}

TEST_F(ConsentTest, FormWaitsForThePlayerWhenNoAnswerIsSet) {
    requireConsent(*this, ConsentAnswer::Consent);
    // Without a preset answer the form stays open until answerForm() is called, so settle() below
    // uses up its ten frames.
    ads->config().consent.formAnswer.reset();
    ConsentController controller(ads->consent());
    controller.gatherConsent(completion());
    settle();
    EXPECT_FALSE(done);
    EXPECT_TRUE(ads->consent().isFormShown());
    ads->consent().answerForm(ConsentAnswer::DoNotConsent);
    // A frame of zero seconds is enough: the answer needs delivering, not more time.
    frame();
    EXPECT_TRUE(done);
    EXPECT_FALSE(ads->consent().isFormShown());
    EXPECT_EQ(ads->consent().adsPersonalized(), false);
}

TEST_F(ConsentTest, ConsentOfAnEarlierRunAllowsAdsBeforeAnyUpdate) {
    const fs::path store = fs::temp_directory_path() / ("rr-consent-" + std::to_string(::getpid()) + ".json");
    // A file left by an earlier process with the same id would make the first check below see
    // stored consent.
    fs::remove(store);
    ads->config().consent.storePath = store.string();
    requireConsent(*this, ConsentAnswer::Consent);
    {
        ConsentController controller(ads->consent());
        EXPECT_FALSE(controller.canRequestAds());
        controller.gatherConsent(completion());
        settle();
    }

    // Just the consent settings carry over, store path included. The new object can therefore know
    // of the earlier answer through the file alone.
    PrimaryAdsConfig next;
    next.consent = ads->config().consent;
    ads = std::make_unique<PrimaryAds>(host, next);
    ConsentController controller(ads->consent());
    EXPECT_TRUE(controller.canRequestAds());
    EXPECT_EQ(controller.consentStatus(), ConsentStatus::Obtained);
    done = false;
    controller.gatherConsent(completion());
    settle();
    EXPECT_TRUE(done);
    // Obtained consent is not asked for again, though it is still required by the copied settings.
    EXPECT_EQ(ads->consent().formsShown(), 0);

    ads->consent().reset();
    // A fresh object is built after reset() to prove that the stored record is gone too, not just
    // the state in memory.
    EXPECT_FALSE(PrimaryAds(host, next).consent().canRequestAds());
    fs::remove(store);
}

TEST_F(ConsentTest, ADamagedConsentRecordIsNoStoredConsentWithAnErrorLine) {
    const test::TempFolder data("consent");
    const fs::path store = data.path() / "consent.json";
    PrimaryAdsConfig config;
    config.consent.storePath = store.string();
    struct Case {
        const char* record;
        const char* says;
    };
    // The unclosed object is 21 characters long, so the error points at column 22, just past its
    // end. The number 1e999 is well-formed but too large for a double, and it spoils the record
    // even though "n" is not a consent field.
    const Case cases[] = {
        {R"({"status": 5})", "status: takes Unknown, NotRequired, Required or Obtained"},
        {"null", "takes an object with \"status\""},
        {R"({"status": null})", "status: takes"},
        {R"({"status": "Granted"})", "status: takes"},
        {R"({"status": "Obtained", "personalized": "yes"})", "personalized: takes true or false"},
        {R"({"status": "Obtained")", "consent.json:1:22: not valid JSON"},
        {R"({"status": "Obtained", "n": 1e999})", "number overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        data.write("consent.json", c.record);
        // Lines from the previous record would otherwise be counted against this one.
        host.lines.clear();
        const PrimaryAds fresh(host, config);
        EXPECT_EQ(fresh.consent().consentStatus(), ConsentStatus::Unknown);
        EXPECT_FALSE(fresh.consent().canRequestAds());
        EXPECT_EQ(fresh.consent().adsPersonalized(), std::nullopt);
        ASSERT_EQ(host.countLines("error: PrimaryAds: " + store.string()), 1);
        EXPECT_EQ(host.countLines(c.says), 1);
        EXPECT_EQ(host.countLines("read as no stored consent"), 1);
    }
    // A sound record is read without a word.
    data.write("consent.json", R"({"status": "Obtained", "personalized": false})");
    host.lines.clear();
    const PrimaryAds fresh(host, config);
    EXPECT_EQ(fresh.consent().consentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(fresh.consent().adsPersonalized(), false);
    EXPECT_TRUE(host.lines.empty());
}

TEST_F(ConsentTest, PrivacyOptionsFormOnlyWhereConsentIsRequired) {
    ConsentController controller(ads->consent());
    controller.gatherConsent(completion());
    settle();
    done = false;
    controller.showPrivacyOptionsForm(completion());
    settle();
    // Consent is not required by default, so asking for the options form is answered with an error
    // instead of a form.
    EXPECT_EQ(result, "Privacy options form is not required.");
    EXPECT_TRUE(controller.errorPopup().visible);
    // The start of a scene hides a popup left over from before.
    controller.onSceneStart();
    EXPECT_FALSE(controller.errorPopup().visible);

    requireConsent(*this, ConsentAnswer::Consent);
    done = false;
    controller.gatherConsent(completion());
    settle();
    // The first form has already been answered with Consent. Changing the preset now lets the
    // options form withdraw it, which shows up as adsPersonalized() turning false.
    ads->config().consent.formAnswer = ConsentAnswer::DoNotConsent;
    done = false;
    controller.showPrivacyOptionsForm(completion());
    settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(result, std::nullopt);
    EXPECT_EQ(ads->consent().adsPersonalized(), false);
    // One form came from gathering and one from the privacy options.
    EXPECT_EQ(ads->consent().formsShown(), 2);
}

TEST_F(ConsentTest, ControllerGoneMidFlowHearsNothing) {
    requireConsent(*this, ConsentAnswer::Consent);
    auto controller = std::make_unique<ConsentController>(ads->consent());
    controller->gatherConsent(completion());
    // This brings the flow to the point where the update's answer falls due, so the controller is
    // destroyed with the rest of its work outstanding.
    frame(ads->config().consent.updateLatency);
    controller.reset();
    settle();
    EXPECT_FALSE(done);
}

TEST_F(ConsentTest, PopupShowsAfterTheGamesOwnCompletion) {
    host.online = false;
    ConsentController controller(ads->consent());
    // Starts as true so that the test also fails if the completion handler is not called.
    bool popupBeforeCompletion = true;
    controller.gatherConsent([&](std::optional<std::string>) {
        popupBeforeCompletion = controller.errorPopup().visible;
        done = true;
    });
    std::string mirrored;
    // Setting this after gatherConsent() still catches the popup, because the answer comes no
    // earlier than the first frame of settle().
    controller.onErrorPopup = [&](const ConsentErrorPopup& popup) {
        mirrored = popup.visible ? popup.text : "";
    };
    settle();
    EXPECT_FALSE(popupBeforeCompletion);
    EXPECT_EQ(mirrored, "Error making request: no internet connection.");
}

}  // namespace
}  // namespace rr::sdk
