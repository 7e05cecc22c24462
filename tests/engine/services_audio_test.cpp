/*
 * Checks eng::Audio by what it tells its device and what it writes to the trace. The fixture puts
 * short sound files in a folder, makes that folder the search path and installs a device that
 * plays nothing but adds a line per call to a list. A test drives the audio object, then compares
 * that list and the sink's events with the lines it expects. The audio object is a singleton that
 * outlives each test, so the device must be taken out before the list it writes to goes away.
 * Length limits and music that arrives late run as tables on the same fixture.
 */
#include <cmath>
#include <fstream>

#include "tests/engine/media_fixture.h"
#include "tests/engine/media_sounds.h"

namespace {

using enginetest::EngineTest;

// Writes through a pointer it does not own, so the list must outlive the device. Paths are cut to
// the file name, which keeps the test folder out of the expected lines.
struct FakeDevice : eng::AudioDevice {
    std::vector<std::string>* calls;
    explicit FakeDevice(std::vector<std::string>* c) : calls(c) {}
    // The three floats are not recorded, so no test here checks them.
    void playEffect(int id, const std::string& path, bool loop, float, float, float) override {
        calls->push_back("play " + std::to_string(id) + " " +
                         std::filesystem::path(path).filename().string() + (loop ? " loop" : ""));
    }
    void stopEffect(int id) override { calls->push_back("stop " + std::to_string(id)); }
    void stopAllEffects() override { calls->push_back("stop all"); }
    // Answers no for any handle, yet the loop tests still expect started loops to be listed: that
    // list must come from the audio object's own records, not from asking the device.
    bool isEffectPlaying(int) override { return false; }
    void playMusic(const std::string& path, bool loop) override {
        calls->push_back("music " + std::filesystem::path(path).filename().string() + (loop ? " loop" : ""));
    }
    void pauseMusic() override { calls->push_back("pause"); }
    void resumeMusic() override { calls->push_back("resume"); }
    // std::to_string prints six decimals, so muting is recorded as "volume 0.000000", the text the
    // arrival table compares with.
    void setMusicVolume(float v) override { calls->push_back("volume " + std::to_string(v)); }
};

// Plays the part of a game screen: the class name given here is what a loop started under it must
// report as its scene.
class NamedLayer : public eng::Layer {
public:
    static NamedLayer* create(std::string name) {
        auto* layer = new NamedLayer();
        layer->autorelease();
        layer->name_ = std::move(name);
        return layer;
    }
    std::string className() const override { return name_; }

private:
    std::string name_;
};

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Assets::instance().setSearchPath({folder.string()});
        // Half a second comes out as seven frames of 0.072 s, 0.504 s in all.
        for (const char* f : {"tap.mp3", "tyre.mp3", "eat.mp3", "music.mp3"}) {
            std::ofstream(folder / f, std::ios::binary) << enginetest::mp3Lasting(0.5);
        }
        audio.setDevice(std::make_unique<FakeDevice>(&calls));
        // Drops whatever the device was told while being installed, so that whole-list comparisons
        // see just the test's own calls.
        calls.clear();
    }
    void TearDown() override {
        // The device holds a pointer to calls, a member of this fixture. Left installed, it would
        // write to a destroyed list the next time the singleton was used.
        audio.setDevice(nullptr);
        EngineTest::TearDown();
    }
    void runScreen(const std::string& name) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(NamedLayer::create(name));
        eng::Director::instance().runWithScene(scene);
        frames(1);  // a later scene takes over at the next frame
    }

    eng::Audio& audio = eng::Audio::instance();
    std::vector<std::string> calls;
};

// A handle is used up even when nothing can be played, and the trace still gets its line. Hence
// the device hears of 1 and 4, while 2 and 3 went to the absent file.
TEST_F(AudioTest, HandlesCountFromOneAlsoForMissingFiles) {
    EXPECT_EQ(audio.playEffect("tap.mp3"), 1);
    EXPECT_EQ(audio.playEffect("absent.mp3"), 2);
    EXPECT_EQ(audio.playEffect("absent.mp3", true), 3);
    EXPECT_EQ(audio.playEffect("tyre.mp3", true), 4);
    // Only playable files reach the device; the missing one is reported once.
    EXPECT_EQ(calls, (std::vector<std::string>{"play 1 tap.mp3", "play 4 tyre.mp3 loop"}));
    EXPECT_EQ(sink.count("missing absent.mp3"), 1);
    EXPECT_EQ(sink.count("sfx absent.mp3 loop=0 id=2"), 1);
    EXPECT_EQ(sink.count("sfx absent.mp3 loop=1 id=3"), 1);
}

TEST_F(AudioTest, HandlesStartAgainAfterReset) {
    audio.playEffect("tap.mp3");
    audio.playEffect("tap.mp3");
    audio.reset();
    // Without the reset this would be handle 3.
    EXPECT_EQ(audio.playEffect("tap.mp3"), 1);
}

