#include "assets/generator/Media.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "assets/generator/Loudness.h"
#include "assets/generator/Process.h"

namespace pack {

namespace {

struct Note {
    double freq = 0;   // 0: a rest
    double seconds = 0;
};

// "C5:0.2,-:0.1,E5:0.2": notes with durations, "-" is a rest.
std::optional<std::vector<Note>> parseNotes(const std::string& text) {
    std::vector<Note> notes;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto colon = item.find(':');
        if (colon == std::string::npos) return std::nullopt;
        Note n;
        try {
            // stod throws both when there is no number to read and when it is out of range; either
            // one makes the whole text unreadable.
            n.seconds = std::stod(item.substr(colon + 1));
        } catch (...) {
            return std::nullopt;
        }
        const std::string name = item.substr(0, colon);
        if (name != "-") {
            const auto f = noteFrequency(name);
            if (!f) return std::nullopt;
            n.freq = *f;
        }
        if (n.seconds <= 0 || n.seconds > 10) return std::nullopt;
        notes.push_back(n);
    }
    // Empty text yields no items. Refusing it here means renderLine has at least one note to join.
    if (notes.empty()) return std::nullopt;
    return notes;
}

// Fixed notation with four decimals, so 880 becomes "880.0000" and small durations never turn into
// exponent form.
std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// Hands out temporary WAV names and deletes the files when it goes out of scope. The number is the
// count of names given so far, whatever the tag, so base "x" gives "x.s0.wav", then "x.p1.wav",
// and names do not repeat within one object. A name whose file was never written is harmless, as
// the result of remove is ignored.
struct Scratch {
    std::string base;
    std::vector<std::string> files;
    std::string next(const char* tag) {
        files.push_back(base + "." + tag + std::to_string(files.size()) + ".wav");
        return files.back();
    }
    ~Scratch() {
        for (const auto& f : files) std::remove(f.c_str());
    }
};

bool run(const std::string& program, const std::vector<std::string>& args, std::string& error) {
    const RunResult r = runProgram(program, args);
    if (!r.ok) error = r.error;
    return r.ok;
}

// sox in its repeatable mode: its noise comes from a fixed seed, so every
// generation of the pack writes the same bytes.
bool sox(const Tools& t, std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "-R");
    return run(t.sox, args, error);
}

// One line of notes as a WAV: every note is its own short tone with soft edges,
// joined end to end by sox.
bool renderLine(const Tools& t, const std::vector<Note>& notes, const std::string& wave,
                double gainDb, Scratch& scratch, const std::string& out, std::string& error) {
    std::vector<std::string> join;
    for (const Note& n : notes) {
        const std::string file = scratch.next("n");
        std::vector<std::string> args{"-n", "-r", "44100", "-c", "1", file, "synth", fmt(n.seconds)};
        if (n.freq > 0) {
            // The fade takes 8 ms in and ends exactly at the note's end; without it the tones
            // would click where they meet. The fade out is at most a third of the note: 0.2 s
            // gives the full 0.06 s, 0.1 s gives 0.0333 s.
            args.insert(args.end(), {wave, fmt(n.freq), "fade", "0.008", fmt(n.seconds),
                                     fmt(std::min(0.06, n.seconds / 3)), "gain", fmt(gainDb)});
        } else {
            // A rest is still rendered as a file of its full length, at an inaudible level, so the
            // notes after it keep their place in time.
            args.insert(args.end(), {"sine", "0", "gain", "-90"});
        }
        if (!sox(t, args, error)) return false;
        join.push_back(file);
    }
    // sox takes the last file name as its output and joins the ones before it in order.
    join.push_back(out);
    return sox(t, join, error);
}

// A home of its own for one call of the speaker, removed after it: its audio
// library looks for a sound server and per-user settings on start-up, and must
// find neither the user's nor a server to start.
struct PrivateHome {
    std::filesystem::path dir;
    explicit PrivateHome(const std::string& base) : dir(base + ".home") {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "run");
        std::filesystem::permissions(dir / "run", std::filesystem::perms::owner_all);
        std::ofstream(dir / "client.conf") << "autospawn = no\n";
    }
    ~PrivateHome() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::vector<std::string> environment() const {
        const std::string d = dir.string();
        return {"PATH=/usr/bin:/bin", "LC_ALL=C.UTF-8", "HOME=" + d, "XDG_CONFIG_HOME=" + d,
                "XDG_RUNTIME_DIR=" + d + "/run", "PULSE_CLIENTCONFIG=" + d + "/client.conf"};
    }
};

