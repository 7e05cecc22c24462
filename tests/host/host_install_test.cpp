// The desktop install, as `cmake --install` and `cpack -G DEB` lay it out:
// every file in its usual place under the prefix, and the installed program
// starting from there on the installed pack.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/ProgramSession.h"

namespace {

namespace fs = std::filesystem;
using testfiles::pngSize;
using testfiles::readFile;

// Used both for the list of wanted files and for checking each icon's real pixel size.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Paths are relative to the root, so trees in different places can be compared, and the set keeps
// them sorted. Directories are left out, so an empty one goes unnoticed.
std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) found.insert(fs::relative(entry.path(), root).string());
    return found;
}

// What the prefix must hold: the program, its pack whole, the desktop
// entry, the AppStream metadata and an icon at each usual size.
std::set<std::string> expectedFiles() {
    std::set<std::string> want{"bin/pipfruit", "share/applications/pipfruit.desktop",
                               "share/metainfo/pipfruit.metainfo.xml"};
    for (int size : kIconSizes) {
        const std::string side = std::to_string(size);
        want.insert("share/icons/hicolor/" + side + "x" + side + "/apps/pipfruit.png");
    }
    // Read from the source pack at run time: a file added to the pack is wanted in the install
    // without a change here.
    for (const std::string& file : filesUnder(PIPFRUIT_PACK_DIR)) want.insert("share/pipfruit/pack/" + file);
    return want;
}

// Each test works in a scratch directory of its own; the helpers run a program there, compare a
// finished prefix with the expected files, and then start the program from that prefix.
class Install : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep tests that run at the same time out of each
        // other's directories.
        scratch = fs::temp_directory_path() / ("pipfruit-install-" + std::to_string(::getpid()) + "-" + info->name());
        // An earlier process with the same id may have left files behind, which would show up as
        // unwanted.
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }

    // Runs a build or packaging tool to its end with the current environment. Its input is an
    // empty file, so a tool that reads from it meets the end at once and does not wait.
    programtest::Outcome tool(const std::string& program, const std::vector<std::string>& args) {
        std::ofstream(scratch / "stdin").flush();
        return programtest::runProgram(program, args, programtest::environmentWithout({}), scratch / "stdin",
                                       scratch);
    }

    // Every file in its place, each icon its size, the entry and the
    // metadata naming the program, its icon and its version.
    void expectLayout(const fs::path& prefix) {
        // Both are sorted sets, which set_difference needs. It is run both ways, so a file left
        // out and a file too many are told apart.
        const std::set<std::string> found = filesUnder(prefix), want = expectedFiles();
        std::vector<std::string> missing, extra;
        std::set_difference(want.begin(), want.end(), found.begin(), found.end(), std::back_inserter(missing));
        std::set_difference(found.begin(), found.end(), want.begin(), want.end(), std::back_inserter(extra));
        // The message is built only when the check fails, and then the list has a front to name.
        EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
        EXPECT_TRUE(extra.empty()) << extra.size() << " not wanted, first " << extra.front();
        for (int size : kIconSizes) {
            const std::string side = std::to_string(size);
            EXPECT_EQ(pngSize(prefix / ("share/icons/hicolor/" + side + "x" + side + "/apps/pipfruit.png")),
                      (std::pair<uint32_t, uint32_t>(size, size)))
                << side;
        }
        const std::string entry = readFile(prefix / "share/applications/pipfruit.desktop");
        // The newlines on both sides pin whole lines: "Exec=pipfruit" followed by an argument
        // would not match.
        for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=pipfruit\n", "\nIcon=pipfruit\n"})
            EXPECT_NE(entry.find(line), std::string::npos) << line;
        const std::string meta = readFile(prefix / "share/metainfo/pipfruit.metainfo.xml");
        EXPECT_NE(meta.find("<launchable type=\"desktop-id\">pipfruit.desktop</launchable>"), std::string::npos);
        EXPECT_NE(meta.find(std::string("<release version=\"") + PIPFRUIT_VERSION + "\""), std::string::npos);
    }

    // The installed program starts headless on the installed pack: its play
    // button, swapped for a picture of another size, shows that size.
    void expectRunsFrom(const fs::path& prefix) {
        const fs::path program = prefix / "bin" / "pipfruit";
        const programtest::Outcome version = tool(program.string(), {"--version"});
        EXPECT_EQ(version.out, std::string("pipfruit ") + PIPFRUIT_VERSION + "\n");

        const fs::path play = prefix / "share/pipfruit/pack/Main_Btn_1.png";
        std::string png = readFile(play);
        // A PNG opens with an 8-byte signature and the 8-byte head of its first chunk; width and
        // height follow at bytes 16 and 20, four bytes each, highest first. The replacement
        // therefore needs at least 24 bytes.
        ASSERT_GE(png.size(), 24u);
        // The length 8 is given because the text starts with a zero byte, which would otherwise
        // end the string at once.
        png.replace(16, 8, std::string("\0\0\0\x4d\0\0\0\x4d", 8));  // 77 x 77
        // The temporary stream is closed at the end of the statement, so the picture is complete
        // on disk before the program starts.
        std::ofstream(play, std::ios::binary) << png;

        std::ofstream(scratch / "commands") << "{\"op\":\"tree\"}\n";
        // A pack named in the caller's environment could be used instead of the installed one, so
        // that variable is dropped. HOME then points into the scratch directory, away from the
        // user's own files.
        std::vector<std::string> env = programtest::environmentWithout({"PIPFRUIT_PACK", "XDG_DATA_HOME", "HOME"});
        env.push_back("HOME=" + scratch.string());
        const programtest::Outcome run =
            programtest::runProgram(program, {"--headless"}, env, scratch / "commands", scratch);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("\"file\":\"Main_Btn_1.png\""), std::string::npos);
        // The source pack's picture was not changed, so a size of 77 can only come from the copy
        // under this prefix.
        EXPECT_NE(run.out.find("\"size\":[77.0,77.0]"), std::string::npos) << "not the installed pack";
    }

    fs::path scratch;
};

