// The mixer as the engine's sound device (SDL's dummy driver: real timing,
// no speakers).
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "backends/window/Window.h"
#include "engine/Engine.h"

namespace {

// A mono 16-bit tone.
void writeWav(const std::filesystem::path& path, float seconds) {
    constexpr int kRate = 22050;
    // Two seconds give 44100 samples and the blip's 0.02 seconds give 441.
    const int samples = static_cast<int>(seconds * kRate);
    auto u32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts all that follows it: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus two bytes a sample. The blip has 36 + 882 = 918.
    u32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The length of the format fields that follow, up to the word "data". They must add up to 16
    // bytes or a reader will look for the next chunk in the wrong place.
    u32(out, 16);
    u16(out, 1);  // PCM
    u16(out, 1);  // mono
    u32(out, kRate);
    // Bytes per second, then bytes per sample, then bits per sample. All three follow from 16-bit
    // mono and must change together with it.
    u32(out, kRate * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, samples * 2);
    // A step of 0.1 radians a sample is a tone of about 351 Hz. Going through int16_t keeps the
    // bit pattern of negative samples when they are written as unsigned.
    for (int i = 0; i < samples; ++i) u16(out, static_cast<uint16_t>(int16_t(8000 * std::sin(i * 0.1))));
}

// Keeps only lines tagged "audio", so messages from other parts of the engine can't upset the
// counts the tests make.
class LogCounter : public eng::TraceSink {
public:
    void log(int, const std::string& tag, const std::string& text) override {
        if (tag == "audio") lines.push_back(text);
    }
    std::vector<std::string> lines;
};

class WindowAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("pipfruit-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        writeWav(folder_ / "long.wav", 2.0f);
        writeWav(folder_ / "blip.wav", 0.02f);
        std::ofstream(folder_ / "broken.wav") << "RIFF but nothing after";
        // Installed before the device opens, so that anything logged while opening is caught too.
        eng::setTraceSink(&log_);
        device_ = win::openAudio();
        ASSERT_NE(device_, nullptr) << "the dummy driver should open";
    }

    void TearDown() override {
        // The device goes first, while the log and the sound files it may still use exist. The
        // sink is then cleared because log_ dies with the fixture and the engine would keep a
        // dangling pointer.
        device_.reset();
        eng::setTraceSink(nullptr);
        std::filesystem::remove_all(folder_);
    }

    std::string file(const char* name) const { return (folder_ / name).string(); }