TEST_F(AudioTest, StopReachesTheDeviceOnlyForHandedOutHandles) {
    const int id = audio.playEffect("tap.mp3");
    calls.clear();
    // Covers both sides of the valid range: 0 and -1 lie below the first handle, id + 1 is the
    // next one and not yet given out.
    for (int unknown : {0, -1, id + 1, 1000}) audio.stopEffect(unknown);
    EXPECT_TRUE(calls.empty());
    audio.stopEffect(id);
    EXPECT_EQ(calls, std::vector<std::string>{"stop 1"});
    EXPECT_EQ(sink.count("sfx_stop 1"), 1);
}

// A loop keeps the screen it was started on, so the change of screen neither ends nor relabels the
// eating sound. The loop of the absent file is listed too: it has a handle and counts as playing
// until stopped, although the device never heard of it.
TEST_F(AudioTest, LoopsAreKeptWithTheirScreenUntilStopped) {
    runScreen("W4_CountingView");
    const int eating = audio.playEffect("eat.mp3", true);
    audio.playEffect("tap.mp3");  // a once-effect is never a loop
    runScreen("W4_ShapeView");
    const int tyre = audio.playEffect("tyre.mp3", true);
    const int missing = audio.playEffect("absent.mp3", true);

    // Reduces each loop to its handle and screen, which vectors can compare directly; the order
    // checked is the order of starting.
    auto ids = [&] {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& loop : audio.playingLoops()) out.emplace_back(loop.id, loop.scene);
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<std::pair<int, std::string>>{
                         {eating, "W4_CountingView"}, {tyre, "W4_ShapeView"}, {missing, "W4_ShapeView"}}));
    audio.stopEffect(tyre);
    audio.stopEffect(tyre);  // a second stop changes nothing
    EXPECT_EQ(ids(), (std::vector<std::pair<int, std::string>>{{eating, "W4_CountingView"},
                                                               {missing, "W4_ShapeView"}}));
    audio.stopAllEffects();
    EXPECT_TRUE(audio.playingLoops().empty());
    EXPECT_EQ(calls.back(), "stop all");
    EXPECT_EQ(sink.events.back(), "sfx_stop_all");
}

// No screen is run first, so the loop must still be recorded, with an empty scene name.
TEST_F(AudioTest, LoopWithoutARunningSceneHasNoScreen) {
    audio.playEffect("eat.mp3", true);
    ASSERT_EQ(audio.playingLoops().size(), 1u);
    EXPECT_EQ(audio.playingLoops()[0].scene, "");
    EXPECT_EQ(audio.playingLoops()[0].file, "eat.mp3");
}

// Six requests beyond the two plays would be too many for the device: the stray resumes and the
// second pause must leave no line. Leaving out the second argument of playMusic means looping, as
// the recorded lines show.
TEST_F(AudioTest, MusicPlaysPausesAndResumesOnlyWhenPaused) {
    audio.resumeMusic();  // nothing paused: nothing happens
    audio.playMusic("music.mp3");
    audio.playMusic("music.mp3");  // restarts
    audio.resumeMusic();           // playing, not paused
    audio.pauseMusic();
    EXPECT_TRUE(audio.isMusicPaused());
    audio.pauseMusic();            // already paused
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPaused());
    EXPECT_EQ(calls, (std::vector<std::string>{"music music.mp3 loop", "music music.mp3 loop",
                                               "pause", "resume"}));
    EXPECT_EQ(audio.musicFile(), "music.mp3");
}

// A new start must clear the paused state; otherwise the later resume would reach a device that is
// already playing.
TEST_F(AudioTest, PlayingMusicAgainEndsAPause) {
    audio.playMusic("music.mp3");
    audio.pauseMusic();
    audio.playMusic("music.mp3");
    EXPECT_FALSE(audio.isMusicPaused());
    calls.clear();
    audio.resumeMusic();
    EXPECT_TRUE(calls.empty());
}

TEST_F(AudioTest, VolumeIsKeptBetweenZeroAndOne) {
    struct Case { float given, kept; };
    // NaN needs its own row: it compares false with both bounds, so a plain clamp would hand it on
    // unchanged. The device must be given the kept value, not the one passed in.
    constexpr Case kCases[] = {{0.3f, 0.3f}, {0, 0}, {1, 1}, {-0.5f, 0}, {2, 1}, {NAN, 0}};
    for (const Case c : kCases) {
        audio.setMusicVolume(c.given);
        EXPECT_FLOAT_EQ(audio.musicVolume(), c.kept) << c.given;
        EXPECT_EQ(calls.back(), "volume " + std::to_string(c.kept));
    }
}

