// The pack is the same bytes from one generation to the next: no time
// stamps, no random padding, no noise from an unseeded source, and nothing
// taken from the state of the home folder it is generated in (a new user's,
// a container's, a CI runner's home has never run anything).
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "assets/generator/Process.h"
#include "tests/assets/pack_files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Our environment with HOME and the per-user settings folder moved to `home`.
std::vector<std::string> environmentWithHome(const fs::path& home) {
    std::vector<std::string> env;
    for (char** v = environ; *v; ++v) {
        const std::string entry = *v;
        if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0) env.push_back(entry);
    }
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
    return env;
}

TEST(Reproducible, GenerationsInTwoNewHomeFoldersWriteTheBuildsBytes) {
    const fs::path root = fs::temp_directory_path() / ("pipfruit-pack-again-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* run : {"first", "second"}) {
        const fs::path home = root / run / "home", out = root / run / "pack";
        fs::create_directories(home);
        const auto r = pack::runProgram(PIPFRUIT_PACK_TOOL,
                                        {"--manifest", PIPFRUIT_MANIFEST, "--out", out.string(), "--stamp",
                                         (root / run / "stamp").string()},
                                        environmentWithHome(home));
        ASSERT_TRUE(r.ok) << run << ": " << r.error;
        // Every file of the build's pack, every language's voices with them.
        int compared = 0;
        for (const auto& f : fs::recursive_directory_iterator(PIPFRUIT_PACK_DIR)) {
            if (!f.is_regular_file()) continue;
            const fs::path file = fs::relative(f.path(), PIPFRUIT_PACK_DIR);
            const auto built = packtest::readFileIfThere(f.path());
            const auto again = packtest::readFileIfThere(out / file);
            ASSERT_TRUE(built && again) << file;
            EXPECT_TRUE(*built == *again) << file << " differs in the " << run << " new home folder";
            ++compared;
        }
        EXPECT_GT(compared, static_cast<int>(packtest::manifest().size()));
    }
    fs::remove_all(root);
}

}  // namespace
