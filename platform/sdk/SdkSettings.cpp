/*
 * Turns the network settings JSON into an SdkSettings and back. Each settings struct is described
 * by a list of Field entries, whose closures read a key into one variable and write it out again,
 * so reading, writing and the list of known keys come from one description. Parsing runs the JSON
 * parser with a duplicate-key check, then walks the root object through the fields; problems
 * gather in the result's error list instead of ending the walk. Keys absent from the file keep
 * their defaults. When there are errors the settings may be partly filled, so callers have to
 * check for errors first.
 */
#include "platform/sdk/SdkSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "platform/engine/JsonText.h"

namespace rr::sdk {

namespace {

using Json = nlohmann::ordered_json;

// "primary.banner.fill"; a key that is no plain word is quoted: placements["Interstitial.Android"].
std::string childPath(const std::string& path, const std::string& key) {
    // An empty key is not plain and shows as [""]; "*" is, so the shared placement settings read
    // as placements.*. The cast is needed because isalnum is undefined for negative char values.
    const bool plain = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '*';
    });
    // Dumping the key as JSON adds the quotes and escapes; the replace handler keeps invalid UTF-8
    // from throwing.
    if (!plain) return path + "[" + Json(key).dump(-1, ' ', false, Json::error_handler_t::replace) + "]";
    return path.empty() ? key : path + "." + key;
}

// A short form of a rejected value for error lines. Text of up to 40 bytes stays whole; 41 bytes
// become the first 37 plus "...", 40 again.
std::string shown(const Json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array()) return "a list";
    const std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() <= 40 ? text : text.substr(0, 37) + "...";
}

class Reader;

// One key of the file: how its value is read into the settings and written back from them.
struct Field {
    std::string key;
    // The closures hold references into a settings object, which must outlive the Field. A bad
    // value is reported to the Reader.
    std::function<void(Reader&, const Json&, const std::string& path)> read;
    std::function<Json()> write;
};
using Fields = std::vector<Field>;

class Reader {
public:
    Reader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

    void problem(const std::string& path, const std::string& what) {
        errors_.push_back(path.empty() ? fmt::format("{}: {}", file_, what) : fmt::format("{}: {}: {}", file_, path, what));
    }
    // Compared before and after a nested read, this tells whether that read found a problem.
    size_t problemCount() const { return errors_.size(); }

    // A value that is not what the key takes.
    void wrong(const std::string& path, const std::string& takes, const Json& got) {
        problem(path, fmt::format("takes {}, got {}", takes, shown(got)));
    }

    // Reads every key of `v` through its field; `what` names the object in the error lines.
    void object(const Json& v, const std::string& path, const Fields& fields, const std::string& what) {
        // Walks the file's keys, not the fields, so a missing key is no error. An unknown key is
        // reported with the keys allowed there, and the walk goes on.
        if (!v.is_object()) return wrong(path, what + " (an object)", v);
        for (const auto& [key, value] : v.items()) {
            const std::string at = childPath(path, key);
            auto it = std::find_if(fields.begin(), fields.end(), [&key = key](const Field& f) { return f.key == key; });
            if (it != fields.end()) {
                it->read(*this, value, at);
                continue;
            }
            std::string keys;
            for (const Field& f : fields) keys += (keys.empty() ? "" : ", ") + f.key;
            problem(at, fmt::format("unknown key; {} takes {}", what, keys));
        }
    }

