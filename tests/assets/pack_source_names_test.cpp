// Every asset name the game's sources spell out is in the manifest: a
// literal name exactly, a printf-style name ("Fruit_%d_1.png") by at least
// one of its expansions.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "tests/assets/pack_files.h"

using namespace packtest;

namespace {

constexpr std::array<const char*, 4> kGameFolders{"app", "screens", "kit", "activities"};

// The code without its comments (a name in a comment is an example, not a
// load); string and character literals are kept whole.
std::string withoutComments(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const std::size_t start = i;
            for (++i; i < text.size() && text[i] != c && text[i] != '\n'; ++i) {
                if (text[i] == '\\') ++i;
            }
            out.append(text, start, i - start + 1);
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const auto end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 1;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// String literals ending in an asset extension, as written (escapes kept).
std::set<std::string> quotedAssetNames(const std::string& code) {
    const std::string text = withoutComments(code);
    static const std::regex kLiteral(R"re("((?:[^"\\\n]|\\.)*\.(?:png|jpg|mp3|plist|json|atlas))")re");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kLiteral); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1].str();
        // A fragment such as ".png" or "_1.png" is the tail of a name built in
        // pieces; only whole names can be looked up.
        if (name[0] == '.' || name[0] == '_') continue;
        names.insert(name);
    }
    return names;
}

// "Fruit_%d_%d.png" -> ^Fruit_[0-9]+_[0-9]+\.png$ (other characters literal).
std::regex patternOf(const std::string& name) {
    std::string re = "^";
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '%' && i + 1 < name.size() && (name[i + 1] == 'd' || name[i + 1] == 'i')) {
            re += "-?[0-9]+";
            ++i;
        } else if (std::string("\\^$.|?*+()[]{}").find(name[i]) != std::string::npos) {
            re += std::string("\\") + name[i];
        } else {
            re += name[i];
        }
    }
    return std::regex(re + "$");
}

bool manifestMatches(const std::string& name) {
    if (name.find('%') == std::string::npos) return entryFor(name) != nullptr;
    const std::regex re = patternOf(name);
    for (const auto& e : manifest()) {
        if (std::regex_match(e.file, re)) return true;
    }
    return false;
}

TEST(SourceNames, FindsLiteralsAndPatternsInCode) {
    const auto names = quotedAssetNames(
        R"(play("Oh_Oh.mp3"); create(fmt("Fruit_%d_1.png", id)); const char* s = "not an asset"; x("a\"b.png"); y(n + ".png"); z(k + "_2.mp3");)");
    EXPECT_EQ(names, (std::set<std::string>{"Oh_Oh.mp3", "Fruit_%d_1.png", "a\\\"b.png"}));
}

TEST(SourceNames, NamesInCommentsAreExamplesNotLoads) {
    const auto names = quotedAssetNames("// shows \"Old.png\"\nplay(\"a//b.mp3\"); /* \"Gone.png\" */ x('\"'); y(\"New.png\");");
    EXPECT_EQ(names, (std::set<std::string>{"a//b.mp3", "New.png"}));
}

TEST(SourceNames, PatternsNeedAnExpansionInTheManifest) {
    EXPECT_TRUE(manifestMatches("Fruit_%d_%d.png"));
    EXPECT_TRUE(manifestMatches("W4_%d.mp3"));
    EXPECT_TRUE(manifestMatches("MAIN SCREEN MUSIC.mp3"));
    EXPECT_FALSE(manifestMatches("Fruit_%d_9.png"));
    EXPECT_FALSE(manifestMatches("Missing.png"));
    EXPECT_FALSE(manifestMatches("W4_%dx.mp3"));
}

TEST(SourceNames, EveryNameTheGameUsesIsInTheManifest) {
    const std::filesystem::path root(PIPFRUIT_SOURCE_DIR);
    int files = 0, names = 0;
    std::vector<std::string> unknown;
    for (const char* folder : kGameFolders) {
        if (!std::filesystem::exists(root / folder)) continue;
        for (const auto& f : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = f.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const auto text = readFileIfThere(f.path().string());
            ASSERT_TRUE(text) << f.path();
            ++files;
            for (const auto& name : quotedAssetNames(*text)) {
                ++names;
                if (!manifestMatches(name)) unknown.push_back(f.path().filename().string() + ": \"" + name + "\"");
            }
        }
    }
    EXPECT_GT(files, 0);
    EXPECT_GT(names, 0);
    for (const auto& u : unknown) ADD_FAILURE() << "not in the manifest: " << u;
}

}  // namespace
