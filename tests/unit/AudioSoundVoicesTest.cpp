// The mixer's side of the audio sources: a sound starts when its source plays (again), follows
// its volume and mute, and stops every way a source can go quiet.

#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "platform/audio/SoundVoices.h"
#include "platform/components/AudioSource.h"

namespace rr::test {
namespace {

using audio::VoiceChange;

// Each follow() reports only what changed since the one before, so `voices` must live through the
// whole test and the number and order of the calls are part of what is tested.
class AudioSoundVoicesTest : public EngineTest {
protected:
    AudioSource& source(const std::string& name, const std::string& clip, GameObject* parent = nullptr) {
        auto* s = engine.createObject(name, parent)->addComponent<AudioSource>();
        s->clip = clip;
        return *s;
    }
    std::vector<VoiceChange> follow() { return voices.follow(engine); }

    audio::SoundVoices voices;
};

// A start carries the voice number, clip, loop flag, volume and object name. Two plays between two
// calls make one start, with no stop ahead of it.
TEST_F(AudioSoundVoicesTest, PlayingStartsTheClipAndPlayingAgainStartsItOver) {
    AudioSource& siren = source("Siren", "siren");
    siren.loop = true;
    siren.volume = 0.5f;
    EXPECT_TRUE(follow().empty()) << "not playing yet";
    siren.play();
    EXPECT_EQ(follow(), (std::vector{VoiceChange::start(0, "siren", true, 0.5f, "Siren")}));
    run();
    EXPECT_TRUE(follow().empty()) << "a sound that plays on is left alone";
    siren.play();
    siren.play();
    EXPECT_EQ(follow(), (std::vector{VoiceChange::start(0, "siren", true, 0.5f, "Siren")}))
        << "once per frame";
}

TEST_F(AudioSoundVoicesTest, VolumeAndMuteFollowWithoutARestart) {
    AudioSource& music = source("Music", "menu_theme");
    music.play();
    // Takes the start out of the way, so that the calls below return volume changes alone.
    follow();
    music.volume = 0.3f;
    EXPECT_EQ(follow(), (std::vector{VoiceChange::setVolume(0, 0.3f)}));
    music.mute = true;
    EXPECT_EQ(follow(), (std::vector{VoiceChange::setVolume(0, 0)}));
    music.mute = false;
    EXPECT_EQ(follow(), (std::vector{VoiceChange::setVolume(0, 0.3f)})) << "unmuted, it goes on where it was";
    // Volumes above 1 are cut to 1 before they reach the mixer.
    music.volume = 4;
    EXPECT_EQ(follow(), (std::vector{VoiceChange::setVolume(0, 1)}));
}

// The source's volume is multiplied by the player's volume for its kind: 0.8 * 0.5 = 0.4 for the
// music, 1 * 0.25 = 0.25 for the siren, which is an effect because its music flag is not set.
TEST_F(AudioSoundVoicesTest, ThePlayersMusicAndEffectsVolumesScaleTheirOwnSourcesOnly) {
    AudioSource& music = source("Music", "menu_theme");
    music.music = true;
    music.volume = 0.8f;
    AudioSource& siren = source("Siren", "siren");
    engine.audioMix() = {0.5f, 0.25f};
    music.play();
    siren.play();
    EXPECT_EQ(follow(), (std::vector{VoiceChange::start(0, "menu_theme", false, 0.4f, "Music"),
                                     VoiceChange::start(1, "siren", false, 0.25f, "Siren")}));
    engine.audioMix().effects = 0;
    EXPECT_EQ(follow(), (std::vector{VoiceChange::setVolume(1, 0)})) << "the music plays on as it was";
}

// Muting does not hold the start back: the voice runs at volume 0, so unmuting later needs only a
// volume change.
TEST_F(AudioSoundVoicesTest, MutedFromTheStartStartsSilent) {
    AudioSource& music = source("Music", "menu_theme");
    music.mute = true;
    music.play();
    EXPECT_EQ(follow(), (std::vector{VoiceChange::start(0, "menu_theme", false, 0, "Music")}));
}

// However a source goes quiet, the result must be one stop for its voice and then nothing more.
TEST_F(AudioSoundVoicesTest, EveryWayOfGoingQuietStopsTheSound) {
    struct Way {
        const char* name;
        std::function<void(AudioSource&, GameObject& parent)> quieten;
    };
    const Way ways[] = {
        {"stopped", [](AudioSource& s, GameObject&) { s.stop(); }},
        {"hidden", [](AudioSource& s, GameObject&) { s.gameObject().setActive(false); }},
        {"parent hidden", [](AudioSource&, GameObject& parent) { parent.setActive(false); }},
        {"disabled", [](AudioSource& s, GameObject&) { s.setEnabled(false); }},
        {"destroyed", [this](AudioSource& s, GameObject&) { engine.destroy(&s.gameObject()); }},
        {"clip taken away", [](AudioSource& s, GameObject&) { s.clip.clear(); }},
        {"scene unloaded", [this](AudioSource&, GameObject&) { load("Other"); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A fresh follower for each way, so the voice number is 0 every time and nothing carries
        // over from the way before.
        audio::SoundVoices own;
        // Held by Ref because unloading the scene can take the parent with it; it is tested before
        // the clean-up below destroys it.
        const Ref<GameObject> parent(engine.createObject("Sounds"));
        AudioSource& crackle = source("Crackle", "fire_crackle", parent.get());
        crackle.play();
        ASSERT_EQ(own.follow(engine).size(), 1u);
        // After this call `crackle` may refer to a destroyed component, so it must not be touched
        // again.
        way.quieten(crackle, *parent);
        run();
        EXPECT_EQ(own.follow(engine), (std::vector{VoiceChange::stop(0)}));
        EXPECT_TRUE(own.follow(engine).empty());
        if (parent) engine.destroy(parent.get());
        run();
    }
}

// Set up while hidden, so that playOnAwake and the clip are in place when the object is first
// shown. Each later showing gives a full start, not a volume change or a resume.
TEST_F(AudioSoundVoicesTest, ShownAgainAPlayOnAwakeSourceStartsOver) {
    GameObject* water = engine.createObject("Jet");
    water->setActive(false);
    auto* hiss = water->addComponent<AudioSource>();
    hiss->clip = "water";
    hiss->loop = true;
    hiss->playOnAwake = true;
    EXPECT_TRUE(follow().empty()) << "hidden, it is silent";
    water->setActive(true);
    EXPECT_EQ(follow(), (std::vector{VoiceChange::start(0, "water", true, 1, "Jet")}));
    water->setActive(false);
    EXPECT_EQ(follow(), (std::vector{VoiceChange::stop(0)}));
    water->setActive(true);
    EXPECT_EQ(follow(), (std::vector{VoiceChange::start(0, "water", true, 1, "Jet")}));
}

// A new sound takes the lowest free voice number, and a sounding source keeps its own.
TEST_F(AudioSoundVoicesTest, EachSoundingSourceHasItsOwnVoice) {
    AudioSource& click = source("Click", "click");
    AudioSource& applause = source("Applause", "applause");
    AudioSource& siren = source("Siren", "siren");
    click.play();
    applause.play();
    EXPECT_EQ(follow(), (std::vector{VoiceChange::start(0, "click", false, 1, "Click"),
                                     VoiceChange::start(1, "applause", false, 1, "Applause")}));
    click.stop();
    siren.play();
    // The stop comes before the start that reuses voice 0; in the other order, a mixer applying
    // the list would silence the siren it had just begun.
    EXPECT_EQ(follow(),
              (std::vector{VoiceChange::stop(0), VoiceChange::start(0, "siren", false, 1, "Siren")}))
        << "a quiet source's voice is free again";
    click.play();
    // Voice 0 now belongs to the siren and 1 still to the applause, so the click gets 2. Four
    // starts have needed only three voices.
    EXPECT_EQ(follow(), (std::vector{VoiceChange::start(2, "click", false, 1, "Click")}));
    EXPECT_EQ(voices.voiceCount(), 3);
}

}  // namespace
}  // namespace rr::test