    std::optional<double> number(const Json& v, const std::string& path, double low, double high,
                                 const std::string& takes, bool whole = false) {
        // A value that is no number becomes NaN and fails the isfinite test, so one condition
        // covers type, range and wholeness. With `whole`, 3 and 3.0 pass and 2.5 does not.
        const double n = v.is_number() ? v.get<double>() : std::nan("");
        if (std::isfinite(n) && n >= low && n <= high && (!whole || n == std::floor(n))) return n;
        wrong(path, takes, v);
        return std::nullopt;
    }

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

// Counterpart of Reader::object(): keys come out in field order, because Json is the ordered kind.
Json writeObject(const Fields& fields) {
    Json out = Json::object();
    for (const Field& f : fields) out[f.key] = f.write();
    return out;
}

constexpr double kNoLimit = std::numeric_limits<double>::max();

// The makers of single-value fields from here on capture `out` by reference; read leaves it
// untouched when the value is refused.
Field secondsField(std::string key, double& out) {
    return {std::move(key),
            [&out](Reader& r, const Json& v, const std::string& p) {
                if (auto n = r.number(v, p, 0, kNoLimit, "a number of seconds, 0 or more")) out = *n;
            },
            [&out] { return Json(out); }};
}

Field optionalSecondsField(std::string key, std::optional<double>& out) {
    return {std::move(key),
            [&out](Reader& r, const Json& v, const std::string& p) {
                // null is accepted here, before number() would refuse it, and empties the setting;
                // an empty one is written back as null.
                if (v.is_null()) return out.reset();
                if (auto n = r.number(v, p, 0, kNoLimit, "a number of seconds, 0 or more, or null for never")) out = *n;
            },
            [&out] { return out ? Json(*out) : Json(); }};
}

Field shareField(std::string key, double& out) {
    return {std::move(key),
            [&out](Reader& r, const Json& v, const std::string& p) {
                if (auto n = r.number(v, p, 0, 1, "a share from 0 (no request fills) to 1 (every request)")) out = *n;
            },
            [&out] { return Json(out); }};
}

Field amountField(std::string key, double& out) {
    return {std::move(key),
            [&out](Reader& r, const Json& v, const std::string& p) {
                if (auto n = r.number(v, p, 0, kNoLimit, "a number, 0 or more")) out = *n;
            },
            [&out] { return Json(out); }};
}

Field countField(std::string key, int& out) {
    return {std::move(key),
            [&out](Reader& r, const Json& v, const std::string& p) {
                const double high = std::numeric_limits<int>::max();
                // The range is checked before the cast, since converting an out-of-range double to
                // int is undefined.
                if (auto n = r.number(v, p, 0, high, "a whole number, 0 or more", true)) out = static_cast<int>(*n);
            },
            [&out] { return Json(out); }};
}

Field seedField(std::string key, std::uint32_t& out) {
    return {std::move(key),
            [&out](Reader& r, const Json& v, const std::string& p) {
                const double high = std::numeric_limits<std::uint32_t>::max();
                if (auto n = r.number(v, p, 0, high, "a whole number from 0 to 4294967295", true))
                    out = static_cast<std::uint32_t>(*n);
            },
            [&out] { return Json(out); }};
}

Field flagField(std::string key, bool& out) {
    return {std::move(key),
            [&out](Reader& r, const Json& v, const std::string& p) {
                if (!v.is_boolean()) return r.wrong(p, "true or false", v);
                out = v.get<bool>();
            },
            [&out] { return Json(out); }};
}

Field textField(std::string key, std::string& out, bool mayBeEmpty) {
    return {std::move(key),
            [&out, mayBeEmpty](Reader& r, const Json& v, const std::string& p) {
                if (!v.is_string() || (!mayBeEmpty && v.get<std::string>().empty()))
                    return r.wrong(p, mayBeEmpty ? "a text" : "a text that is not empty", v);
                out = v.get<std::string>();
            },
            [&out] { return Json(out); }};
}

// Maps a name to the enum value equal to its position in `names`, and back by indexing. The array
// is captured by reference, so it needs static lifetime, as the tables below have.
template <class Code, size_t N>
Field nameField(std::string key, Code& out, const std::array<const char*, N>& names) {
    return {std::move(key),
            [&out, &names](Reader& r, const Json& v, const std::string& p) {
                auto it = v.is_string() ? std::find(names.begin(), names.end(), v.get<std::string>()) : names.end();
                if (it != names.end()) return void(out = static_cast<Code>(it - names.begin()));
                std::string list;
                for (const char* name : names) list += (list.empty() ? "" : ", ") + std::string(name);
                r.wrong(p, "one of " + list, v);
            },
            [&out, &names] { return Json(names[static_cast<size_t>(out)]); }};
}

Field objectField(std::string key, std::string what, Fields fields) {
    auto shared = std::make_shared<Fields>(std::move(fields));
    return {std::move(key),
            [shared, what = std::move(what)](Reader& r, const Json& v, const std::string& p) {
                r.object(v, p, *shared, what);
            },
            [shared] { return writeObject(*shared); }};
}

// An error the network answers with: null for none, a message with the usual code, or
// {"code": ..., "message": ...}. `codeField` reads the code of an error.
template <class Error>
Field errorField(std::string key, std::optional<Error>& out, Error usual, std::function<Field(Error&)> codeField) {
    // Builds the fields around whichever Error it is given, so that reading can fill a local copy
    // first.
    auto fieldsOf = [codeField](Error& e) { return Fields{codeField(e), textField("message", e.message, true)}; };
    return {std::move(key),
            [&out, usual, fieldsOf](Reader& r, const Json& v, const std::string& p) {
                if (v.is_null()) return out.reset();
                // Starting from the usual error supplies what the file leaves out: "error": "gone"
                // keeps the usual code with message "gone", and {"code": 3} has code 3 with an
                // empty message.
                Error e = usual;
                if (v.is_string()) {
                    e.message = v.get<std::string>();
                    return void(out = e);
                }
                if (!v.is_object())
                    return r.wrong(p, "null (none), a message, or an object with a code and a message", v);
                // Stored only when the object added no problem, so a half-read error never reaches
                // the settings.
                const size_t before = r.problemCount();
                r.object(v, p, fieldsOf(e), "an error");
                if (r.problemCount() == before) out = e;
            },
            [&out, fieldsOf] {
                // A set error is written in the object form, even if it was read from a plain
                // message.
                if (!out) return Json();
                Error e = *out;
                return writeObject(fieldsOf(e));
            }};
}

Field adErrorField(std::string key, std::optional<AdError>& out) {
    return errorField<AdError>(std::move(key), out, {ad_error::kInternal, ""},
                               [](AdError& e) { return countField("code", e.code); });
}

Field formErrorField(std::string key, std::optional<FormError>& out) {
    return errorField<FormError>(std::move(key), out, {form_error::kInternal, ""},
                                 [](FormError& e) { return countField("code", e.code); });
}

// Unlike adErrorField() and formErrorField(), which take the code as a number, the code here is
// one of `names`.
template <class Code, size_t N>
Field failureField(std::string key, std::optional<Failure<Code>>& out, Code usual,
                   const std::array<const char*, N>& names) {
    return errorField<Failure<Code>>(std::move(key), out, {usual, ""},
                                     [&names](Failure<Code>& f) { return nameField("code", f.code, names); });
}

// The secondary network's codes, named as in its enums.
constexpr std::array<const char*, 4> kInitErrors = {"Unknown", "InternalError", "InvalidArgument", "AdBlockerDetected"};
// Position is the enum value in each of these tables: "NoFill" is read as value 4. A reordered
// enum needs its table reordered.
constexpr std::array<const char*, 6> kLoadErrors = {"Unknown",      "InitializeFailed", "InternalError",
                                                    "InvalidArgument", "NoFill",        "Timeout"};
constexpr std::array<const char*, 7> kShowErrors = {"NotInitialized", "NotReady",       "VideoPlayerError",
                                                    "InvalidArgument", "NoConnection",  "AlreadyShowing",
                                                    "InternalError"};

// The consent form's answers, as the simulator's consent command words them.
Field answerField(std::string key, std::optional<ConsentAnswer>& out) {
    static constexpr std::array<const char*, 3> kAnswers = {"consent", "decline", "dismiss"};
    return {std::move(key),
            [&out](Reader& r, const Json& v, const std::string& p) {
                auto it = v.is_string() ? std::find(kAnswers.begin(), kAnswers.end(), v.get<std::string>())
                                        : kAnswers.end();
                // null also leaves `it` at the end, so it has to be handled before the test for an
                // unknown word.
                if (v.is_null()) return out.reset();
                if (it == kAnswers.end())
                    return r.wrong(p, "\"consent\", \"decline\", \"dismiss\", or null (the form waits for an answer)", v);
                out = static_cast<ConsentAnswer>(it - kAnswers.begin());
            },
            [&out] { return out ? Json(kAnswers[static_cast<size_t>(*out)]) : Json(); }};
}

// The primary formats under their simulator words.
constexpr std::array<const char*, kAdFormatCount> kFormatKeys = {"banner", "mrec", "interstitial", "rewarded",
                                                                 "appopen"};

// The list depends on the format, and so do the accepted keys: "refresh" is for banner and mrec,
// "showError", "expiry" and "autoClose" for the others, "watch" for rewarded alone. "expiry" under
// "banner" is therefore an unknown key.
Fields formatFields(FormatSettings& f, AdFormat format) {
    Fields fields{shareField("fill", f.fillRate), secondsField("latency", f.latency), adErrorField("error", f.loadError)};
    if (format == AdFormat::Banner || format == AdFormat::MediumRectangle) {
        fields.push_back(secondsField("refresh", f.refreshSeconds));
        return fields;
    }
    fields.push_back(adErrorField("showError", f.showError));
    fields.push_back(secondsField("expiry", f.expirySeconds));
    fields.push_back(optionalSecondsField("autoClose", f.autoCloseSeconds));
    if (format == AdFormat::Rewarded) fields.push_back(flagField("watch", f.watchToEnd));
    return fields;
}

Fields primaryFields(PrimaryAdsConfig& c) {
    Fields fields{
        objectField("start", "the primary start",
                    {secondsField("latency", c.startLatency), countField("fail", c.failingStarts)}),
        seedField("seed", c.seed),
        textField("deviceId", c.deviceId, false),
        objectField("reward", "the reward", {textField("type", c.reward.type, false), amountField("amount", c.reward.amount)}),
        objectField("inspector", "the ad inspector",
                    {secondsField("latency", c.inspectorLatency), adErrorField("error", c.inspectorError)}),
    };
    // The formats stand beside "start" and "seed" as keys of the primary object. kFormatKeys is
    // indexed by the AdFormat value, so both must keep the same order.
    for (int i = 0; i < kAdFormatCount; ++i) {
        const auto format = static_cast<AdFormat>(i);
        fields.push_back(objectField(kFormatKeys[i], fmt::format("the {} format", kFormatKeys[i]),
                                     formatFields(c.format(format), format)));
    }
    return fields;
}

// "error" fails the consent update and "formError" the form. storePath has no key here, so the
// file cannot set it; SdkModule fills it from the data folder.
Fields consentFields(ConsentConfig& c) {
    return {flagField("required", c.consentRequired),     answerField("answer", c.formAnswer),
            secondsField("delay", c.answerDelay),          secondsField("updateLatency", c.updateLatency),
            secondsField("formLatency", c.formLoadLatency), formErrorField("error", c.updateError),
            formErrorField("formError", c.formError)};
}

Fields placementFields(PlacementSettings& p) {
    return {shareField("fill", p.fillRate),
            secondsField("latency", p.latency),
            failureField("error", p.loadFailure, SecondaryLoadError::InternalError, kLoadErrors),
            failureField("showError", p.showFailure, SecondaryShowError::InternalError, kShowErrors),
            optionalSecondsField("autoClose", p.autoCloseSeconds),
            flagField("watch", p.watchToEnd)};
}

// "*" holds the settings of every placement not named; a named one starts from them, wherever
// "*" stands in the file, as it does when the simulator names it first.
Field placementsField(SecondaryAdsConfig& c) {
    return {"placements",
            [&c](Reader& r, const Json& v, const std::string& p) {
                if (!v.is_object()) return r.wrong(p, "the placements (an object of placement ids)", v);
                // Read ahead of the loop because each named placement is copied from c.placement.
                // For {"A": {"fill": 0}, "*": {"latency": 2}}, A ends up with latency 2 and fill
                // 0.
                if (v.contains("*")) r.object(v.at("*"), childPath(p, "*"), placementFields(c.placement), "a placement");
                for (const auto& [id, settings] : v.items()) {
                    if (id == "*") continue;
                    if (id.empty()) {
                        r.problem(childPath(p, id), "a placement id is not empty");
                        continue;
                    }
                    // Replaces an existing entry with a fresh copy, then reads the file's keys
                    // over it through the returned reference.
                    PlacementSettings& named = c.placements.insert_or_assign(id, c.placement).first->second;
                    r.object(settings, childPath(p, id), placementFields(named), "a placement");
                }
            },
            [&c] {
                Json out = Json::object();
                out["*"] = writeObject(placementFields(c.placement));
                for (auto& [id, settings] : c.placements) out[id] = writeObject(placementFields(settings));
                return out;
            }};
}

Fields secondaryFields(SecondaryAdsConfig& c) {
    return {objectField("start", "the secondary start",
                        {secondsField("latency", c.startLatency),
                         failureField("fail", c.startFailure, SecondaryInitError::InternalError, kInitErrors)}),
            seedField("seed", c.seed), placementsField(c)};
}

// The top level of the file. "consent" stands beside "primary" here although its settings lie
// inside the primary configuration.
Fields settingsFields(SdkSettings& s) {
    return {flagField("connected", s.connected),
            objectField("primary", "the primary network", primaryFields(s.primary)),
            objectField("consent", "the consent flow", consentFields(s.primary.consent)),
            objectField("secondary", "the secondary network", secondaryFields(s.secondary))};
}

// The parser keeps the last of two equal keys; a file that holds both was surely meant otherwise.
Json::parser_callback_t duplicateKeys(Reader& reader) {
    // One frame per object or array still open; `key` is the latest key seen in it, under which a
    // nested value will stand.
    struct Frame {
        std::string path;
        std::set<std::string> keys;
        std::string key;
        bool list = false;
    };
    // Held by shared_ptr so that copies of the callback work on the same stack.
    auto frames = std::make_shared<std::vector<Frame>>();
    return [frames, &reader](int, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        if (event == Event::object_start || event == Event::array_start) {
            std::string path;
            // In {"primary": {"seed": 1, "seed": 2}} the inner object gets the path "primary", and
            // the second "seed" is reported as primary.seed. List elements get "[]" without an
            // index.
            if (!frames->empty())
                path = frames->back().list ? frames->back().path + "[]" : childPath(frames->back().path, frames->back().key);
            frames->push_back({path, {}, "", event == Event::array_start});
        } else if (event == Event::object_end || event == Event::array_end) {
            frames->pop_back();
        } else if (event == Event::key) {
            Frame& top = frames->back();
            top.key = parsed.get<std::string>();
            if (!top.keys.insert(top.key).second)
                reader.problem(childPath(top.path, top.key), "appears twice in its object");
        }
        // Returning true keeps the value; false would make the parser discard it.
        return true;
    };
}

}  // namespace

