// Every language speaks every phrase of the manifest, each voice as loud as
// every other and starting at once, and the music stays under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "assets/generator/Languages.h"
#include "assets/generator/Loudness.h"
#include "tests/assets/pack_decode.h"
#include "tests/assets/pack_files.h"
#include "tests/assets/pack_mp3.h"

using namespace packtest;

namespace {

// How far a voice may sit from the target, after the MP3 coding.
constexpr double kLoudnessToleranceLu = 1.0;
// In seconds, so a voice must be heard within 20 milliseconds of its start.
constexpr double kMostLeadingSilence = 0.020;
// A name short enough to land with its sparkle, long enough to be a word.
constexpr double kShortestVoice = 0.2, kLongestVoice = 3.0;
// The game plays music at this volume, and a voice must stand clear of it.
constexpr double kMusicVolume = 0.3;
constexpr double kVoiceOverMusicLu = 6.0;

// Read once, on the first call, and shared by the suite's set-up and its tests. Returning a
// reference matters: begin() and end() taken from two calls belong to the same vector. The errors
// are dropped here, and the table test reads the files again to report them.
const std::vector<pack::Language>& languages() {
    static const std::vector<pack::Language> all = [] {
        std::vector<std::string> errors;
        return pack::readLanguages(PIPFRUIT_VOICES, manifest(), errors);
    }();
    return all;
}

std::vector<std::string> voiceFiles() {
    std::vector<std::string> out;
    for (const auto& e : manifest())
        if (e.kind == pack::Kind::Voice) out.push_back(e.file);
    return out;
}

TEST(Voices, TheTablesReadWithoutErrorsAndCoverTheLanguagesWeSpeak) {
    std::vector<std::string> errors;
    const auto all = pack::readLanguages(PIPFRUIT_VOICES, manifest(), errors);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::set<std::string> codes;
    for (const auto& l : all) codes.insert(l.code);
    for (const char* needed : {"en", "es", "fr", "de", "pt", "it", "nl", "pl", "tr", "zh"})
        EXPECT_TRUE(codes.count(needed)) << "no table for " << needed;
    // One more than the ten codes named above, so at least one further language must have a table.
    EXPECT_GE(codes.size(), 11u);
    EXPECT_EQ(voiceFiles().size(), 48u);
}

class LanguageVoices : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageVoices, EveryPhraseIsThereAtOneLoudnessAndStartsAtOnce) {
    const auto lang = std::find_if(languages().begin(), languages().end(),
                                   [](const pack::Language& l) { return l.code == GetParam(); });
    ASSERT_NE(lang, languages().end());
    int checked = 0;
    for (const std::string& file : voiceFiles()) {
        // An ASSERT ends this language's test at its first bad file; the other languages still run
        // as tests of their own.
        ASSERT_TRUE(lang->phrases.count(file)) << lang->code << ".tsv has no words for " << file;
        const std::string path = packPath(pack::voiceFolder(lang->code) + file);
        const auto bytes = readFileIfThere(path);
        ASSERT_TRUE(bytes) << path << " is missing";
        const auto info = walkMp3(*bytes);
        ASSERT_TRUE(info) << path << " is not a whole MP3 stream";
        EXPECT_GE(info->seconds, kShortestVoice) << path;
        EXPECT_LE(info->seconds, kLongestVoice) << path;
        std::string error;
        const auto pcm = decodeMp3(path, error);
        ASSERT_TRUE(pcm) << error;
        // Measured on the decoded samples, so what the MP3 coding did to the level counts too.
        EXPECT_NEAR(pack::integratedLoudness(*pcm), pack::kVoiceLufs, kLoudnessToleranceLu) << path;
        EXPECT_LT(pack::leadingSilence(*pcm), kMostLeadingSilence) << path;
        ++checked;
    }
    // Keeps the test from passing on a list that came back empty or short.
    EXPECT_EQ(checked, 48);
}

// Called while gtest builds the suite, before the tests run. A language whose table was not read
// gets no test here, and the list of needed codes above catches that.
std::vector<std::string> languageCodes() {
    std::vector<std::string> out;
    for (const auto& l : languages()) out.push_back(l.code);
    return out;
}

// The code becomes the end of the test's name, where gtest takes only letters, digits and
// underscores and no duplicates; a code with a hyphen would be refused.
INSTANTIATE_TEST_SUITE_P(Pack, LanguageVoices, ::testing::ValuesIn(languageCodes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(Voices, MusicAtItsVolumeStaysWellUnderEveryVoice) {
    int checked = 0;
    for (const auto& e : manifest()) {
        if (e.kind != pack::Kind::Music) continue;
        std::string error;
        const auto pcm = decodeMp3(packPath(e.file), error);
        ASSERT_TRUE(pcm) << error;
        // The volume scales amplitude, hence 20 * log10: 0.3 lowers a track by about 10.5 dB. With
        // 6 LU of clearance asked for, a file may itself measure up to about 4.5 LU above the
        // voice target.
        const double heard = pack::integratedLoudness(*pcm) + 20 * std::log10(kMusicVolume);
        EXPECT_LE(heard, pack::kVoiceLufs - kVoiceOverMusicLu) << e.file << " would drown the voices";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
