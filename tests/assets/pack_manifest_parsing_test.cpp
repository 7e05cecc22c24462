// The manifest reader: a good line becomes an entry; each kind of bad line
// is reported with its line number and left out, and the rest still reads.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "assets/generator/Manifest.h"

namespace {

const std::string kHeader = "# a comment\nfile\tkind\twidth\theight\trecipe\twhy\n";

TEST(ManifestParsing, ReadsAGoodLine) {
    std::vector<std::string> errors;
    const auto entries = pack::parseManifest(
        kHeader + "Fruit_3_1.png\tpicture\t200\t210\tfruit id=3 part=body list=1,2.5\tshows 120 at 0.6\n", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(entries.size(), 1u);
    const auto& e = entries[0];
    EXPECT_EQ(e.file, "Fruit_3_1.png");
    EXPECT_EQ(e.kind, pack::Kind::Picture);
    EXPECT_EQ(e.width, 200);
    EXPECT_EQ(e.height, 210);
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.recipe.name, "fruit");
    // The fallback 0 differs from the 3 in the recipe, so a key that was not found cannot pass
    // here; the "missing" key below shows the fallback itself coming back.
    EXPECT_EQ(e.recipe.number("id", 0), 3);
    EXPECT_EQ(e.recipe.value("part", ""), "body");
    EXPECT_EQ(e.recipe.numbers("list"), (std::vector<double>{1, 2.5}));
    EXPECT_EQ(e.recipe.number("missing", 7), 7);
    EXPECT_EQ(e.why, "shows 120 at 0.6");
}

TEST(ManifestParsing, KeepsSpacesInNamesAndSpokenText) {
    std::vector<std::string> errors;
    // The cells split at tabs alone, so the file name keeps its space and everything after "say "
    // stays one text, apostrophe included. This line also ends in \r\n, which must not stop it
    // from being read.
    const auto entries = pack::parseManifest(kHeader + "Lets Start.mp3\tvoice\t-\t-\tsay Let's start now!\tintro\r\n", errors);
    // With no entry and no error either, front() on the empty vector would be undefined, hence the
    // check in the message.
    ASSERT_EQ(entries.size(), 1u) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(entries[0].file, "Lets Start.mp3");
    EXPECT_EQ(entries[0].recipe.text(), "Let's start now!");
}

struct BadLine {
    const char* name;        // the case, in the test's name
    const char* line;
    const char* complaint;   // part of the message
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BadLine's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const BadLine& b, std::ostream* out) { *out << b.name; }

class ManifestBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(ManifestBadLine, IsReportedWithItsLineAndLeftOut) {
    std::vector<std::string> errors;
    const std::string good = "a.png\tpicture\t10\t10\tblank\tok\n";
    const auto entries = pack::parseManifest(kHeader + good + GetParam().line + "\n" + "b.png\tpicture\t5\t5\tblank\tok\n",
                                             errors);
    // One bad line gives exactly one message, even if it could be faulted twice. The assertion
    // stops the test before errors[0] is read from an empty vector.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line 4"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().complaint), std::string::npos) << errors[0];
    ASSERT_EQ(entries.size(), 2u);   // the good lines around it still count
    EXPECT_EQ(entries[1].file, "b.png");
}

// Each line departs from a good one in one respect, so the complaint can be tied to its cause.
// NoReason keeps its last tab: the sixth cell is there but empty, otherwise it would be a second
// FiveCells. NoRecipe holds a single space, which must count as empty, and 10px must be refused,
// not read as 10. The names become part of the test names, so they need to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, ManifestBadLine,
    testing::Values(BadLine{"FiveCells", "x.png\tpicture\t10\t10\tblank", "6 tab-separated cells"},
                    BadLine{"SevenCells", "x.png\tpicture\t10\t10\tblank\tok\textra", "6 tab-separated cells"},
                    BadLine{"UnknownKind", "x.png\tpainting\t10\t10\tblank\tok", "unknown kind"},
                    BadLine{"VoiceNotMp3", "x.png\tvoice\t-\t-\tsay hi\tok", "must end in .mp3"},
                    BadLine{"PictureNotPng", "x.jpg\tpicture\t10\t10\tblank\tok", "must end in .png"},
                    BadLine{"ZeroWidth", "x.png\tpicture\t0\t10\tblank\tok", "width and height"},
                    BadLine{"HeightTooLarge", "x.png\tpicture\t10\t9999\tblank\tok", "width and height"},
                    BadLine{"WidthWithUnit", "x.png\tpicture\t10px\t10\tblank\tok", "width and height"},
                    BadLine{"SoundWithASize", "x.mp3\tsound\t10\t10\tsox synth 1\tok", "must be '-'"},
                    BadLine{"NoRecipe", "x.png\tpicture\t10\t10\t \tok", "no recipe"},
                    BadLine{"NoReason", "x.png\tpicture\t10\t10\tblank\t", "no reason"},
                    BadLine{"FileNameGoesUp", "../x.png\tpicture\t10\t10\tblank\tok", "bad file name"},
                    BadLine{"FileNameInAFolder", "sub/x.png\tpicture\t10\t10\tblank\tok", "bad file name"},
                    BadLine{"ListedTwice", "a.png\tpicture\t10\t10\tblank\tagain", "listed twice"}),
    [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST(ManifestParsing, AnEmptyManifestHasNoEntriesAndNoErrors) {
    std::vector<std::string> errors;
    EXPECT_TRUE(pack::parseManifest("", errors).empty());
    EXPECT_TRUE(pack::parseManifest(kHeader, errors).empty());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