bool encode(const Tools& t, const std::string& wav, const std::string& mp3, std::string& error) {
    return run(t.lame, {"--quiet", "-V", "5", wav, mp3}, error);
}

std::string whole(double v) { return std::to_string(std::lround(v)); }

// espeak-ng through our own speaker: voice, words a minute, and a pitch
// (0 to 100) that a cheer raises.
bool sayWithEspeak(const Tools& t, const Recipe& speaker, const Phrase& phrase, const std::string& wav,
                   const PrivateHome& home, std::string& error) {
    const double pitch = speaker.number(phrase.cheer ? "cheer" : "pitch", speaker.number("pitch", 50));
    const RunResult r = runProgram(t.speak,
                                   {"--voice", speaker.value("voice", ""), "--rate", whole(speaker.number("rate", 140)),
                                    "--pitch", whole(pitch), "--out", wav, phrase.words},
                                   home.environment());
    if (!r.ok) error = r.error;
    return r.ok;
}

// UTF-8 to ISO-8859-1, for the festival voices whose lexicons read it;
// nothing when a letter has no place there.
std::optional<std::string> latin1(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if ((c & 0xE0) == 0xC0 && c <= 0xC3 && i + 1 < utf8.size()) {
            out.push_back(static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F)));
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// Festival's text2wave: the voice, then slower speech (hts=yes: the HTS
// engine's own rate; otherwise the duration model's stretch). Its HTS engine
// takes no pitch, so a pitch in half tones (which a cheer raises) is sox's.
bool sayWithFestival(const Tools& t, const Recipe& speaker, const Phrase& phrase, const std::string& scratchBase,
                     Scratch& scratch, const std::string& wav, const PrivateHome& home, std::string& error) {
    std::optional<std::string> text = phrase.words;
    if (speaker.value("encoding", "utf-8") == "latin1") text = latin1(phrase.words);
    if (!text) {
        error = "'" + phrase.words + "' has letters the voice cannot read (it reads ISO-8859-1)";
        return false;
    }
    const std::string textFile = scratchBase + ".words.txt";
    std::ofstream(textFile, std::ios::binary) << *text << "\n";
    const double slow = speaker.number("slow", 1);
    const double halfTones = speaker.number(phrase.cheer ? "cheer" : "pitch", speaker.number("pitch", 0));
    const std::string said = halfTones != 0 ? scratch.next("f") : wav;
    std::vector<std::string> args{"-o", said, "-eval", "(voice_" + speaker.value("voice", "") + ")"};
    if (speaker.value("hts", "no") == "yes") {
        args.insert(args.end(), {"-eval", "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" " +
                                              fmt(1 / slow) + "))))"});
    } else {
        args.insert(args.end(), {"-eval", "(Parameter.set 'Duration_Stretch " + fmt(slow) + ")"});
    }
    args.push_back(textFile);
    const RunResult r = runProgram(t.text2wave, args, home.environment());
    std::remove(textFile.c_str());
    if (!r.ok) {
        error = r.error;
        return false;
    }
    // An unknown voice is only a message from festival, which still succeeds.
    if (!std::filesystem::exists(said)) {
        error = "festival said nothing: is its voice '" + speaker.value("voice", "") + "' installed?";
        return false;
    }
    return halfTones == 0 || sox(t, {said, wav, "pitch", whole(halfTones * 100)}, error);
}

}  // namespace