SdkSettingsRead parseSdkSettings(std::string_view text, const std::string& fileName) {
    SdkSettingsRead result;
    Reader reader(fileName, result.errors);
    Json root;
    // Duplicate keys are reported while parsing, so they precede a syntax fault in the list. After
    // a fault no field is read and the settings keep their defaults.
    if (std::optional<std::string> fault = parseJson(text, root, duplicateKeys(reader))) {
        result.errors.push_back(fmt::format("{}:{}", fileName, *fault));
        return result;
    }
    // The fields refer into result.settings, but the list is a temporary gone by the end of this
    // statement, before the result is returned.
    reader.object(root, "", settingsFields(result.settings), "the settings file");
    return result;
}

SdkSettingsRead readSdkSettings(const std::filesystem::path& file) {
    std::error_code error;
    std::ifstream in(file, std::ios::binary);
    // The file type is checked as well because some platforms let a stream open a directory.
    if (!std::filesystem::is_regular_file(file, error) || !in) {
        SdkSettingsRead result;
        result.errors.push_back(fmt::format("{}: cannot be read: there is no such file", file.string()));
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseSdkSettings(text.str(), file.string());
}

nlohmann::ordered_json sdkSettingsJson(const SdkSettings& settings) {
    // The fields need variables they could write to, so a const argument has to be copied, though
    // only the write closures run.
    SdkSettings copy = settings;
    return writeObject(settingsFields(copy));
}

// A chosen file is returned unchecked, so a missing one shows up as a read error. The shipped file
// is optional: an empty path means there is none.
std::filesystem::path networkSettingsFile(const std::filesystem::path& chosen, const std::filesystem::path& contentDir) {
    if (!chosen.empty()) return chosen;
    if (contentDir.empty()) return {};
    std::filesystem::path shipped = contentDir / "settings" / "networks.json";
    std::error_code error;
    return std::filesystem::exists(shipped, error) ? shipped : std::filesystem::path();
}

}  // namespace rr::sdk
