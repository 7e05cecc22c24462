/*
 * Passes the engine's sound calls on to JavaScript in the page. The device that openWebAudio
 * returns holds no state of its own: its methods call straight through to the page's pipfruitAudio
 * object, which must therefore exist before the first call.
 */
#include "backends/web/WebAudio.h"

#include <emscripten.h>

#include <string>

namespace web {
namespace {

// The sound side lives on the page (pipfruit-audio.js): these hand it each call.
EM_JS(void, jsPlayEffect, (int id, const char* path, int loop, float pitch, float pan, float gain), {
    pipfruitAudio.playEffect(id, UTF8ToString(path), !!loop, pitch, pan, gain);
});
EM_JS(void, jsStopEffect, (int id), { pipfruitAudio.stopEffect(id); });
EM_JS(void, jsStopAllEffects, (), { pipfruitAudio.stopAllEffects(); });
// Answers with a plain 1 or 0, which isEffectPlaying turns back into a bool.
EM_JS(int, jsEffectPlaying, (int id), { return pipfruitAudio.isEffectPlaying(id) ? 1 : 0; });
EM_JS(void, jsPlayMusic, (const char* path, int loop), { pipfruitAudio.playMusic(UTF8ToString(path), !!loop); });
EM_JS(void, jsPauseMusic, (), { pipfruitAudio.pauseMusic(); });
EM_JS(void, jsResumeMusic, (), { pipfruitAudio.resumeMusic(); });
EM_JS(void, jsMusicVolume, (float volume), { pipfruitAudio.setMusicVolume(volume); });

class WebAudioDevice final : public eng::AudioDevice {
public:
    void playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) override {
        // The path's characters are only lent for the call: UTF8ToString copies them into a
        // JavaScript string at once, so the page may hold on to it after the std::string is gone.
        jsPlayEffect(id, path.c_str(), loop, pitch, pan, gain);
    }
    void stopEffect(int id) override { jsStopEffect(id); }
    void stopAllEffects() override { jsStopAllEffects(); }
    bool isEffectPlaying(int id) override { return jsEffectPlaying(id) != 0; }
    void playMusic(const std::string& path, bool loop) override { jsPlayMusic(path.c_str(), loop); }
    void pauseMusic() override { jsPauseMusic(); }
    void resumeMusic() override { jsResumeMusic(); }
    void setMusicVolume(float v) override { jsMusicVolume(v); }
};

}  // namespace

std::unique_ptr<eng::AudioDevice> openWebAudio() { return std::make_unique<WebAudioDevice>(); }

}  // namespace web