std::optional<double> noteFrequency(const std::string& name) {
    static constexpr std::array<int, 7> kSemitone{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semis = kSemitone[static_cast<std::size_t>(name[0] - 'A')];
    std::size_t i = 1;
    if (name[i] == '#') semis += 1, ++i;
    else if (name[i] == 'b') semis -= 1, ++i;
    // Exactly one digit must remain after the optional accidental. The length test runs first, so
    // "C#" is refused before its missing digit is looked at.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
    const int octave = name[i] - '0';
    // Semitones from A4, which is 9 above C4. C5 gives 12 + 0 - 9 = 3, about 523.25 Hz; Bb3 gives
    // -12 + 10 - 9 = -11, about 233.08 Hz.
    const int fromA4 = (octave - 4) * 12 + semis - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

std::optional<Tools> findTools(std::string& error) {
    struct Need { const char* program; const char* package; std::string Tools::*slot; };
    static const std::array<Need, 3> kNeeds{{
        {"text2wave", "festival", &Tools::text2wave},
        {"lame", "lame", &Tools::lame},
        {"sox", "sox", &Tools::sox},
    }};
    Tools t;
    // Built with the generator, so found where the build put it.
    t.speak = PIPFRUIT_SPEAK_TOOL;
    if (access(t.speak.c_str(), X_OK) != 0) error = t.speak + " is missing (build the target 'pipfruit_speak')";
    for (const auto& need : kNeeds) {
        const auto path = findProgram(need.program);
        if (!path) {
            error += std::string(error.empty() ? "" : "; ") + need.program +
                     " is not installed (Debian package '" + need.package + "')";
            continue;
        }
        t.*need.slot = *path;
    }
    if (!error.empty()) return std::nullopt;
    return t;
}

bool makeVoice(const Tools& t, const Language& language, const Entry& e, const std::string& scratchBase,
               const std::string& out, std::string& error) {
    const auto phrase = language.phrases.find(e.file);
    if (phrase == language.phrases.end()) {
        error = "no words for it in " + language.code + ".tsv";
        return false;
    }
    Scratch scratch{scratchBase, {}};
    const std::string spoken = scratch.next("v"), even = scratch.next("r"), levelled = scratch.next("l");
    const PrivateHome home(scratchBase);
    const bool said = language.speaker.name == "festival"
                          ? sayWithFestival(t, language.speaker, phrase->second, scratchBase, scratch, spoken, home, error)
                          : sayWithEspeak(t, language.speaker, phrase->second, spoken, home, error);
    // One rate for every voice, then one loudness.
    if (!said || !sox(t, {spoken, "-r", "44100", "-c", "1", "-b", "16", even}, error)) return false;
    const auto pcm = readWav(even, error);
    if (!pcm) return false;
    const Pcm level = levelVoice(*pcm);
    if (level.samples.empty()) {
        error = language.speaker.name + " said nothing for '" + phrase->second.words + "'";
        return false;
    }
    return writeWav(levelled, level, error) && encode(t, levelled, out, error);
}

bool makeSound(const Tools& t, const Entry& e, const std::string& scratchBase,
               const std::string& out, std::string& error) {
    Scratch scratch{scratchBase, {}};
    const Recipe& r = e.recipe;
    const std::string wav = scratch.next("s");
    if (r.name == "sox") {
        // The words are a sox effect chain on silence: "synth 0.1 sine 880 fade ...".
        std::vector<std::string> args{"-n", "-r", "44100", "-c", "1", wav};
        args.insert(args.end(), r.words.begin(), r.words.end());
        if (!sox(t, args, error)) return false;
    } else if (r.name == "tones" || r.name == "music") {
        // One or more lines of notes, mixed: "lead=..." and, for music, "bass=...".
        std::vector<std::string> mix;
        // Each line name is also the prefix of its options: "bass" reads its notes from bass=, its
        // waveform from bassWave= and its level in dB from bassGain=. Absent lines are skipped,
        // but at least one must be given.
        for (const char* line : {"lead", "bass", "beat"}) {
            if (!r.args.count(line)) continue;
            const auto notes = parseNotes(r.args.at(line));
            if (!notes) {
                error = std::string("unreadable notes in '") + line + "'";
                return false;
            }
            const std::string defaultWave = std::string(line) == "bass" ? "triangle" : "sine";
            const std::string wave = r.value(std::string(line) + "Wave", defaultWave);
            const std::string part = scratch.next("p");
            if (!renderLine(t, *notes, wave, r.number(std::string(line) + "Gain", -6), scratch, part,
                            error)) {
                return false;
            }
            mix.push_back(part);
        }
        if (mix.empty()) {
            error = "tones and music need a 'lead=' line of notes";
            return false;
        }
        // sox needs two or more inputs to mix, so a single line is passed through without -m.
        if (mix.size() == 1) {
            if (!sox(t, {mix[0], wav}, error)) return false;
        } else {
            std::vector<std::string> args{"-m"};
            args.insert(args.end(), mix.begin(), mix.end());
            args.push_back(wav);
            if (!sox(t, args, error)) return false;
        }
    } else {
        error = "unknown sound recipe '" + r.name + "'";
        return false;
    }
    return encode(t, wav, out, error);
}

}  // namespace pack
