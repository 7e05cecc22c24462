// A puzzle recipe that does not say how big its fruit is, or asks for one
// bigger than its card, fails that picture (the generator says why, naming
// the file) and the pack with it: nothing half drawn is left behind and the
// pack is not marked as made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <unistd.h>

#include "assets/generator/Process.h"

namespace {

namespace fs = std::filesystem;

struct BadRecipe {
    const char* name;
    const char* recipe;
};

void PrintTo(const BadRecipe& r, std::ostream* out) { *out << r.name << ": " << r.recipe; }

class PuzzleRecipe : public testing::TestWithParam<BadRecipe> {};

TEST_P(PuzzleRecipe, IsRefused) {
    const fs::path root = fs::temp_directory_path() /
                          ("pipfruit-puzzle-recipe-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(root);
    // No voices in this manifest, so no language tables either.
    fs::create_directories(root / "voices");
    {
        std::ofstream manifest(root / "manifest.tsv");
        manifest << "file\tkind\twidth\theight\trecipe\twhy\n"
                 << "Card.png\tpicture\t296\t390\t" << GetParam().recipe << "\ta card\n";
    }
    const auto r = pack::runProgram(PIPFRUIT_PACK_TOOL, {"--manifest", (root / "manifest.tsv").string(), "--out",
                                                         (root / "pack").string(), "--stamp",
                                                         (root / "stamp").string()});
    EXPECT_FALSE(r.ok);
    // Refused, not crashed: the run ends on its own, counting the picture.
    EXPECT_NE(r.error.find("exited with 1"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("1 of 1 files failed"), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(root / "pack" / "Card.png"));
    EXPECT_FALSE(fs::exists(root / "stamp"));
    fs::remove_all(root);
}

constexpr BadRecipe kBadRecipes[] = {
    {"noSize", "puzzle id=23 part=card at=-18,-48"},
    {"noScale", "puzzle id=23 part=up at=-18,-48 fruit=125"},
    {"biggerThanTheCard", "puzzle id=23 part=down at=-18,-48 fruit=125 scale=2.5"},
};

INSTANTIATE_TEST_SUITE_P(Bad, PuzzleRecipe, testing::ValuesIn(kBadRecipes),
                         [](const testing::TestParamInfo<BadRecipe>& info) { return std::string(info.param.name); });

}  // namespace
