#pragma once
// Sound effects with handles and one background-music player. The front end
// keeps the handles and the bookkeeping; a device plays (or does not).
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// How long a sound plays, from the headers of an MP3 or WAV file; nothing
// for anything else.
std::optional<double> soundSecondsFromFile(const unsigned char* data, std::size_t n);

// The longest sounds taken (docs/engine.md says why): an effect is decoded
// whole before it plays, music is streamed; and no sound file past
// kMaxSoundBytes is read at all. A sound beyond them is refused like a
// missing one.
inline constexpr double kMaxEffectSeconds = 60;
inline constexpr double kMaxMusicSeconds = 10 * 60;
inline constexpr std::size_t kMaxSoundBytes = 16u << 20;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual bool isEffectPlaying(int id) = 0;  // a once-effect ends by itself
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
};

class Audio {
public:
    static Audio& instance();
    void setDevice(std::unique_ptr<AudioDevice> device);  // nullptr: silent

    // Handles run from 1 up, also for a missing file (which is logged once).
    int playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                   float gain = 1);
    void stopEffect(int id);  // an unknown handle does nothing
    void stopAllEffects();
    // Restarts from the start. Music whose file is still to come starts when
    // `filesArrived` finds it here, unless other music was asked for meanwhile;
    // paused by then, it starts on resume.
    void playMusic(const std::string& file, bool loop = true);
    void pauseMusic();
    void resumeMusic();  // does nothing unless paused
    // More of the pack has come (a host whose files come over a network).
    void filesArrived();
    bool isMusicAwaitingFile() const { return awaiting_; }
    void setMusicVolume(float v);
    float musicVolume() const { return volume_; }
    bool isMusicPaused() const { return paused_; }
    const std::string& musicFile() const { return music_; }

    // Looping effects started and not stopped yet, with the scene class that
    // was running when each started.
    struct Loop { int id; std::string file; std::string scene; };
    const std::vector<Loop>& playingLoops() const { return loops_; }

    void reset();  // forgets everything (tests)

private:
    // The file to play, or nothing (reported once) when missing or beyond the limit.
    std::optional<std::string> playable(const std::string& file, double longest, const char* kind);
    // Hands the music asked for to the device, or waits for its file if it is still to come.
    void startMusic();

    std::unique_ptr<AudioDevice> device_;
    std::map<std::string, std::optional<double>> secondsByPath_;  // read once per file
    int nextId_ = 1;
    std::vector<Loop> loops_;
    std::string music_;
    bool musicLoop_ = true;
    float volume_ = 1;
    bool paused_ = false;
    bool awaiting_ = false;  // music_ not handed to the device: its file is still to come
};

}  // namespace eng
