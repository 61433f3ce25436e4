/*
 * Gives the script its words for the simulated ad networks, the consent form and the analytics
 * service. addSdkCommands registers lambdas with the Simulator, which hand the command, or the
 * query parts after the first word, to the helpers above it; only `app` and `inspector` are
 * handled in place. Commands change the networks' config objects or act on the ad or form on
 * screen, while queries put a Json value in `out`. Both answer with a string that is empty on
 * success and otherwise holds the message for the script's author. No state is kept here between
 * calls: it all sits in the SdkModule and the engine.
 */
#include "platform/sim/SdkCommands.h"

#include <fmt/format.h>

#include <optional>

#include "platform/engine/Engine.h"
#include "platform/sdk/SdkModule.h"
#include "platform/sim/Simulator.h"

namespace rr::sim {

namespace {

using sdk::AdFormat;

// ---- words of a command ---------------------------------------------------------------------

std::optional<double> numberAt(const Command& cmd, size_t i) {
    // Argument i is words[i + 1], because words[0] is the command's name. This check comes first
    // since operator[] on a vector does not check its range.
    if (cmd.argc() <= i) return std::nullopt;
    const Json v = Simulator::parseValue(cmd.words[i + 1]);
    // A quoted word is a string to parseValue, so 5 and 0.5 are numbers here but "5" in quotes
    // gives none.
    if (!v.is_number()) return std::nullopt;
    return v.get<double>();
}

// Accepts just the bare words true and false. A quoted "true" is a string and 1 is a number, so
// both give none, the same as a missing word.
std::optional<bool> boolAt(const Command& cmd, size_t i) {
    if (cmd.argc() <= i) return std::nullopt;
    const Json v = Simulator::parseValue(cmd.words[i + 1]);
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}

// A message, or `off` for none. Sets `isOff` for `off`; false when the word is missing.
bool messageAt(const Command& cmd, size_t i, std::string& message, bool& isOff) {
    if (cmd.argc() <= i) return false;
    const Word& w = cmd.words[i + 1];
    // Only the bare word means none, so a script can still have the text "off" as its message by
    // putting it in quotes.
    isOff = !w.quoted && w.text == "off";
    message = w.text;
    return true;
}

// Seconds, or `off` for none.
bool secondsOrOffAt(const Command& cmd, size_t i, std::optional<double>& out) {
    if (cmd.argc() <= i) return false;
    const Word& w = cmd.words[i + 1];
    if (!w.quoted && w.text == "off") {
        out.reset();
        return true;
    }
    const std::optional<double> v = numberAt(cmd, i);
    // On a bad word `out` keeps its old value, so a refused command leaves the setting as it was.
    if (!v || *v < 0) return false;
    out = *v;
    return true;
}

// Matches whole names, case included. The names have to stay in step with kWords and kFormats
// below, or a query would report a format by a word that commands do not take.
std::optional<AdFormat> formatNamed(const std::string& name) {
    if (name == "banner") return AdFormat::Banner;
    if (name == "mrec") return AdFormat::MediumRectangle;
    if (name == "interstitial") return AdFormat::Interstitial;
    if (name == "rewarded") return AdFormat::Rewarded;
    if (name == "appopen") return AdFormat::AppOpen;
    return std::nullopt;
}

// The enum's numeric value is the index, so kWords must follow the order in which AdFormat
// declares its formats, and a format added there needs a word at the same place here.
const char* formatWord(AdFormat format) {
    static constexpr const char* kWords[] = {"banner", "mrec", "interstitial", "rewarded", "appopen"};
    return kWords[static_cast<int>(format)];
}

constexpr const char* kFormats = "banner, mrec, interstitial, rewarded or appopen";

// Shared by `consent answer` and `consent auto`. The word `off` is no answer, so `auto` has to
// test for it before calling this.
std::optional<sdk::ConsentAnswer> answerNamed(const std::string& name) {
    if (name == "consent") return sdk::ConsentAnswer::Consent;
    if (name == "decline") return sdk::ConsentAnswer::DoNotConsent;
    if (name == "dismiss") return sdk::ConsentAnswer::Dismiss;
    return std::nullopt;
}

// ---- network behaviour -----------------------------------------------------------------------

// A failure of some kind, carrying the script's message, or none for `off`.
template <class Failure>
bool failureAt(const Command& cmd, size_t i, Failure kind, std::optional<Failure>& out) {
    std::string message;
    bool off = false;
    // With the word missing, `out` is left untouched and the caller decides what to report.
    if (!messageAt(cmd, i, message, off)) return false;
    // `kind` is a copy that arrives with its error code already chosen by the caller; the script
    // supplies just the text. So `error "no ads"` stores that code with the message "no ads", and
    // `error off` empties the optional.
    kind.message = message;
    out = off ? std::nullopt : std::optional(kind);
    return true;
}

// The settings that a primary format and a secondary placement share: `cmd` reads
// `NAME SETTING VALUE`. None when SETTING is none of them.
template <class Settings, class LoadFailure, class ShowFailure>
std::optional<std::string> setDelivery(Settings& s, const Command& cmd, std::optional<LoadFailure> Settings::*load,
                                       LoadFailure loadKind, std::optional<ShowFailure> Settings::*show,
                                       ShowFailure showKind) {
    // There are three outcomes: an empty string when the setting was stored, a message when its
    // value was bad, and nullopt when the name is not a shared setting, so that the caller can go
    // on to its own. Callers must have checked for three arguments, as arg throws past the end.
    const std::string& what = cmd.arg(1);
    // Read once for the numeric settings. It is none for words such as `off` or a quoted message,
    // which the other branches read from the command themselves.
    const std::optional<double> n = numberAt(cmd, 2);
    if (what == "fill") {
        // The share is a fraction: `fill 0.25` is stored as 0.25, while `fill 25` is refused and
        // not taken as a percentage.
        if (!n || *n < 0 || *n > 1) return "fill takes a share from 0 (none) to 1 (every request)";
        s.fillRate = *n;
    } else if (what == "latency") {
        if (!n || *n < 0) return "latency takes a number of seconds";
        s.latency = *n;
    } else if (what == "error") {
        // The member pointer picks the field, so this one line writes loadError for a primary
        // format and loadFailure for a secondary placement, each with its own failure type.
        if (!failureAt(cmd, 2, loadKind, s.*load)) return "error takes a message or off";
    } else if (what == "showerror") {
        if (!failureAt(cmd, 2, showKind, s.*show)) return "showerror takes a message or off";
    } else if (what == "autoclose") {
        // `off` empties the optional while 0 stores zero seconds, so the two are different
        // settings.
        if (!secondsOrOffAt(cmd, 2, s.autoCloseSeconds)) return "autoclose takes a number of seconds or off";
    } else if (what == "watch") {
        const std::optional<bool> b = boolAt(cmd, 2);
        if (!b) return "watch takes true or false";
        s.watchToEnd = *b;
    } else {
        return std::nullopt;
    }
    return std::string();
}

constexpr const char* kDeliveryUsage =
    "fill RATE | latency SECONDS | error \"MESSAGE\"|off | showerror \"MESSAGE\"|off | autoclose SECONDS|off | "
    "watch true|false";

// For `primary banner refresh 30` the arguments are banner, refresh and 30. The shared settings
// are tried first, and expiry and refresh are looked at only when setDelivery does not know the
// name. The count is checked before that because setDelivery reads cmd.arg(1).
std::string setPrimaryFormat(sdk::FormatSettings& f, const Command& cmd) {
    const std::string usage =
        fmt::format("primary {} takes: {} | expiry SECONDS | refresh SECONDS", cmd.arg(0), kDeliveryUsage);
    if (cmd.argc() != 3) return usage;
    const sdk::AdError internal{sdk::ad_error::kInternal, ""};
    if (auto done = setDelivery(f, cmd, &sdk::FormatSettings::loadError, internal, &sdk::FormatSettings::showError,
                                internal))
        return *done;
    const std::string& what = cmd.arg(1);
    const std::optional<double> n = numberAt(cmd, 2);
    if (what == "expiry" || what == "refresh") {
        if (!n || *n < 0) return what + " takes a number of seconds (0: never)";
        (what == "expiry" ? f.expirySeconds : f.refreshSeconds) = *n;
        return {};
    }
    return usage;
}

std::string primaryCommand(sdk::PrimaryAds& primary, const Command& cmd) {
    if (cmd.argc() >= 1 && cmd.arg(0) == "start") {
        const std::optional<double> n = numberAt(cmd, 2);
        // The last test lets whole numbers through: 2 equals its cast to int, but 2.5 would be cut
        // to 2 and is refused. `n` is tested before it is read, since numberAt gives none for a
        // missing or non-numeric word.
        if (cmd.argc() == 3 && cmd.arg(1) == "fail" && n && *n >= 0 && *n == static_cast<int>(*n)) {
            primary.config().failingStarts = static_cast<int>(*n);
            return {};
        }
        if (cmd.argc() == 3 && cmd.arg(1) == "latency" && n && *n >= 0) {
            primary.config().startLatency = *n;
            return {};
        }
        return "primary start takes: fail COUNT | latency SECONDS";
    }
    if (cmd.argc() < 1) return fmt::format("primary takes start, or a format: {}", kFormats);
    // `start` was dealt with above, so the first word has to be a format from here on.
    const std::optional<AdFormat> format = formatNamed(cmd.arg(0));
    if (!format) return fmt::format("\"{}\" is not a format of the primary network: use start, {}", cmd.arg(0), kFormats);
    return setPrimaryFormat(primary.config().format(*format), cmd);
}

std::string setPlacement(sdk::PlacementSettings& p, const Command& cmd) {
    const std::string usage = fmt::format("secondary {} takes: {}", cmd.arg(0), kDeliveryUsage);
    if (cmd.argc() != 3) return usage;
    using LoadFailure = sdk::Failure<sdk::SecondaryLoadError>;
    using ShowFailure = sdk::Failure<sdk::SecondaryShowError>;
    // A success is an empty string, which still counts as a value, so value_or puts in the usage
    // text only for the nullopt of an unknown setting.
    return setDelivery(p, cmd, &sdk::PlacementSettings::loadFailure, LoadFailure{sdk::SecondaryLoadError::InternalError, ""},
                       &sdk::PlacementSettings::showFailure, ShowFailure{sdk::SecondaryShowError::InternalError, ""})
        .value_or(usage);
}

std::string secondaryCommand(sdk::SecondaryAds& secondary, const Command& cmd) {
    if (cmd.argc() >= 1 && cmd.arg(0) == "start") {
        const sdk::Failure<sdk::SecondaryInitError> internal{sdk::SecondaryInitError::InternalError, ""};
        // failureAt writes to the config as it runs, so the tests of the words have to stand
        // before it in the condition. Otherwise `secondary start latency 2` would store "2" as a
        // failure message.
        if (cmd.argc() == 3 && cmd.arg(1) == "fail" && failureAt(cmd, 2, internal, secondary.config().startFailure))
            return {};
        const std::optional<double> n = numberAt(cmd, 2);
        if (cmd.argc() == 3 && cmd.arg(1) == "latency" && n && *n >= 0) {
            secondary.config().startLatency = *n;
            return {};
        }
        return "secondary start takes: fail \"MESSAGE\"|off | latency SECONDS";
    }
    if (cmd.argc() < 1) return "secondary takes start, a placement id, or * for every placement not named";
    sdk::SecondaryAdsConfig& config = secondary.config();
    // This changes just the settings that new entries are copied from. After `secondary * fill 0`
    // a placement named later starts with no fill, but one named earlier has its own copy and
    // keeps its old rate.
    if (cmd.arg(0) == "*") return setPlacement(config.placement, cmd);
    // A placement set for the first time starts from the settings of every other placement.
    auto [it, added] = config.placements.try_emplace(cmd.arg(0), config.placement);
    // `it` points at the entry in the map whether it was added now or before, so the setting is
    // written to the stored placement and not to a copy.
    return setPlacement(it->second, cmd);
}

// ---- the player --------------------------------------------------------------------------------

std::string adCommand(sdk::SdkModule& sdks, const Command& cmd) {
    constexpr const char* kUsage = "ad takes: close|skip|watch|click [primary|secondary]";
    if (cmd.argc() < 1 || cmd.argc() > 2) return kUsage;
    const std::string& action = cmd.arg(0);
    const std::string network = cmd.argc() == 2 ? cmd.arg(1) : "";
    // An unknown network word is refused before the screen is looked at, so a typing error is not
    // reported as a missing ad.
    if (network != "" && network != "primary" && network != "secondary") return kUsage;
    sdk::PrimaryAds& primary = sdks.primary();
    sdk::SecondaryAds& secondary = sdks.secondary();
    // Without a network word the primary ad is chosen when both networks have one up. With a word
    // only that network is considered, so `ad close secondary` reaches the secondary ad even while
    // a primary one is shown. At most one of the two flags is true.
    const bool onPrimary = primary.shownAd().has_value() && network != "secondary";
    const bool onSecondary = !onPrimary && secondary.shownPlacement().has_value() && network != "primary";
    // This comes before the action is examined, so a mistyped action with no ad on screen gets
    // this message and not the usage text.
    if (!onPrimary && !onSecondary)
        return network.empty() ? "no full-screen ad is on screen"
                               : fmt::format("no full-screen ad of the {} network is on screen", network);
    // Both words make the same call, so a script can use the one that reads better.
    if (action == "close" || action == "skip") {
        onPrimary ? primary.closeShownAd() : secondary.closeShownAd();
    } else if (action == "watch") {
        onPrimary ? primary.watchShownAdToEnd() : secondary.watchShownAdToEnd();
    } else if (action == "click") {
        // Refused when the primary ad is the one chosen. If both networks show an ad, `ad click
        // secondary` still gets to the other one.
        if (onPrimary) return "ad click is for the secondary network's ads";
        secondary.clickShownAd();
    } else {
        return kUsage;
    }
    return {};
}

// `answer` acts at once on the form that is on screen; the other words store settings in the
// config for the flow to use. They all take one word and one value, so a single count check covers
// both reads of arg below.
std::string consentCommand(sdk::SdkModule& sdks, const Command& cmd) {
    constexpr const char* kUsage =
        "consent takes: required true|false | answer consent|decline|dismiss | auto consent|decline|dismiss|off | "
        "delay SECONDS | error \"MESSAGE\"|off | formerror \"MESSAGE\"|off";
    if (cmd.argc() != 2) return kUsage;
    sdk::PrimaryConsent& consent = sdks.primary().consent();
    sdk::ConsentConfig& config = sdks.primary().config().consent;
    const std::string& what = cmd.arg(0);
    const std::string& value = cmd.arg(1);
    if (what == "required") {
        const std::optional<bool> b = boolAt(cmd, 1);
        if (!b) return "consent required takes true or false";
        config.consentRequired = *b;
    } else if (what == "answer") {
        const std::optional<sdk::ConsentAnswer> answer = answerNamed(value);
        if (!answer) return "consent answer takes consent, decline or dismiss";
        // Answering needs a form on screen. `consent auto` has no such condition and can be given
        // ahead of time, as it only fills in the config.
        if (!consent.isFormShown()) return "no consent form is on screen";
        consent.answerForm(*answer);
    } else if (what == "auto") {
        if (value == "off") {
            config.formAnswer.reset();
            return {};
        }
        const std::optional<sdk::ConsentAnswer> answer = answerNamed(value);
        if (!answer) return "consent auto takes consent, decline, dismiss or off";
        config.formAnswer = *answer;
    } else if (what == "delay") {
        const std::optional<double> n = numberAt(cmd, 1);
        if (!n || *n < 0) return "consent delay takes a number of seconds";
        config.answerDelay = *n;
    } else if (what == "error") {
        // The result can be dropped: failureAt returns false just for a missing word, and the
        // count of two was checked at the top. The same goes for formerror.
        failureAt(cmd, 1, sdk::FormError{sdk::form_error::kInternal, ""}, config.updateError);
    } else if (what == "formerror") {
        failureAt(cmd, 1, sdk::FormError{sdk::form_error::kInternal, ""}, config.formError);
    } else {
        return kUsage;
    }
    return {};
}

// ---- queries -----------------------------------------------------------------------------------

std::string countsQuery(const sdk::FormatCounts& c, const std::string& what, Json& out) {
    // `out` is written only when the name matches, so after an unknown name it still holds what
    // the caller had.
    if (what == "loads") out = c.loads;
    else if (what == "fills") out = c.fills;
    else if (what == "failures") out = c.failures;
    else if (what == "shows") out = c.shows;
    else if (what == "showFailures") out = c.showFailures;
    else if (what == "closes") out = c.closes;
    else return fmt::format("\"{}\" is not a count: use loads, fills, failures, shows, showFailures or closes", what);
    return {};
}

// Takes the placement's counts once and picks one of them. `loaded` is different: it asks the
// network for its state at this moment and gives true or false, not a tally.
std::string placementQuery(const sdk::SecondaryAds& secondary, const std::string& id, const std::string& what,
                           Json& out) {
    const sdk::PlacementCounts c = secondary.counts(id);
    if (what == "loads") out = c.loads;
    else if (what == "fills") out = c.fills;
    else if (what == "failures") out = c.failures;
    else if (what == "shows") out = c.shows;
    else if (what == "showFailures") out = c.showFailures;
    else if (what == "completed") out = c.completed;
    else if (what == "skipped") out = c.skipped;
    else if (what == "loaded") out = secondary.isLoaded(id);
    else
        return fmt::format("\"{}\" is not a placement query: use loads, fills, failures, shows, showFailures, "
                           "completed, skipped or loaded",
                           what);
    return {};
}

// A missing value becomes Json null, so a script can write `expect ads.secondary.consent null`.
// Otherwise the visit gives Json the type the variant holds, which keeps booleans apart from text.
Json metaJson(const std::optional<sdk::MetaValue>& value) {
    if (!value) return nullptr;
    return std::visit([](const auto& v) { return Json(v); }, *value);
}

std::string secondaryQuery(const sdk::SecondaryAds& secondary, const std::vector<std::string>& parts, Json& out) {
    // parts[0] is "secondary".
    const std::string what = parts.size() > 1 ? parts[1] : "";
    if (parts.size() == 2) {
        // The comma expression stores the value in `out` and then returns the empty string that
        // means success. The other queries use the same form.
        if (what == "started") return out = secondary.isInitialized(), "";
        if (what == "starts") return out = secondary.initializeCalls(), "";
        if (what == "testMode") return out = secondary.testMode(), "";
        if (what == "gameId") return out = secondary.gameId(), "";
        if (what == "shown") return out = secondary.shownPlacement().value_or(""), "";
        if (what == "consent") return out = metaJson(secondary.metaValue("gdpr", "consent")), "";
    }
    // For ads.secondary.meta.gdpr.consent, parts[2] is gdpr and parts[3] is consent, which is the
    // value that ads.secondary.consent gives in short.
    if (what == "meta" && parts.size() == 4) return out = metaJson(secondary.metaValue(parts[2], parts[3])), "";
    // Three parts are always a placement and what to ask of it. The id has to be free of dots,
    // because the query was split at them.
    if (parts.size() == 3) return placementQuery(secondary, parts[1], parts[2], out);
    return "ads.secondary takes: started, starts, testMode, gameId, shown, consent, meta.CATEGORY.KEY, or "
           "PLACEMENT.COUNT";
}

// Returns a copy of the first match, so the result does not depend on the list from
// visibleBanners, which is gone after the loop.
std::optional<sdk::BannerInfo> visibleBanner(const sdk::PrimaryAds& primary, AdFormat format) {
    for (const sdk::BannerInfo& b : primary.visibleBanners())
        if (b.format == format) return b;
    return std::nullopt;
}

// `parts` lacks the leading `ads`: ads.banner.shows arrives as {banner, shows}. The fixed words
// are tried before the format names, and what is left over for a format ends in countsQuery.
std::string adsQuery(sdk::SdkModule& sdks, const std::vector<std::string>& parts, Json& out) {
    const sdk::PrimaryAds& primary = sdks.primary();
    if (parts.empty()) return "ads needs more: ads.FORMAT.COUNT, ads.shown, ads.secondary.…";
    const std::string& head = parts[0];
    if (head == "secondary") return secondaryQuery(sdks.secondary(), parts, out);
    const std::optional<sdk::ShownAd> shown = primary.shownAd();
    if (head == "shown") {
        if (parts.size() == 1) {
            const std::optional<std::string> placement = sdks.secondary().shownPlacement();
            // A primary ad is named by its format and a secondary one by its placement id; an
            // empty string means that neither is up. If both are, the primary one is given, the
            // same choice that adCommand makes.
            out = shown ? formatWord(shown->format) : placement.value_or("");
            return {};
        }
        // This word and the two after it describe the primary network's ad alone. With just a
        // secondary ad on screen they give an empty string or false, not an error.
        if (parts.size() == 2 && parts[1] == "adUnit") return out = shown ? shown->adUnitId : "", "";
        if (parts.size() == 2 && parts[1] == "testAd") return out = shown && shown->testAd, "";
        if (parts.size() == 2 && parts[1] == "rewardEarned") return out = shown && shown->rewardEarned, "";
        return "ads.shown takes nothing more, or adUnit, testAd, rewardEarned";
    }
    if (parts.size() == 1) {
        if (head == "started") return out = primary.isStarted(), "";
        if (head == "starts") return out = primary.initializeCalls(), "";
        if (head == "iosPauseOnBackground") return out = primary.iosAppPauseOnBackground(), "";
        if (head == "eventsOnMainThread") return out = primary.raiseAdEventsOnMainThread(), "";
        if (head == "testDevices") return out = primary.requestConfiguration().testDeviceIds, "";
        if (head == "appStateListeners") return out = primary.appStateListenerCount(), "";
        if (head == "inspectorOpen") return out = primary.isAdInspectorOpen(), "";
    }
    const std::optional<AdFormat> format = formatNamed(head);
    // Single words that matched nothing above end here as well, as does a format without a count,
    // such as ads.banner.
    if (!format || parts.size() != 2)
        return fmt::format("\"ads.{}\" is not a query: use ads.FORMAT.COUNT ({}), ads.shown, ads.started, "
                           "ads.starts, ads.secondary.…",
                           head, kFormats);
    const std::string& what = parts[1];
    const bool banner = *format == AdFormat::Banner || *format == AdFormat::MediumRectangle;
    if (what == "onscreen") {
        // Banner and mrec have a visibility call of their own. The full-screen formats are
        // compared with the one shown ad.
        out = banner ? primary.isBannerVisible(*format) : shown && shown->format == *format;
        return {};
    }
    // For full-screen formats these two words go on to countsQuery, which refuses them;
    // ads.shown.adUnit and ads.shown.testAd answer for those.
    if (banner && (what == "adUnit" || what == "testAd")) {
        const std::optional<sdk::BannerInfo> b = visibleBanner(primary, *format);
        if (what == "adUnit") out = b ? b->adUnitId : "";
        else out = b && b->testAd;
        return {};
    }
    return countsQuery(primary.counts(*format), what, out);
}

std::string consentQuery(sdk::SdkModule& sdks, const std::vector<std::string>& parts, Json& out) {
    const sdk::PrimaryConsent& consent = sdks.primary().consent();
    // With no part or more than one, `what` is empty, matches none of the names and leads to the
    // usage message at the end.
    const std::string what = parts.size() == 1 ? parts[0] : "";
    // While this is empty, underAge, debugGeography and debugDevices answer null and not an error,
    // so a script can check that nothing was passed yet.
    const auto& last = consent.lastParameters();
    if (what == "status") out = sdk::consentStatusName(consent.consentStatus());
    else if (what == "canRequestAds") out = consent.canRequestAds();
    else if (what == "formShown") out = consent.isFormShown();
    else if (what == "forms") out = consent.formsShown();
    else if (what == "updates") out = consent.updateRequests();
    else if (what == "personalized") out = consent.adsPersonalized() ? Json(*consent.adsPersonalized()) : Json();
    else if (what == "underAge") out = last ? Json(last->tagForUnderAgeOfConsent) : Json();
    else if (what == "debugGeography") {
        // Indexed by the geography's numeric value, so the order has to follow that enum's
        // declaration.
        static constexpr const char* kNames[] = {"Disabled", "Eea", "NotEea"};
        out = last ? Json(kNames[static_cast<int>(last->debugSettings.geography)]) : Json();
    } else if (what == "debugDevices") out = last ? Json(last->debugSettings.testDeviceHashedIds) : Json();
    else
        return "consent takes: status, canRequestAds, formShown, forms, updates, personalized, underAge, "
               "debugGeography, debugDevices";
    return {};
}

// `rest` is what follows the event in the query: for analytics.last.fields.level it is {fields,
// level}.
std::string eventQuery(const sdk::AnalyticsEvent& e, const std::vector<std::string>& rest, Json& out) {
    const std::string what = rest.empty() ? "" : rest[0];
    if (rest.size() == 1 && what == "id") return out = e.id, "";
    if (rest.size() == 1 && what == "kind") return out = sdk::analyticsKindName(e.kind), "";
    if (rest.size() == 1 && what == "session") return out = e.session, "";
    if (rest.size() == 2 && what == "fields") {
        auto it = e.fields.find(rest[1]);
        // A field the event does not have reads as null, so a script can check that it is absent.
        out = it == e.fields.end() ? Json() : Json(it->second);
        return {};
    }
    return "an event takes: id, kind, session, fields.NAME";
}

std::string analyticsQuery(sdk::SdkModule& sdks, const std::vector<std::string>& parts, Json& out) {
    const sdk::AnalyticsSdk& analytics = sdks.analytics();
    const std::vector<sdk::AnalyticsEvent>& events = analytics.events();
    const std::string what = parts.empty() ? "" : parts[0];
    if (parts.size() == 1) {
        if (what == "started") return out = analytics.isStarted(), "";
        if (what == "count") return out = events.size(), "";
        if (what == "pending") return out = analytics.pendingEvents().size(), "";
        if (what == "rejected") return out = analytics.rejectedCount(), "";
        if (what == "ids" || what == "designIds") {
            // Both words walk all events and keep their order; `designIds` leaves out those of
            // another kind.
            out = Json::array();
            for (const sdk::AnalyticsEvent& e : events)
                if (what == "ids" || e.kind == sdk::AnalyticsEventKind::Design) out.push_back(e.id);
            return {};
        }
    }
    if (what == "count" && parts.size() > 1) {
        // Identifiers may hold dots, which the query split at.
        std::string id = parts[1];
        // For analytics.count.Level.Start.3 the parts are count, Level, Start and 3, and the loop
        // joins them back to Level.Start.3. The whole id is compared, so an event called
        // Level.Start is not counted.
        for (size_t i = 2; i < parts.size(); ++i) id += "." + parts[i];
        int n = 0;
        for (const sdk::AnalyticsEvent& e : events) n += e.id == id;
        return out = n, "";
    }
    if (what == "last") {
        // back() must not be called on an empty vector, so this check has to stay ahead of it.
        if (events.empty()) return "no analytics event has been delivered";
        return eventQuery(events.back(), {parts.begin() + 1, parts.end()}, out);
    }
    if (what == "events" && parts.size() >= 2) {
        const std::string& index = parts[1];
        size_t i = 0;
        try {
            // The splitter leaves the brackets on an index, as in "[0]", so three characters are
            // the least. Throwing here gives a malformed index the same message as text that stoul
            // cannot read.
            if (index.size() < 3 || index.front() != '[' || index.back() != ']') throw std::invalid_argument(index);
            i = std::stoul(index.substr(1, index.size() - 2));
        } catch (const std::exception&) {
            return "analytics.events takes an index: analytics.events[0].id";
        }
        // With two events the valid indexes are 0 and 1, so [2] is refused, and the message tells
        // how many there are.
        if (i >= events.size()) return fmt::format("analytics.events[{}] is past the end ({} events)", i, events.size());
        return eventQuery(events[i], {parts.begin() + 2, parts.end()}, out);
    }
    return "analytics takes: started, count, count.ID, pending, rejected, ids, designIds, last.…, events[i].…";
}

}  // namespace

void addSdkCommands(Simulator& simulator, sdk::SdkModule& sdks) {
    // The lambdas copy this pointer and run later, when script lines are executed, so `sdks` has
    // to live for as long as `simulator` can run scripts.
    sdk::SdkModule* m = &sdks;
    simulator.addCommand("primary", [m](Simulator&, const Command& cmd) { return primaryCommand(m->primary(), cmd); });
    simulator.addCommand("secondary",
                         [m](Simulator&, const Command& cmd) { return secondaryCommand(m->secondary(), cmd); });
    simulator.addCommand("ad", [m](Simulator&, const Command& cmd) { return adCommand(*m, cmd); });
    simulator.addCommand("app", [](Simulator& sim, const Command& cmd) -> std::string {
        if (cmd.argc() != 1 || (cmd.arg(0) != "background" && cmd.arg(0) != "foreground"))
            return "app takes background or foreground";
        // The check above leaves two possible words, so the comparison is the paused flag itself:
        // true for background, false for foreground.
        sim.engine().setApplicationPaused(cmd.arg(0) == "background");
        return {};
    });
    simulator.addCommand("inspector", [m](Simulator&, const Command& cmd) -> std::string {
        if (cmd.argc() != 1 || cmd.arg(0) != "close") return "inspector takes close";
        // An error and not a silent success, so a script that counts on the inspector being open
        // fails at this line.
        if (!m->primary().isAdInspectorOpen()) return "the ad inspector is not open";
        m->primary().closeAdInspector();
        return {};
    });
    // The word is registered twice, as a command here and as a query below. The Simulator looks
    // the two up in separate tables, so they do not clash.
    simulator.addCommand("consent", [m](Simulator&, const Command& cmd) { return consentCommand(*m, cmd); });
    simulator.addQuery("ads", [m](Simulator&, const std::vector<std::string>& parts, Json& out) {
        return adsQuery(*m, parts, out);
    });
    simulator.addQuery("consent", [m](Simulator&, const std::vector<std::string>& parts, Json& out) {
        return consentQuery(*m, parts, out);
    });
    simulator.addQuery("analytics", [m](Simulator&, const std::vector<std::string>& parts, Json& out) {
        return analyticsQuery(*m, parts, out);
    });
}

}  // namespace rr::sim
