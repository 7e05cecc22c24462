// A language table is read whole, and everything wrong in it is named with
// its line, so adding a language never fails silently.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/generator/Languages.h"

namespace {

const std::string kHead = "# a comment\nlanguage\tEspañol\nspeaker\tespeak voice=es+f3 rate=130\n";

TEST(Languages, ATableGivesItsNameSpeakerAndPhrases) {
    std::vector<std::string> errors;
    // The first row ends in \r\n and the second in \n: `cheer` is the last column there, so a
    // carriage return left on it would spoil the match.
    const auto lang = pack::parseLanguage("es", kHead + "Welldone.mp3\t¡Muy bien!\tcheer\r\nW4_1.mp3\tUno\n", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(lang.name, "Español");
    EXPECT_EQ(lang.speaker.name, "espeak");
    EXPECT_EQ(lang.speaker.value("voice", ""), "es+f3");
    ASSERT_EQ(lang.phrases.size(), 2u);
    EXPECT_EQ(lang.phrases.at("Welldone.mp3").words, "¡Muy bien!");
    EXPECT_TRUE(lang.phrases.at("Welldone.mp3").cheer);
    EXPECT_FALSE(lang.phrases.at("W4_1.mp3").cheer);
}

struct BadTable {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::string text;
    const char* complaint;
};

class BadTables : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadTables, AreNamedWithTheirFault) {
    std::vector<std::string> errors;
    pack::parseLanguage("xx", GetParam().text, errors);
    ASSERT_FALSE(errors.empty());
    // A table may earn several complaints, so they are joined and the expected one may stand
    // anywhere among them.
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find(GetParam().complaint), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, BadTables,
    ::testing::Values(BadTable{"NoWords", kHead + "W4_1.mp3\n", "line 4: needs a name and its words"},
                      BadTable{"StrayColumn", kHead + "W4_1.mp3\tUno\tloud\n", "only 'cheer' may follow"},
                      BadTable{"GivenTwice", kHead + "W4_1.mp3\tUno\nW4_1.mp3\tUna\n", "'W4_1.mp3' is given twice"},
                      BadTable{"NoName", "speaker\tespeak voice=es\n", "no 'language' line"},
                      BadTable{"UnknownSpeaker", "language\tX\nspeaker\tsay voice=x\n", "must start with espeak or festival"},
                      BadTable{"SpeakerWithoutVoice", "language\tX\nspeaker\tfestival slow=1\n", "needs voice="}),
    [](const ::testing::TestParamInfo<BadTable>& info) { return std::string(info.param.name); });

TEST(Languages, TheHomeLanguageSitsAtTheRootAndEveryOtherInItsFolder) {
    EXPECT_EQ(pack::voiceFolder("en"), "");
    EXPECT_EQ(pack::voiceFolder("es"), "voices/es/");
}

TEST(Languages, TheFolderIsCheckedAgainstTheManifestsVoices) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("pipfruit-languages-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Wrong in two ways at once: W4_2.mp3 has no words, and W4_9.mp3 is not among the entries
    // below. The unnamed stream closes at the end of the statement, so the file is complete before
    // it is read.
    std::ofstream(folder / "es.tsv") << kHead << "W4_1.mp3\tUno\nW4_9.mp3\tNueve\n";
    std::ofstream(folder / "Spanish.tsv") << kHead;
    std::vector<pack::Entry> entries(2);
    entries[0].file = "W4_1.mp3";
    entries[1].file = "W4_2.mp3";
    for (auto& e : entries) e.kind = pack::Kind::Voice;
    std::vector<std::string> errors;
    const auto languages = pack::readLanguages(folder.string(), entries, errors);
    // Removed before the first assertion, which would leave the test early and the folder behind.
    fs::remove_all(folder);
    // The faulty es.tsv still counts as a language; the misnamed Spanish.tsv does not.
    ASSERT_EQ(languages.size(), 1u);
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    for (const char* complaint : {"es.tsv: no words for W4_2.mp3", "es.tsv: W4_9.mp3 is no voice of the manifest",
                                  "Spanish.tsv: a table is named by its language code", "has no en.tsv"})
        EXPECT_NE(all.find(complaint), std::string::npos) << complaint << " in\n" << all;
}

}  // namespace