TEST_F(AudioTest, EveryCallIsTraced) {
    audio.playMusic("music.mp3", true);
    audio.setMusicVolume(0.3f);
    audio.pauseMusic();
    audio.resumeMusic();
    const int id = audio.playEffect("tap.mp3");
    audio.stopEffect(id);
    audio.stopAllEffects();
    EXPECT_EQ(sink.events, (std::vector<std::string>{
                               "music play music.mp3 loop=1 volume=1.000000",
                               "music volume music.mp3 loop=1 volume=0.300000",
                               "music pause music.mp3 loop=1 volume=0.300000",
                               "music resume music.mp3 loop=1 volume=0.300000",
                               "sfx tap.mp3 loop=0 id=1", "sfx_stop 1", "sfx_stop_all"}));
}

// Handles, the paused state and the list of loops are kept by the audio object itself, so they
// must work with nobody to play the sound.
TEST_F(AudioTest, WorksSilentlyWithoutADevice) {
    audio.setDevice(nullptr);
    EXPECT_EQ(audio.playEffect("tyre.mp3", true), 1);
    audio.playMusic("music.mp3");
    audio.pauseMusic();
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_EQ(audio.playingLoops().size(), 1u);
}

// Sounds beyond what the game takes are refused like missing ones, before
// the device sees them, and reported once however often they are asked for.
struct LengthCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    std::string bytes;
    bool music;
    // True if each of the three requests should reach the device, false if none should.
    bool plays;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failure would dump the raw bytes of the struct.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class AudioLengthTest : public AudioTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(AudioLengthTest, OnlySoundsWithinTheLimitsReachTheDevice) {
    const LengthCase& c = GetParam();
    std::ofstream(folder / "sound.mp3", std::ios::binary) << c.bytes;
    // The cast discards the handle: both branches of the conditional must be void.
    for (int i = 0; i < 3; ++i) c.music ? audio.playMusic("sound.mp3") : static_cast<void>(audio.playEffect("sound.mp3"));
    EXPECT_EQ(calls.size(), c.plays ? 3u : 0u);
    EXPECT_EQ(sink.count("missing sound.mp3"), c.plays ? 0 : 1);
}

