// A whole file in one read: every byte, across many reads of the buffer,
// and nothing for what cannot be read as a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Files.h"

namespace {

namespace fs = std::filesystem;

class ReadFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("pipfruit-files-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(ReadFile, EveryByteOfALargeBinaryFile) {
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
    const fs::path path = folder_ / "big.bin";
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(eng::readFile(path.string()), bytes);
}

TEST_F(ReadFile, AnEmptyFileIsEmptyText) {
    const fs::path path = folder_ / "empty";
    std::ofstream{path};
    EXPECT_EQ(eng::readFile(path.string()), std::string());
}

TEST_F(ReadFile, NothingForAMissingFileOrAFolder) {
    EXPECT_EQ(eng::readFile((folder_ / "missing").string()), std::nullopt);
    EXPECT_EQ(eng::readFile(folder_.string()), std::nullopt);
}

}  // namespace
