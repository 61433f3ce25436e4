/*
 * Runs a parsed script against the engine and tallies passed expectations and failures. run gives
 * each command to execute, which tries the built-in words and then the table of added commands.
 * query turns a dotted path into a Json value, and expect and print both read through it: fixed
 * words first, then added queries, then state and prefs, and last a walk from a component or
 * object along fields and references. Errors travel as returned strings, empty for success; run
 * prints and counts them and goes on with the next command.
 */
#include "platform/sim/Simulator.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/components/Animator.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Button.h"
#include "platform/components/Image.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleSystem.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace rr::sim {

namespace {

// The margin for `~` in expect: 1.0005 matches 1, but 1.002 does not.
constexpr double kTolerance = 0.001;

// Player.items[2].name becomes Player, items, [2] and name. A slash does not split, so the object
// path in @Canvas/Panel.active stays in one part.
std::vector<std::string> splitPath(const std::string& text) {
    // Dots separate parts; an index "[i]" is a part of its own.
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == '.') {
            // Empty parts are dropped, so the dot after a "]" adds nothing, and neither does a
            // leading or doubled dot.
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else if (c == '[') {
            if (!cur.empty()) parts.push_back(cur);
            cur = "[";
        } else if (c == ']') {
            parts.push_back(cur + "]");
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// `index` is written only when the result is true. Text such as [x] makes stoul throw, which is
// turned into false.
bool isIndex(const std::string& part, size_t& index) {
    if (part.size() < 3 || part.front() != '[' || part.back() != ']') return false;
    try {
        index = std::stoul(part.substr(1, part.size() - 2));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Where a chain of query parts stands: at a component, an object, or a plain value.
struct Cursor {
    // When this is set, `object` holds its owner too, so a chain can go on from a component to the
    // properties of its object.
    Component* component = nullptr;
    GameObject* object = nullptr;
    Json value;
    bool isValue = false;
    const FieldInfo* refList = nullptr;  // a list of references waiting for its [i]
};

// Starts from a fresh Cursor, so a list waiting for its index or an earlier value is not carried
// over to the new target.
Cursor atTarget(RefTarget t) {
    Cursor c;
    c.component = t.component;
    c.object = t.object;
    return c;
}

Json position(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

}  // namespace

// Strings are put in quotes without escaping, so a message shows the text as it is and still tells
// "5" from 5.
std::string describe(const Json& value) {
    if (value.is_string()) return "\"" + value.get<std::string>() + "\"";
    if (value.is_null()) return "null";
    return value.dump();
}

Simulator::Simulator(Engine& engine, HeadlessPlatform& platform, std::ostream& out)
    : engine_(engine), platform_(platform), out_(out) {}

// Looks at hasQuit before each frame, so frames left over after the game quits are skipped. A
// count of zero runs none.
void Simulator::runFrames(int frames) {
    for (int i = 0; i < frames && !engine_.hasQuit(); ++i) engine_.frame(kFrameTime);
}

// Rounds to the nearest whole frame, because the division can land just under a whole number, such
// as 59.9999, which a plain cast would cut to 59. A time shorter than half a frame runs no frame
// at all.
void Simulator::runFor(double seconds) { runFrames(static_cast<int>(std::llround(seconds / kFrameTime))); }

// Types a word by its looks: 5 is an integer, 5.0 a double, true a boolean, and "5" in quotes a
// string. Whatever fits nothing, such as 5px, stays text, so this does not fail and callers have
// to check the type they need.
Json Simulator::parseValue(const Word& word) {
    if (word.quoted) return word.text;
    const std::string& t = word.text;
    if (t == "true") return true;
    if (t == "false") return false;
    if (t == "null") return nullptr;
    if (!t.empty() && t.front() == '[') {
        try {
            return Json::parse(t);
        } catch (const std::exception&) {
            // A group that is not valid Json is kept as plain text, brackets included.
            return t;
        }
    }
    try {
        size_t used = 0;
        // Words without a point or an exponent are tried as whole numbers first, so they keep an
        // integer type, which `prefs int` insists on. A number too large for long long makes stoll
        // throw and stays text.
        if (t.find_first_of(".eE") == std::string::npos) {
            const long long i = std::stoll(t, &used);
            // stoll stops at the first character it cannot use and reports how far it got. Without
            // this test 12px would be read as 12.
            if (used == t.size()) return i;
        }
        const double d = std::stod(t, &used);
        if (used == t.size()) return d;
    } catch (const std::exception&) {
    }
    return t;
}

// A target is Type or Path:Type, as in Canvas/Play:Button. The type is looked up first, so a
// misspelled type is reported even when the path is wrong too. `error` is set only when the result
// is null.
Component* Simulator::findComponent(const std::string& target, std::string& error) const {
    const size_t colon = target.rfind(':');
    const std::string typeName = colon == std::string::npos ? target : target.substr(colon + 1);
    const TypeInfo* type = engine_.types().find(typeName);
    if (!type) {
        error = fmt::format("there is no component type \"{}\"", typeName);
        return nullptr;
    }
    if (colon == std::string::npos) {
        // Without a path the engine chooses which object to use, so a script should give the path
        // when several objects have the type.
        if (Component* c = engine_.findObjectOfType(*type)) return c;
        error = fmt::format("no active {} in the loaded scenes", typeName);
        return nullptr;
    }
    GameObject* o = engine_.findByPath(target.substr(0, colon));
    if (!o) {
        error = fmt::format("no object at \"{}\"", target.substr(0, colon));
        return nullptr;
    }
    Component* c = o->getComponent(*type);
    if (!c) error = fmt::format("\"{}\" has no {}", target.substr(0, colon), typeName);
    return c;
}

GameObject* Simulator::findObject(const std::string& path, std::string& error) const {
    GameObject* o = engine_.findByPath(path);
    if (!o) error = fmt::format("no object at \"{}\"", path);
    return o;
}

// Joins parts from `from` up to but not including `to`, with dots between them. `to` is cut to the
// size, so from {a, b, c} the range 1 to 9 gives b.c, and an empty range gives an empty string.
std::string Simulator::joinParts(const std::vector<std::string>& parts, size_t from, size_t to) {
    to = std::min(to, parts.size());
    std::string text;
    for (size_t i = from; i < to; ++i) text += (i == from ? "" : ".") + parts[i];
    return text;
}

// The order of the tests settles what a name means. A fixed word or an added query hides a
// component type of the same name, which can then be reached only through an object, as in
// @Path.Type.
std::string Simulator::query(const std::string& text, const Word* argument, Json& out) {
    if (text == "scene") return out = engine_.sceneName(), "";
    if (text == "timescale") return out = engine_.time().timeScale(), "";
    if (text == "time") return out = engine_.time().time(), "";
    if (text == "opened") return out = platform_.openedUrls.empty() ? "" : platform_.openedUrls.back(), "";
    if (text == "vibrations") return out = platform_.vibrations, "";
    if (text == "log") {
        // The text to look for comes as a word of its own, since it may hold dots and brackets
        // that the path splitter would break up. No other query here uses `argument`.
        if (!argument) return "log needs the text to count, as in: log \"Level\"";
        return out = engine_.log().countContaining(argument->text), "";
    }
    const std::vector<std::string> parts = splitPath(text);
    if (parts.empty()) return "an empty query";
    if (auto q = queries_.find(parts[0]); q != queries_.end())
        return q->second(*this, std::vector<std::string>(parts.begin() + 1, parts.end()), out);
    if (parts[0] == "state" && parts.size() == 2) {
        // The hook may be unset, in which case each field is reported as unknown.
        const std::optional<std::string> v = readState ? readState(parts[1]) : std::nullopt;
        if (!v) return fmt::format("GameConstants has no field \"{}\"", parts[1]);
        out = parseValue(Word{*v, false});
        if (out.is_number() || out.is_boolean()) return {};
        out = *v;  // a text field keeps its text even if it looks like a number
        return {};
    }
    if (parts[0] == "prefs" && parts.size() >= 3) {
        if (!engine_.hasPrefs()) return "this run has no preference store";
        PreferenceStore& p = engine_.prefs();
        // The key is cut from the original text, so dots and brackets in it survive. The search
        // starts at 6, just after "prefs.", and finds the dot behind the kind:
        // prefs.int.best.score gives best.score.
        const std::string key = text.substr(text.find('.', 6) + 1);
        if (parts[1] == "int") return out = p.getInt(key, 0), "";
        if (parts[1] == "float") return out = p.getFloat(key, 0), "";
        if (parts[1] == "string") return out = p.getString(key, ""), "";
        if (parts[1] == "has") return out = p.hasKey(key), "";
        return fmt::format("prefs.{} is not a query: use int, float, string or has", parts[1]);
    }

    // A chain that starts at a component or an object.
    Cursor cur;
    size_t next = 1;
    // A leading @ marks an object path; without it the first part names a component, as
    // findComponent reads it. splitPath drops empty parts, so there is a first character to look
    // at.
    if (parts[0][0] == '@') {
        cur.object = engine_.findByPath(parts[0].substr(1));
        if (!cur.object) return fmt::format("no object at \"{}\"", parts[0].substr(1));
    } else {
        std::string error;
        cur.component = findComponent(parts[0], error);
        if (!cur.component) return error;
        cur.object = &cur.component->gameObject();
    }
    // Each turn moves the cursor on: to another object or component, to a list that waits for its
    // index, or to a value. After a value only an index into an array can follow.
    for (; next < parts.size(); ++next) {
        const std::string& part = parts[next];
        size_t index = 0;
        if (isIndex(part, index)) {
            if (cur.refList) {
                if (index >= cur.refList->size(*cur.component))
                    return fmt::format("{}[{}] is past the end ({} elements)", cur.refList->name, index,
                                       cur.refList->size(*cur.component));
                cur = atTarget(cur.refList->getRef(*cur.component, index));
                // An empty slot in a list is an error even at the end of the chain, while a single
                // empty reference there reads as null further down.
                if (!cur.object) return fmt::format("{} is empty at that index", part);
                continue;
            }
            if (cur.isValue && cur.value.is_array()) {
                if (index >= cur.value.size()) return fmt::format("{} is past the end", part);
                // Copied out first, because the element is part of the very value that the next
                // line overwrites.
                Json v = cur.value[index];
                cur.value = v;
                continue;
            }
            return fmt::format("\"{}\" is not a list", part);
        }
        if (cur.isValue) return fmt::format("cannot take \"{}\" of a value", part);
        if (!cur.object) return fmt::format("\"{}\": the reference before it is empty", part);
        // A field of the current component.
        if (cur.component) {
            // The component's declared fields come before the properties of its object, so a field
            // called name hides the object's own name.
            if (const FieldInfo* f = cur.component->typeInfo().field(part)) {
                if (f->isReference() && f->list) {
                    cur.refList = f;
                    continue;
                }
                if (f->isReference()) {
                    RefTarget t = f->getRef(*cur.component, 0);
                    if (!t.object) {
                        // At the end of the chain an empty reference is an answer, null, which a
                        // script can expect. With more parts to come there is nothing to go on
                        // from, so that is an error.
                        if (next + 1 == parts.size()) return out = nullptr, "";
                        return fmt::format("{}.{} is empty", cur.component->className(), part);
                    }
                    cur = atTarget(t);
                    continue;
                }
                cur.value = f->get(*cur.component);
                cur.isValue = true;
                continue;
            }
            if (part == "enabled") {
                cur.value = cur.component->enabled();
                cur.isValue = true;
                continue;
            }
        }
        GameObject& o = *cur.object;
        const auto value = [&](Json v) {
            cur.value = std::move(v);
            cur.isValue = true;
        };
        // Words that belong to a certain component match only if the object has it. Otherwise the
        // part falls through the chain, is tried as a type name, and ends in the message at the
        // bottom.
        if (part == "active") value(o.activeInHierarchy());
        else if (part == "activeSelf") value(o.activeSelf());
        else if (part == "name") value(o.name());
        else if (part == "tag") value(o.tag());
        else if (part == "position") value(position(o.transform().position()));
        else if (part == "localPosition") value(position(o.transform().localPosition()));
        else if (part == "rotation") value(position(o.transform().eulerAngles()));
        else if (part == "childCount") value(o.transform().children().size());
        else if (part == "text" && o.getComponent<Text>()) value(o.getComponent<Text>()->text);
        else if (part == "color" && o.getComponent<Image>()) value(detail::toJson(o.getComponent<Image>()->color));
        else if (part == "fillAmount" && o.getComponent<Image>()) value(o.getComponent<Image>()->fillAmount);
        else if (part == "materials" && o.getComponent<MeshRenderer>()) {
            // Built as an array so that an index can follow, as in materials[0].
            Json list = Json::array();
            for (const std::string& m : o.getComponent<MeshRenderer>()->materials) list.push_back(m);
            value(list);
        } else if (part == "playing" && o.getComponent<AudioSource>()) value(o.getComponent<AudioSource>()->isPlaying());
        else if (part == "emitting" && o.getComponent<ParticleSystem>()) value(o.getComponent<ParticleSystem>()->isPlaying());
        else if (part == "anim") {
            Animator* a = o.getComponent<Animator>();
            if (!a) return fmt::format("\"{}\" has no Animator", o.path());
            if (next + 1 >= parts.size()) return "anim needs a parameter name: anim.NAME";
            // anim.open uses up two parts in one turn, hence the ++next. The check above makes
            // sure that there is a second one.
            value(a->getBool(parts[++next]));
        } else if (const TypeInfo* type = engine_.types().find(part)) {
            // A type name moves the cursor to another component of the same object. `object` stays
            // as it is, so the chain can go on with that component's fields.
            Component* c = o.getComponent(*type);
            if (!c) return fmt::format("\"{}\" has no {}", o.path(), part);
            cur.component = c;
        } else {
            return fmt::format("\"{}\" is not a field or property here", part);
        }
    }
    // A list of references has no single value to give, so the chain must pick an element.
    if (cur.refList) return fmt::format("{} is a list: add [i]", cur.refList->name);
    // A chain that ends at an object or component gives the path of the object, so expect can
    // check where a reference points.
    if (cur.isValue) out = cur.value;
    else out = cur.object ? cur.object->path() : "null";
    return {};
}

Totals Simulator::run(const ParsedScript& script) {
    Totals totals;
    // Lines that did not parse count as failures, but the commands that did parse are still run.
    for (const std::string& e : script.errors) {
        out_ << e << "\n";
        ++totals.failed;
    }
    for (const Command& cmd : script.commands) {
        const std::string error = execute(cmd, totals);
        if (!error.empty()) {
            out_ << fmt::format("{}:{}: {}\n", cmd.file, cmd.line, error);
            ++totals.failed;
        }
    }
    return totals;
}

std::string Simulator::expect(const Command& cmd, Totals& totals) {
    if (cmd.argc() < 2) return "expect needs a query and a value";
    // `at` is the argument that should hold the expected value. In `expect log "Level" 3` the text
    // moves it to 2, and the value is then words[3]; a `~` moves it on by one more.
    size_t at = 1;
    const Word* argument = nullptr;
    if (cmd.arg(0) == "log") {
        argument = &cmd.words[2];
        at = 2;
    }
    bool approx = false;
    if (cmd.argc() > at && cmd.arg(at) == "~") {
        approx = true;
        ++at;
    }
    // Exactly one word has to be left, so a value with spaces needs quotes.
    if (cmd.argc() != at + 1) return "expect takes: QUERY [~] VALUE";
    Json got;
    const std::string error = query(cmd.arg(0), argument, got);
    if (!error.empty()) return fmt::format("expect {}: {}", cmd.arg(0), error);
    const Json want = parseValue(cmd.words[at + 1]);
    bool same;
    // Two numbers get a margin even without `~`, which also lets the integer 3 match 3.0. It is
    // narrow: a float 0.1 widened to double is about 1.5e-9 off, more than the 1e-9 allowed, and
    // needs `~`.
    if (approx || (got.is_number() && want.is_number())) {
        const double tolerance = approx ? kTolerance : 1e-9;
        // Arrays of the same length, such as positions, are compared element by element, but only
        // with `~`. Without it they go to the exact comparison at the end, and arrays of unequal
        // length do not match.
        if (got.is_array() && want.is_array() && got.size() == want.size()) {
            same = true;
            for (size_t i = 0; i < got.size(); ++i)
                same = same && got[i].is_number() && want[i].is_number() &&
                       std::abs(got[i].get<double>() - want[i].get<double>()) <= tolerance;
        } else {
            same = got.is_number() && want.is_number() && std::abs(got.get<double>() - want.get<double>()) <= tolerance;
        }
    } else if (got.is_string() && !want.is_string()) {
        // The value looked like a number, a boolean, null or a list, but the query gave text, so
        // the word is compared as it was written: the text 007 matches 007, although that parses
        // as 7.
        same = got.get<std::string>() == cmd.words[at + 1].text;
    } else {
        same = got == want;
    }
    if (!same) {
        std::string shown = cmd.arg(0);
        if (argument) shown += " \"" + argument->text + "\"";
        return fmt::format("expect {}: got {}, expected {}{}", shown, describe(got), approx ? "~ " : "", describe(want));
    }
    ++totals.passed;
    return {};
}

std::string Simulator::set(const Command& cmd) {
    if (cmd.argc() != 2) return "set takes: TARGET.FIELD VALUE";
    const std::string& lhs = cmd.arg(0);
    // The last dot divides target and field. Unlike query, this does not follow references: the
    // target has to be an object or a component.
    const size_t dot = lhs.rfind('.');
    if (dot == std::string::npos) return "set takes: TARGET.FIELD VALUE";
    const std::string targetText = lhs.substr(0, dot);
    const std::string fieldName = lhs.substr(dot + 1);
    const Word& valueWord = cmd.words[2];
    if (targetText[0] == '@') {
        GameObject* o = engine_.findByPath(targetText.substr(1));
        if (!o) return fmt::format("no object at \"{}\"", targetText.substr(1));
        const Json v = parseValue(valueWord);
        // `active` with anything but true or false drops to the message at the end of this block.
        if (fieldName == "active" && v.is_boolean()) return o->setActive(v.get<bool>()), "";
        if (fieldName == "position") {
            Vec3 p;
            // A value that cannot be read as a Vec3 returns here, before the object is moved.
            const std::string err = detail::fromJson(v, p);
            if (!err.empty()) return "position: " + err;
            o->transform().setPosition(p);
            return {};
        }
        return fmt::format("an object takes set .active or .position, not .{}", fieldName);
    }
    std::string error;
    Component* c = findComponent(targetText, error);
    if (!c) return error;
    if (fieldName == "enabled") {
        const Json v = parseValue(valueWord);
        if (!v.is_boolean()) return "enabled takes true or false";
        c->setEnabled(v.get<bool>());
        return {};
    }
    const FieldInfo* f = c->typeInfo().field(fieldName);
    if (!f) return fmt::format("{} has no field \"{}\"", c->className(), fieldName);
    if (f->isReference()) {
        if (f->list) return "set a list of references in the scene file";
        // Only the bare word clears the reference; "null" in quotes is looked up as an object
        // path.
        if (valueWord.text == "null" && !valueWord.quoted) {
            f->clear(*c);
            return {};
        }
        // Anything after the last colon is cut off to find the object. Without a colon rfind gives
        // npos, and substr then takes the whole text.
        const size_t colon = valueWord.text.rfind(':');
        GameObject* o = engine_.findByPath(valueWord.text.substr(0, colon));
        if (!o) return fmt::format("no object at \"{}\"", valueWord.text);
        RefTarget t{o, nullptr};
        if (f->kind == FieldKind::Component) {
            // Offers the object's components in turn and stops at the first one that setRef
            // accepts. The field decides which one fits, not the name written after the colon.
            for (const auto& comp : o->components())
                if (f->setRef(*c, -1, {o, comp.get()})) return {};
            return fmt::format("\"{}\" has no component for {}.{}", valueWord.text, c->className(), fieldName);
        }
        f->setRef(*c, -1, t);
        return {};
    }
    Json v = parseValue(valueWord);
    // A text field takes the word as written, so setting it to 10 or true stores that text and
    // does not hand over a number or boolean.
    if (f->kind == FieldKind::String && !v.is_string()) v = valueWord.text;
    const std::string err = f->set(*c, v);
    return err.empty() ? "" : fmt::format("{}.{}: {}", c->className(), fieldName, err);
}

std::string Simulator::execute(const Command& cmd, Totals& totals) {
    const std::string& name = cmd.name();
    // `v` is changed only when the argument is there and is a number.
    const auto number = [&](size_t i, double& v) -> bool {
        if (cmd.argc() <= i) return false;
        const Json j = parseValue(cmd.words[i + 1]);
        if (!j.is_number()) return false;
        v = j.get<double>();
        return true;
    };
    double v = 0;
    if (name == "load") {
        if (cmd.argc() != 1) return "load takes a scene name";
        // The log's length is noted so that, if loading fails, the last line serves as the error
        // only when the attempt itself added one. An older line would have nothing to do with the
        // load.
        const size_t before = engine_.log().lines().size();
        if (engine_.loadSceneNow(cmd.arg(0))) return {};
        const auto& lines = engine_.log().lines();
        return before < lines.size() ? lines.back().text : "the scene did not load";
    }
    if (name == "wait") {
        // The order matters here: number fills in `v`, and only then is its sign tested.
        if (cmd.argc() != 1 || !number(0, v) || v < 0) return "wait takes a number of seconds";
        runFor(v);
        return {};
    }
    if (name == "frames") {
        if (cmd.argc() != 1 || !number(0, v) || v < 0) return "frames takes a number of frames";
        // The cast drops a fraction, so `frames 2.7` runs two frames.
        runFrames(static_cast<int>(v));
        return {};
    }
    if (name == "step") {
        if (cmd.argc() != 1 || !number(0, v) || v < 0) return "step takes a number of seconds";
        // Runs a single frame of the given length, where `wait` splits the time into frames of
        // kFrameTime: `step 2` is one frame of two seconds.
        engine_.frame(v);
        return {};
    }
    if (name == "call") {
        if (cmd.argc() < 2 || cmd.argc() > 3) return "call takes: TARGET OPERATION [ARGUMENT]";
        std::string error;
        Component* c = findComponent(cmd.arg(0), error);
        if (!c) return error;
        // A missing argument is passed as an empty string, so the operation sees no difference
        // between that and "" in the script.
        if (!engine_.callOperation(*c, cmd.arg(1), cmd.argc() == 3 ? cmd.arg(2) : "", error)) return error;
        return {};
    }
    // Since press and release are separate words, a script can put a `wait` between them to hold
    // the button down.
    if (name == "click" || name == "press" || name == "release") {
        if (cmd.argc() != 1) return fmt::format("{} takes the path of a button", name);
        GameObject* o = engine_.findByPath(cmd.arg(0));
        if (!o) return fmt::format("no object at \"{}\"", cmd.arg(0));
        Button* b = o->getComponent<Button>();
        if (!b) return fmt::format("\"{}\" has no Button", cmd.arg(0));
        // A finger lets go wherever it is, even of a button hidden under it.
        if (name == "release") return engine_.guarded(b, "release", [b] { b->release(); }), "";
        if (!b->isActiveAndEnabled()) return fmt::format("the button \"{}\" is not shown", cmd.arg(0));
        if (name == "press") return engine_.guarded(b, "press", [b] { b->press(); }), "";
        engine_.guarded(b, "click", [b] { b->click(); });
        return {};
    }
    if (name == "set") return set(cmd);
    if (name == "state") {
        if (cmd.argc() != 2) return "state takes: FIELD VALUE";
        // An unset hook means that there is no game state to write. Otherwise the hook's own
        // string is the result, empty or a message.
        return writeState ? writeState(cmd.arg(0), cmd.arg(1)) : "this run has no game state";
    }
    if (name == "prefs") {
        if (!engine_.hasPrefs()) return "this run has no preference store";
        PreferenceStore& p = engine_.prefs();
        if (cmd.argc() == 1 && cmd.arg(0) == "save") return p.save(), "";
        if (cmd.argc() != 3) return "prefs takes: int|float|string KEY VALUE, or save";
        const std::string& kind = cmd.arg(0);
        if (kind == "string") return p.setString(cmd.arg(1), cmd.arg(2)), "";
        // The store holds any float, those no play makes included, so a script can try them.
        const std::string& text = cmd.arg(2);
        // parseValue leaves these three words as text, so the number check below would refuse
        // them. stof does know these spellings.
        if (kind == "float" && (text == "nan" || text == "inf" || text == "-inf"))
            return p.setFloat(cmd.arg(1), std::stof(text)), "";
        const Json j = parseValue(cmd.words[3]);
        if (!j.is_number()) return fmt::format("prefs {} takes a number", kind);
        // A number with a point or an exponent is not an integer, so `prefs int best 2.5` passes
        // both branches by and gets the usage message, as does an unknown kind.
        if (kind == "int" && j.is_number_integer()) {
            int value = 0;
            if (std::string error = detail::fromJson(j, value); !error.empty()) return "prefs int: " + error;
            return p.setInt(cmd.arg(1), value), "";
        }
        if (kind == "float") {
            float value = 0;
            if (std::string error = detail::fromJson(j, value); !error.empty()) return "prefs float: " + error;
            return p.setFloat(cmd.arg(1), value), "";
        }
        return "prefs takes: int|float|string KEY VALUE, or save";
    }
    if (name == "key") {
        if (cmd.argc() != 2) return "key takes: NAME down|up|tap";
        const std::string& how = cmd.arg(1);
        // No frame is run here, so a script follows this with `frames` or `wait` to give the game
        // a chance to respond.
        if (how == "down") engine_.input().queueKey(cmd.arg(0), true);
        else if (how == "up") engine_.input().queueKey(cmd.arg(0), false);
        else if (how == "tap") engine_.input().queueTap(cmd.arg(0));
        else return "key takes: NAME down|up|tap";
        return {};
    }
    if (name == "axis") {
        if (cmd.argc() != 2 || !number(1, v)) return "axis takes: NAME VALUE";
        engine_.input().setAxis(cmd.arg(0), static_cast<float>(v));
        return {};
    }
    if (name == "net") {
        if (cmd.argc() != 1 || (cmd.arg(0) != "on" && cmd.arg(0) != "off")) return "net takes on or off";
        platform_.online = cmd.arg(0) == "on";
        return {};
    }
    if (name == "quit") {
        engine_.quit();
        // Gives the engine one more frame after the request to quit. Once hasQuit is true, later
        // `wait` and `frames` commands run nothing.
        engine_.frame(kFrameTime);
        return {};
    }
    if (name == "expect") return expect(cmd, totals);
    if (name == "print") {
        if (cmd.argc() < 1) return "print takes a query";
        Json got;
        const std::string error = query(cmd.arg(0), cmd.argc() > 1 ? &cmd.words[2] : nullptr, got);
        // A failed query is printed in place of its value and returns no error, so it does not
        // count against the script.
        out_ << fmt::format("{}:{}: {} = {}\n", cmd.file, cmd.line, cmd.arg(0), error.empty() ? describe(got) : error);
        return {};
    }
    // Added commands are looked up last, so registering a built-in word does not replace it.
    if (auto it = commands_.find(name); it != commands_.end()) return it->second(*this, cmd);
    return fmt::format("unknown command \"{}\"", name);
}

}  // namespace rr::sim