TEST_F(Install, CmakeInstallPutsEachFileInItsPlace) {
    const fs::path prefix = scratch / "prefix";
    const programtest::Outcome o =
        tool(PIPFRUIT_CMAKE, {"--install", PIPFRUIT_BUILD_DIR, "--prefix", prefix.string()});
    // Stops here with the tool's output, as walking a prefix that was not made would only throw.
    ASSERT_EQ(o.status, 0) << o.out << o.err;
    expectLayout(prefix);
    expectRunsFrom(prefix);
}

TEST_F(Install, DebPackageHoldsTheSameUnderUsr) {
    // The package goes to the scratch directory, while its settings come from the build's own
    // configuration.
    const programtest::Outcome made = tool(PIPFRUIT_CPACK, {"-G", "DEB", "-B", (scratch / "out").string(), "--config",
                                                           std::string(PIPFRUIT_BUILD_DIR) + "/CPackConfig.cmake"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    // pipfruit_<version>_<architecture>.deb, the one package made.
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(scratch / "out"))
        if (entry.path().extension() == ".deb") deb = entry.path();
    // If no package was found the path is empty and fails here too. The underscore after the
    // version keeps a longer version with the same beginning from matching.
    ASSERT_TRUE(deb.filename().string().starts_with("pipfruit_" + std::string(PIPFRUIT_VERSION) + "_")) << made.out;
    const programtest::Outcome info = tool("/usr/bin/dpkg-deb", {"--field", deb.string(), "Package", "Depends"});
    EXPECT_NE(info.out.find("Package: pipfruit"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("libsdl2-2.0-0"), std::string::npos) << info.out;

    // Unpacks the files without installing the package, so no special rights are needed and the
    // system is not touched.
    const programtest::Outcome unpacked = tool("/usr/bin/dpkg-deb", {"-x", deb.string(), (scratch / "root").string()});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    // Inside the package the prefix is /usr, so that is where the layout starts in the unpacked
    // tree.
    expectLayout(scratch / "root" / "usr");
    expectRunsFrom(scratch / "root" / "usr");
}

}  // namespace