    // A once-effect ends by itself as the dummy device plays it out.
    bool endsWithin(int id, std::chrono::seconds limit) {
        // The steady clock can't be set back or forward, so a change of system time neither
        // shortens nor prolongs the wait.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (device_->isEffectPlaying(id)) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::filesystem::path folder_;
    LogCounter log_;
    std::unique_ptr<eng::AudioDevice> device_;
};

TEST_F(WindowAudio, LoopPlaysUntilItsHandleIsStopped) {
    device_->playEffect(1, file("blip.wav"), true, 1, 0, 1);
    device_->playEffect(2, file("long.wav"), true, 1, 0, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // many times the blip's length
    // The blip lasts 20 ms, so after 100 ms it can only still be playing if it loops.
    EXPECT_TRUE(device_->isEffectPlaying(1));

    device_->stopEffect(1);
    EXPECT_FALSE(device_->isEffectPlaying(1));
    EXPECT_TRUE(device_->isEffectPlaying(2));
    device_->stopEffect(99);  // unknown: nothing happens
    EXPECT_TRUE(device_->isEffectPlaying(2));
}

TEST_F(WindowAudio, OnceEffectEndsByItself) {
    device_->playEffect(1, file("blip.wav"), false, 1, 0, 1);
    EXPECT_TRUE(endsWithin(1, std::chrono::seconds(5)));
}

// A channel is used again once its sound has ended, so stopping must go by the handle. Halting
// whatever now plays on the channel handle 1 once had would silence handle 2.
TEST_F(WindowAudio, StoppingAFinishedHandleSparesTheSoundOnItsOldChannel) {
    device_->playEffect(1, file("blip.wav"), false, 1, 0, 1);
    ASSERT_TRUE(endsWithin(1, std::chrono::seconds(5)));
    device_->playEffect(2, file("long.wav"), true, 1, 0, 1);  // takes the freed channel

    device_->stopEffect(1);

    EXPECT_TRUE(device_->isEffectPlaying(2));
    EXPECT_FALSE(device_->isEffectPlaying(1));
}

TEST_F(WindowAudio, BusyScreenLoopsAndVoicesAllPlayAtOnce) {
    constexpr int kSounds = 24;  // far more than any screen starts together
    // SDL_mixer starts with 8 channels, so 24 sounds at once need a device that has made room for
    // more. Even ids loop and odd ones play once, but all last two seconds and are still sounding
    // when checked.
    for (int id = 1; id <= kSounds; ++id) device_->playEffect(id, file("long.wav"), id % 2 == 0, 1, 0, 1);
    for (int id = 1; id <= kSounds; ++id) EXPECT_TRUE(device_->isEffectPlaying(id)) << id;

    device_->stopAllEffects();
    for (int id = 1; id <= kSounds; ++id) EXPECT_FALSE(device_->isEffectPlaying(id)) << id;
}

TEST_F(WindowAudio, UnreadableSoundIsLoggedOnceAndStaysSilent) {
    device_->playEffect(1, file("broken.wav"), true, 1, 0, 1);
    device_->playEffect(2, file("broken.wav"), false, 1, 0, 1);
    device_->playEffect(3, file("absent.wav"), false, 1, 0, 1);

    EXPECT_FALSE(device_->isEffectPlaying(1));
    EXPECT_FALSE(device_->isEffectPlaying(2));
    EXPECT_FALSE(device_->isEffectPlaying(3));
    // One line for each bad file, not for each attempt: broken.wav is played twice but reported
    // once.
    ASSERT_EQ(log_.lines.size(), 2u);
    EXPECT_NE(log_.lines[0].find("broken.wav"), std::string::npos);
    EXPECT_NE(log_.lines[1].find("absent.wav"), std::string::npos);
}

TEST_F(WindowAudio, MusicLoopsPausesResumesAndTakesItsVolume) {
    device_->playMusic(file("long.wav"), true);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(Mix_PausedMusic());

    device_->pauseMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    device_->resumeMusic();
    EXPECT_FALSE(Mix_PausedMusic());

    device_->setMusicVolume(0.5f);
    // Passing -1 asks for the volume without changing it. Half of MIX_MAX_VOLUME, which is 128, is
    // 64, and the 3 set next must be held to the full 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    device_->setMusicVolume(3);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    device_->pauseMusic();
    device_->playMusic(file("long.wav"), true);  // a new start is never paused
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(WindowAudio, Mp3CanBeDecoded) {
    // Mix_Init(0) loads nothing and returns the decoders already loaded, so this shows what
    // opening the device has set up.
    EXPECT_TRUE(Mix_Init(0) & MIX_INIT_MP3);
}

// Stands outside the fixture, whose SetUp would already have opened a device and insists on
// getting one.
TEST(WindowAudioDevice, NoSoundDeviceMeansSilenceSaidOnce) {
    LogCounter log;
    eng::setTraceSink(&log);
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the pointer from getenv may no longer hold the old value after
    // setenv.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

    EXPECT_EQ(win::openAudio(), nullptr);
    EXPECT_EQ(win::openAudio(), nullptr);

    // The driver and sink are put back before the ASSERT below, which leaves the test when it
    // fails. Otherwise later tests would inherit the wrong driver and a pointer to a local log.
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    eng::setTraceSink(nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("silent"), std::string::npos);
}

}  // namespace
