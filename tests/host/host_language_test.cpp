// The game speaks the language asked for, else the locale's in a window,
// else English; and a headless run with --language hears that language's
// voice files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/Language.h"
#include "tests/support/Files.h"
#include "tests/support/ProgramSession.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(Language, CodesAreReadFromLocaleNamesAndOptions) {
    // Region, encoding and modifier are cut off, with "_" or "-" before the region, and capitals
    // become small: "pt_BR.UTF-8" gives "pt", "DE" gives "de".
    const std::map<std::string, std::string> kCodes{{"es", "es"}, {"pt_BR.UTF-8", "pt"}, {"pt-BR", "pt"},
                                                    {"DE", "de"}, {"zh_CN.utf8", "zh"}, {"ca_ES@valencia", "ca"}};
    for (const auto& [text, code] : kCodes) EXPECT_EQ(host::languageCode(text), code) << text;
    // No code comes back for the plain C locales or for text that is not a language name.
    // "es/../x" matters because the code becomes part of a folder path, voices/<code>.
    for (const char* bad : {"", "C", "POSIX", "C.UTF-8", "e", "engl", "1x", "es/../x", "español"})
        EXPECT_FALSE(host::languageCode(bad)) << bad;
}

// One call of chooseLanguage with the code and the note it must give.
struct ChoiceCase {
    const char* name;
    // Empty when no language was asked for, which is when the locale may count.
    std::optional<std::string> asked;
    // False stands for a headless run, where the locale variables are ignored.
    bool window;
    std::map<std::string, std::string> env;
    const char* code;
    // Text the note must contain, such as the rejected name in quotes.
    const char* noteNames;  // empty: no note
};

// "sv" is left out on purpose: the fallback cases ask for it.
const std::set<std::string> kAvailable{"en", "es", "fr", "de", "it"};

class Choice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, PicksTheLanguageAndSaysSoWhenItFallsBack) {
    const ChoiceCase& c = GetParam();
    // The environment is passed in as a function, so the cases never touch the real one. A
    // variable that is not set reads as an empty string.
    const auto choice = host::chooseLanguage(
        c.asked, c.window,
        [&c](const char* name) {
            const auto it = c.env.find(name);
            return it == c.env.end() ? std::string() : it->second;
        },
        kAvailable);
    EXPECT_EQ(choice.code, c.code);
    if (std::string(c.noteNames).empty()) {
        EXPECT_TRUE(choice.note.empty()) << choice.note;
    } else {
        // A fallback must name both what was wanted and what is spoken instead, in a single line
        // fit for a log.
        EXPECT_NE(choice.note.find(c.noteNames), std::string::npos) << choice.note;
        EXPECT_NE(choice.note.find("English"), std::string::npos) << choice.note;
        EXPECT_EQ(choice.note.find('\n'), std::string::npos) << "one line";
    }
}

