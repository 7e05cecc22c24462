// The pack is the same bytes from one generation to the next: no time
// stamps, no random padding, no noise from an unseeded source.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "PackFiles.h"
#include "assets/generator/Process.h"

namespace {

namespace fs = std::filesystem;

TEST(Reproducible, ASecondGenerationWritesTheSameBytes) {
    const fs::path again = fs::temp_directory_path() / ("pipfruit-pack-again-" + std::to_string(::getpid()));
    fs::remove_all(again);
    const auto r = pack::runProgram(PIPFRUIT_PACK_TOOL, {"--manifest", PIPFRUIT_MANIFEST, "--out", again.string(),
                                                         "--stamp", (again / "stamp").string()});
    ASSERT_TRUE(r.ok) << r.error;
    int compared = 0;
    for (const pack::Entry& e : packtest::manifest()) {
        const auto first = packtest::readFileIfThere(packtest::packPath(e.file));
        const auto second = packtest::readFileIfThere((again / e.file).string());
        ASSERT_TRUE(first && second) << e.file;
        EXPECT_TRUE(*first == *second) << e.file << " differs between two generations";
        ++compared;
    }
    EXPECT_GT(compared, 0);
    fs::remove_all(again);
}

}  // namespace
