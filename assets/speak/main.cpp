// Speaks one phrase into a WAV file with the espeak-ng library, for the pack:
//   pipfruit_speak --voice NAME --rate WPM [--pitch 0-100] --out FILE.wav TEXT
// The library hands us the samples; it is never asked to play them.
#include <espeak-ng/speak_lib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<short> gSamples;

int collect(short* wave, int count, espeak_EVENT*) {
    if (wave && count > 0) gSamples.insert(gSamples.end(), wave, wave + count);
    return 0;
}

void put16(std::ofstream& f, std::uint16_t v) {
    const char b[2] = {char(v & 0xff), char(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
    put16(f, std::uint16_t(v & 0xffff));
    put16(f, std::uint16_t(v >> 16));
}

// 16-bit mono PCM in a RIFF WAVE file.
bool writeWav(const std::string& path, int rate) {
    std::ofstream f(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(gSamples.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);
    put16(f, 1);
    put32(f, static_cast<std::uint32_t>(rate));
    put32(f, static_cast<std::uint32_t>(rate) * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    for (short s : gSamples) put16(f, static_cast<std::uint16_t>(s));
    f.close();
    return static_cast<bool>(f);
}

int fail(const std::string& why) {
    std::fprintf(stderr, "pipfruit_speak: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string voice, out, text;
    int rate = 0, pitch = 50;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (i + 1 < argc && key == "--voice") voice = argv[++i];
        else if (i + 1 < argc && key == "--rate") rate = std::atoi(argv[++i]);
        else if (i + 1 < argc && key == "--pitch") pitch = std::atoi(argv[++i]);
        else if (i + 1 < argc && key == "--out") out = argv[++i];
        else if (i + 1 == argc) text = key;
        else return fail("unknown option '" + key + "'");
    }
    if (voice.empty() || out.empty() || text.empty() || rate <= 0 || pitch < 0 || pitch > 100) {
        return fail("usage: pipfruit_speak --voice NAME --rate WPM [--pitch 0-100] --out FILE.wav TEXT");
    }
    const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (sampleRate <= 0) return fail("espeak-ng did not start (is espeak-ng-data installed?)");
    espeak_SetSynthCallback(collect);
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) return fail("no voice '" + voice + "'");
    espeak_SetParameter(espeakRATE, rate, 0);
    espeak_SetParameter(espeakPITCH, pitch, 0);
    // The voice's breath noise comes from the C library's rand(), which the
    // library's own audio start-up may also draw on (a first run in a new home
    // folder does): a fixed seed here makes the samples depend on the text alone.
    std::srand(1);
    const espeak_ERROR spoken = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
    if (spoken != EE_OK || espeak_Synchronize() != EE_OK) return fail("espeak-ng could not speak '" + text + "'");
    espeak_Terminate();
    if (gSamples.empty()) return fail("espeak-ng gave no samples for '" + text + "'");
    if (!writeWav(out, sampleRate)) return fail("cannot write " + out);
    return 0;
}
