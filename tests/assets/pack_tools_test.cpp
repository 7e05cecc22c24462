// The generator's own parts: tools run with an argument vector (no shell),
// a missing tool is named with its package, notes have the right pitch,
// every particle preset gives a description the engine reads, and a
// speaker without its voice is named.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "assets/generator/Media.h"
#include "assets/generator/Particles.h"
#include "assets/generator/Process.h"
#include "engine/Particles.h"
#include "tests/assets/pack_files.h"

namespace {

namespace fs = std::filesystem;

TEST(Tools, ArgumentsWithSpacesAndQuotesStayOneArgument) {
    const auto touch = pack::findProgram("touch");
    ASSERT_TRUE(touch);
    // The process id keeps two runs at the same moment out of each other's folder; a stray file
    // there would break the count below.
    const fs::path dir = fs::temp_directory_path() / ("pipfruit-tools-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The name holds what a shell would act on: spaces split it, quotes vanish, $(e) is
    // substituted and ; ends the command. One file with exactly this name therefore shows that the
    // argument arrived whole. It has no slash, which touch would take for a subfolder.
    const std::string tricky = "a b \"c\" 'd' $(e) ; f.mp3";
    const auto r = pack::runProgram(*touch, {(dir / tricky).string()});
    EXPECT_TRUE(r.ok) << r.error;
    int count = 0;
    for (const auto& f : fs::directory_iterator(dir)) {
        EXPECT_EQ(f.path().filename().string(), tricky);
        ++count;
    }
    EXPECT_EQ(count, 1);
    fs::remove_all(dir);
}

TEST(Tools, AFailingToolReportsItsExitAndLastWords) {
    const auto ls = pack::findProgram("ls");
    ASSERT_TRUE(ls);
    // ls repeats the path in its complaint, so the error is searched for the tool's own words as
    // well as for its exit.
    const auto r = pack::runProgram(*ls, {"/no/such/folder/anywhere"});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("exited with"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("/no/such/folder/anywhere"), std::string::npos) << r.error;
}

TEST(Tools, AProgramThatCannotStartFails) {
    const auto r = pack::runProgram("/no/such/program", {});
    EXPECT_FALSE(r.ok);
    // 127 is the status shells conventionally give for a command that was not found.
    EXPECT_NE(r.error.find("127"), std::string::npos) << r.error;
}

TEST(Tools, MissingMediaToolsAreNamedWithTheirPackages) {
    const char* old = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer getenv returned. A std::string may not be
    // built from null, so an unset PATH is held as an empty string.
    const std::string saved = old ? old : "";
    setenv("PATH", "/nonexistent-folder", 1);
    std::string error;
    const auto tools = pack::findTools(error);
    // PATH goes back before the checks, since the change holds for the whole process and later
    // tests look up programs too.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(tools);
    // One error must name all three, so the search may not stop at the first missing tool.
    for (const char* name : {"festival", "lame", "sox"}) {
        EXPECT_NE(error.find(std::string("Debian package '") + name + "'"), std::string::npos) << error;
    }
}

TEST(Tools, NotesHaveTheirPitch) {
    struct Case { const char* name; double hz; };
    // Equal temperament from A4 = 440, each semitone a factor of 2^(1/12). C4 lies nine semitones
    // below, 440 * 2^(-9/12) = 261.626. The octave number changes at C, so Bb3 is eleven below A4,
    // not one above it: 440 * 2^(-11/12) = 233.082.
    static constexpr std::array<Case, 6> kCases{{{"A4", 440}, {"A5", 880}, {"C4", 261.626}, {"C#5", 554.365},
                                                 {"Bb3", 233.082}, {"G2", 97.999}}};
    for (const auto& c : kCases) {
        const auto hz = pack::noteFrequency(c.name);
        ASSERT_TRUE(hz) << c.name;
        EXPECT_NEAR(*hz, c.hz, 0.01) << c.name;
    }
    // In turn: nothing, a letter past G, no octave without and with a sharp, an octave of two
    // digits, a small letter, and an octave that is no digit.
    for (const char* bad : {"", "H4", "A", "A#", "A10", "a4", "C#x"}) EXPECT_FALSE(pack::noteFrequency(bad)) << bad;
}

TEST(Tools, EveryParticlePresetReadsBackThroughTheEngine) {
    for (const char* preset : {"celebrate", "sparkle", "trail", "completion", "event", "sky", "leaves", "shower", "smoke"}) {
        std::string error;
        const auto text = pack::particlePlist(pack::parseRecipe(std::string("emitter preset=") + preset + " texture=P.png"), error);
        ASSERT_TRUE(text) << preset << ": " << error;
        eng::ParticleConfig config;
        ASSERT_TRUE(eng::parseParticlePlist(*text, config, error)) << preset << ": " << error;
        EXPECT_EQ(config.texture, "P.png") << preset;
        // A description can parse and still allow no particles, which would show nothing on
        // screen.
        EXPECT_GT(config.maxParticles, 0) << preset;
    }
}

TEST(Tools, AnUnknownPresetOrAMissingTextureIsRefused) {
    std::string error;
    EXPECT_FALSE(pack::particlePlist(pack::parseRecipe("emitter preset=fireworks texture=P.png"), error));
    EXPECT_NE(error.find("fireworks"), std::string::npos);
    // Emptied so that words left from the first refusal cannot satisfy the second search.
    error.clear();
    EXPECT_FALSE(pack::particlePlist(pack::parseRecipe("emitter preset=sparkle"), error));
    EXPECT_NE(error.find("texture"), std::string::npos);
}

}  // namespace

namespace {

// A speaker that cannot say the words stops the generation with its reason.
TEST(Tools, ASpeakerWithoutItsVoiceIsNamed) {
    struct Case { const char* speaker; const char* named; };
    // The first two ask for a voice that is not installed. The third names an encoding,
    // ISO-8859-1, that has no code for the Chinese character each case is given to say.
    static constexpr std::array<Case, 3> kCases{{
        {"festival voice=no_such_voice_hts hts=yes", "festival said nothing: is its voice 'no_such_voice_hts' installed"},
        {"espeak voice=no-such-voice", "no voice 'no-such-voice'"},
        {"festival voice=cmu_us_slt_arctic_hts encoding=latin1", "cannot read (it reads ISO-8859-1)"},
    }};
    std::string missing;
    const auto tools = pack::findTools(missing);
    ASSERT_TRUE(tools) << missing;
    const fs::path dir = fs::temp_directory_path() / ("pipfruit-speakers-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    pack::Entry entry;
    entry.kind = pack::Kind::Voice;
    entry.file = "Star.mp3";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.speaker);
        pack::Language language;
        language.code = "xx";
        language.speaker = pack::parseRecipe(c.speaker);
        // The words are keyed by the entry's own file name, which ties them to the voice being
        // made.
        language.phrases[entry.file] = {"星", false};
        std::string error;
        EXPECT_FALSE(pack::makeVoice(*tools, language, entry, (dir / "v").string(), (dir / "v.mp3").string(), error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        // A refusal may leave no MP3 behind. The cases share the folder, so a file left by one
        // would fail the later ones as well.
        EXPECT_FALSE(fs::exists(dir / "v.mp3"));
    }
    fs::remove_all(dir);
}

}  // namespace