// The cases fix the order: the option asked for, then LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
// LANGUAGE is a list, so "sv:it:fr" skips the missing "sv" and takes "it". A locale that cannot be
// served is quoted as written, 'sv_SE.UTF-8' and not 'sv'. The function at the end makes each
// case's name part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Language, Choice,
    ::testing::Values(
        ChoiceCase{"AskedAndThere", "es", false, {}, "es", ""},
        ChoiceCase{"AskedWithItsRegion", "fr_CA", false, {}, "fr", ""},
        ChoiceCase{"AskedButMissing", "sv", false, {}, "en", "'sv'"},
        ChoiceCase{"AskedWinsOverTheLocale", "de", true, {{"LANGUAGE", "fr"}, {"LANG", "es_ES.UTF-8"}}, "de", ""},
        ChoiceCase{"LanguageListFirstThere", std::nullopt, true, {{"LANGUAGE", "sv:it:fr"}, {"LANG", "es_ES"}}, "it", ""},
        ChoiceCase{"LcAllBeforeLang", std::nullopt, true, {{"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "es_ES"}}, "fr", ""},
        ChoiceCase{"LcMessagesBeforeLang", std::nullopt, true, {{"LC_MESSAGES", "de_AT"}, {"LANG", "es_ES"}}, "de", ""},
        ChoiceCase{"LangAlone", std::nullopt, true, {{"LANG", "es_MX.UTF-8"}}, "es", ""},
        ChoiceCase{"LocaleWithoutVoices", std::nullopt, true, {{"LANG", "sv_SE.UTF-8"}}, "en", "'sv_SE.UTF-8'"},
        ChoiceCase{"PlainCLocale", std::nullopt, true, {{"LANG", "C"}}, "en", "'C'"},
        ChoiceCase{"NoLocaleAtAll", std::nullopt, true, {}, "en", "no language"},
        ChoiceCase{"HeadlessIgnoresTheLocale", std::nullopt, false, {{"LANG", "es_ES.UTF-8"}}, "en", ""}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(Language, TheLanguagesVoicesAreSearchedBeforeThePack) {
    // The caller's own folders come first, so they win over any pack file. English adds no folder,
    // since its voices lie at the pack's root.
    EXPECT_EQ(host::assetSearchPath({"/mine"}, "/pack", "en"), (std::vector<std::string>{"/mine", "/pack"}));
    // The pack itself stays last, so whatever the Spanish folder lacks is still found there.
    EXPECT_EQ(host::assetSearchPath({"/mine"}, "/pack", "es"),
              (std::vector<std::string>{"/mine", "/pack/voices/es", "/pack"}));
}

TEST(Language, ThePackHoldsEnglishAndEveryVoicesFolder) {
    const fs::path pack = fs::temp_directory_path() / ("pipfruit-langs-" + std::to_string(::getpid()));
    fs::create_directories(pack / "voices" / "es");
    fs::create_directories(pack / "voices" / "zh");
    // A plain file beside the folders must not be taken for a language.
    std::ofstream(pack / "voices" / "stray.mp3") << "not a language";
    const auto found = host::packLanguages(pack.string());
    // Cleared away before the check, so a failure leaves nothing behind.
    fs::remove_all(pack);
    // "en" is listed although this pack has no folder for it.
    EXPECT_EQ(found, (std::set<std::string>{"en", "es", "zh"}));
}

// The game says its title half a second after launch. A pack holding only
// that voice, in Spanish and Italian and not in English (and the picture
// that marks a folder as a pack), shows which folder the game found it in:
// a voice it cannot find is reported missing.
class HeadlessVoices : public ::testing::Test {
protected:
    // Builds the small pack from the real one; the title is copied into the two voices folders but
    // not to the root.
    void SetUp() override {
        program = programtest::programPath();
        // Fatal: without the program the test body is not run.
        ASSERT_FALSE(program.empty()) << "the pipfruit program is not built";
        realPack = PIPFRUIT_PACK_DIR;
        home = fs::temp_directory_path() / ("pipfruit-voices-" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home / "pack");
        fs::copy_file(realPack / "Main_Btn_1.png", home / "pack" / "Main_Btn_1.png");
        for (const char* code : {"es", "it"}) {
            fs::create_directories(home / "pack" / "voices" / code);
            fs::copy_file(realPack / "voices" / code / kTitle, home / "pack" / "voices" / code / kTitle);
        }
    }
    void TearDown() override { fs::remove_all(home); }

    // What one run of the program gave: effects played, titles reported missing, and its error
    // output.
    struct Heard {
        std::vector<std::string> spoken, missing;
        std::string errors;
    };

    // Runs the program once on the small pack and sorts its events. The caller's options are put
    // after the fixed ones.
    Heard play(std::vector<std::string> args) {
        std::vector<std::string> env = programtest::environmentWithout({"PIPFRUIT_PACK", "HOME", "XDG_DATA_HOME"});
        // The variables removed above are set again to point into the scratch directory, so
        // neither another pack nor the user's own data can play a part.
        env.insert(env.end(), {"PIPFRUIT_PACK=" + (home / "pack").string(), "HOME=" + home.string(),
                               "XDG_DATA_HOME=" + home.string()});
        args.insert(args.begin(), {"--headless", "--store", (home / "store").string()});
        const fs::path in = home / "stdin";
        // One second is enough, as the title is spoken at half a second. A single command gives a
        // single answer, which is why the whole output can be parsed as one JSON value.
        std::ofstream(in) << "{\"op\":\"step\",\"seconds\":1}\n";
        const auto outcome = programtest::runProgram(program, args, env, in, home);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        Heard heard;
        heard.errors = outcome.err;
        // With exceptions off, bad output gives a discarded value. The lists then stay empty, and
        // the tests that compare them fail with a readable message.
        const json answer = json::parse(outcome.out, nullptr, false);
        if (answer.is_discarded()) return heard;
        for (const json& ev : answer.at("events")) {
            // Not every event names a file; those without one read as an empty string.
            const std::string file = ev.value("file", "");
            // The effect is listed even when its file is missing, so spoken alone does not prove
            // that a recording was found.
            if (ev.at("type") == "sfx") heard.spoken.push_back(file);
            // Only the title counts: this pack lacks nearly everything else, and other missing
            // files say nothing about the language.
            if (ev.at("type") == "missing_asset" && file == kTitle) heard.missing.push_back(file);
        }
        return heard;
    }

    static constexpr const char* kTitle = "tumbletot.mp3";
    fs::path program, realPack, home;
};

TEST_F(HeadlessVoices, ALanguageAskedForIsHeardFromItsOwnFolder) {
    // es is spoken by espeak-ng, it by festival.
    for (const char* code : {"es", "it"}) {
        SCOPED_TRACE(code);
        const Heard heard = play({"--language", code});
        // The event carries the plain file name for every language, so the folder shows only
        // through the missing list.
        ASSERT_EQ(heard.spoken, std::vector<std::string>{kTitle}) << "the event keeps the file's own name";
        EXPECT_TRUE(heard.missing.empty()) << "the title was not found in voices/" << code;
        // An available language must cause no fallback message.
        EXPECT_TRUE(heard.errors.empty()) << heard.errors;
        // And it is that language's recording, not English's.
        const auto spoken = testfiles::readFile(realPack / "voices" / code / kTitle);
        // readFile may give empty text, and empty text would also differ from the English
        // recording, so it is ruled out first.
        EXPECT_FALSE(spoken.empty());
        EXPECT_NE(spoken, testfiles::readFile(realPack / kTitle));
    }
}

TEST_F(HeadlessVoices, WithoutALanguageHeadlessSpeaksEnglishWhateverTheLocale) {
    const Heard heard = play({});
    ASSERT_EQ(heard.spoken, std::vector<std::string>{kTitle});
    // Here "missing" is the proof of English: the title was looked for at the root, where this
    // pack has none, and not in the es or it folder.
    EXPECT_EQ(heard.missing, std::vector<std::string>{kTitle}) << "English lives at the pack's root";
    EXPECT_TRUE(heard.errors.empty()) << heard.errors;
}

TEST_F(HeadlessVoices, AnUnknownLanguageFallsBackToEnglishWithOneLogLine) {
    const Heard heard = play({"--language", "sv"});
    // Missing again, so the fallback looked in the English place and not in some other language's
    // folder.
    EXPECT_EQ(heard.missing, std::vector<std::string>{kTitle});
    std::istringstream lines(heard.errors);
    std::vector<std::string> said;
    for (std::string line; std::getline(lines, line);) said.push_back(line);
    // Exactly one line: the message is neither repeated nor joined by others on the error output.
    ASSERT_EQ(said.size(), 1u) << heard.errors;
    EXPECT_NE(said[0].find("'sv'"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("English"), std::string::npos) << said[0];
}

}  // namespace