// The bytes are stored as sound.mp3 whatever they are, so a WAV has to be recognised by its
// content. mp3Lasting is exact to half a frame, 0.036 s, so a margin of one second is enough to
// land on the intended side of a limit. Nine minutes pass as music although an effect is refused
// at 61 seconds.
INSTANTIATE_TEST_SUITE_P(
    Sounds, AudioLengthTest,
    ::testing::Values(
        LengthCase{"EffectJustUnderAMinute", enginetest::mp3Lasting(eng::kMaxEffectSeconds - 1), false, true},
        LengthCase{"EffectOverAMinute", enginetest::mp3Lasting(eng::kMaxEffectSeconds + 1), false, false},
        LengthCase{"MusicOfNineMinutes", enginetest::mp3Lasting(9 * 60), true, true},
        LengthCase{"MusicOverTenMinutes", enginetest::mp3Lasting(eng::kMaxMusicSeconds + 5), true, false},
        LengthCase{"WavEffectOfThirtySeconds", enginetest::wavLasting(30), false, true},
        LengthCase{"WavEffectOverAMinute", enginetest::wavLasting(61), false, false},
        LengthCase{"NotASoundAtAll", "sound", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, AFilePastTheSizeLimitIsNotReadAtAll) {
    std::ofstream(folder / "huge.mp3", std::ios::binary) << enginetest::mp3Lasting(1);
    // The front of the file is a valid sound of about one second, so its length alone would let it
    // play; one byte over the size limit must be what refuses it.
    std::filesystem::resize_file(folder / "huge.mp3", eng::kMaxSoundBytes + 1);  // a hole past the frame
    audio.playEffect("huge.mp3");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(sink.count("missing huge.mp3"), 1);
}

// Music whose file is still on its way (a page whose pack comes over a
// network): nothing is said missing, and it starts when the file comes,
// unless other music was asked for meanwhile; paused then, it starts on
// resume; muted, it starts muted. Each step is one word:
//   late: play late.mp3    other: play music.mp3    pause, resume, mute
//   here: late.mp3 comes   gone: late.mp3 will never come
//   arrived: the host says more files came
struct ArrivalCase {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::string> device;  // what the device was told, in order
    bool reported;                    // late.mp3 told missing
};

void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

// Runs a row of words against the audio object, with late.mp3 announced as coming but absent from
// the folder at the start.
class MusicArrivalTest : public AudioTest, public ::testing::WithParamInterface<ArrivalCase> {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        coming_ = (folder / "late.mp3").string();
        // The check reads coming_ afresh on each call, so clearing that string later changes the
        // answer without installing a new check.
        eng::Assets::instance().setComingCheck([this](const std::string& path) { return path == coming_; });
    }
    void step(const std::string& word) {
        if (word == "late") {
            audio.playMusic("late.mp3");
        } else if (word == "other") {
            audio.playMusic("music.mp3");
        } else if (word == "pause") {
            audio.pauseMusic();
        } else if (word == "resume") {
            audio.resumeMusic();
        } else if (word == "mute") {
            audio.setMusicVolume(0);
        } else if (word == "arrived") {
            audio.filesArrived();
        } else if (word == "here") {
            // Writing the file starts nothing by itself; the waiting music is looked at again when
            // the arrived step calls filesArrived.
            std::ofstream(folder / "late.mp3", std::ios::binary) << enginetest::mp3Lasting(0.5);
            coming_.clear();
        } else if (word == "gone") {
            coming_.clear();
        } else {
            // A mistyped word in the table fails the test instead of being skipped unnoticed.
            ADD_FAILURE() << "no step called " << word;
        }
    }

private:
    std::string coming_;  // the full path of the file on its way, if any
};

// Take the row late, pause, here, arrived, resume. The pause is passed on although nothing plays
// yet, the arrival starts nothing because of it, and the resume then gives "music late.mp3 loop".
// There is no "resume" line, since the music starts rather than continues.
TEST_P(MusicArrivalTest, MusicWaitsForItsFileAndStartsWhenItComes) {
    const ArrivalCase& c = GetParam();
    for (const std::string& word : c.steps) step(word);
    EXPECT_EQ(calls, c.device);
    EXPECT_EQ(sink.count("missing late.mp3"), c.reported ? 1 : 0);
}

// Rows with arrived twice check that a request is settled once: after the music has started, or
// has been reported missing, a further arrival finds nothing waiting.
INSTANTIATE_TEST_SUITE_P(
    Music, MusicArrivalTest,
    ::testing::Values(
        ArrivalCase{"StartsWhenItsFileComes", {"late", "arrived", "here", "arrived"}, {"music late.mp3 loop"}, false},
        ArrivalCase{"WaitsForTheHostToSayFilesCame", {"late", "here"}, {}, false},
        ArrivalCase{"StartsOnceOnly", {"late", "here", "arrived", "arrived"}, {"music late.mp3 loop"}, false},
        ArrivalCase{"OtherMusicAskedForMeanwhileKeepsPlaying",
                    {"late", "other", "here", "arrived"}, {"music music.mp3 loop"}, false},
        ArrivalCase{"PausedWhenItComesStartsOnResume",
                    {"late", "pause", "here", "arrived", "resume"}, {"pause", "music late.mp3 loop"}, false},
        ArrivalCase{"ResumedBeforeItComesStillWaits",
                    {"late", "pause", "resume", "here", "arrived"}, {"pause", "music late.mp3 loop"}, false},
        ArrivalCase{"MutedStartsMuted", {"mute", "late", "here", "arrived"}, {"volume 0.000000", "music late.mp3 loop"},
                    false},
        ArrivalCase{"NeverComingIsToldMissingOnce", {"late", "gone", "arrived", "arrived"}, {}, true},
        ArrivalCase{"AskedForAgainWhileComingIsNotTold", {"late", "late", "here", "arrived"}, {"music late.mp3 loop"},
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, ResetForgetsMusicWaitingForItsFile) {
    const std::string late = (folder / "late.mp3").string();
    eng::Assets::instance().setComingCheck([&late](const std::string& path) { return path == late; });
    audio.playMusic("late.mp3");
    EXPECT_TRUE(audio.isMusicAwaitingFile());
    audio.reset();
    EXPECT_FALSE(audio.isMusicAwaitingFile());
    std::ofstream(late, std::ios::binary) << enginetest::mp3Lasting(0.5);
    // Leaves out anything reset told the device, so the empty list below speaks for filesArrived
    // alone.
    calls.clear();
    audio.filesArrived();
    EXPECT_TRUE(calls.empty());
}

TEST(SoundLength, FramesAfterBytesThatAreNoFrameStillCount) {
    const std::string first = enginetest::mp3Lasting(1), rest = enginetest::mp3Lasting(100);
    // The first 11 bytes of rest are its ID3 tag; cutting them leaves bare frames behind the junk.
    // That gives 14 frames, then 1389 more, 101.016 s together. A reader that gave up at the junk
    // would find about one second and let an overlong file pass the limits.
    const std::string gap = first + "not a frame" + rest.substr(11);
    const auto seconds = eng::soundSecondsFromFile(reinterpret_cast<const unsigned char*>(gap.data()), gap.size());
    ASSERT_TRUE(seconds.has_value());
    EXPECT_NEAR(*seconds, 101, 2 * enginetest::kMp3FrameSeconds);
}

}  // namespace
