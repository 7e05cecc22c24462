// Asset lookup, picture sizes from PNG and JPEG headers (also broken ones),
// the drawn box a PNG notes, missing pictures, and sprite-frame atlases.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/core_fixture.h"

namespace {

using namespace coretest;
namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Builds PNG and JPEG headers in memory and checks what the engine reads from them, first through
// the header functions alone and then through asset lookup, pictures, sprites and atlases. The
// helpers write headers and chunks without real pixels, so these tests cover sizes, notes and
// lookup but no decoding. The asset tests put their files into a temporary tree with two search
// folders and install a sink that collects what the engine logs or finds missing. The random tests
// accept that damaged bytes may still parse, and check only that the result stays within its
// limits.
Bytes pngHeader(uint32_t w, uint32_t h) {
    // The PNG signature, then the length 13 and type of the IHDR chunk: 16 bytes, so width and
    // height take up bytes 16 to 23.
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Most significant byte first: 256 goes out as 0, 0, 1, 0.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
    // Five bytes complete the 13 of IHDR after the two sizes; the last four leave the CRC at zero,
    // so a reader that checked it would refuse these headers.
    for (unsigned char rest : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(rest);  // depth, colour, ..., crc
    return b;
}

// SOI, an APP0 segment, fill bytes, then a frame header of the given kind.
Bytes jpegHeader(unsigned w, unsigned h, unsigned char frameMarker = 0xC0) {
    // JPEG segment lengths count their own two bytes: 7 is 2 plus the five bytes of payload. The
    // frame's 17 covers the length, the depth, four bytes of size and the ten component bytes. The
    // additional 0xFF before the marker is fill that a reader has to step over.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x07, 'J', 'F', 'I', 'F', 0x00, 0xFF, 0xFF, frameMarker, 0x00, 0x11, 8};
    // JPEG stores the height before the width, unlike PNG.
    for (unsigned v : {h, w}) {
        b.push_back(static_cast<unsigned char>(v >> 8));
        b.push_back(static_cast<unsigned char>(v));
    }
    for (int i = 0; i < 10; ++i) b.push_back(1);  // components
    return b;
}

// Also called with empty vectors, where the length is 0 and the pointer may be null.
std::optional<eng::Size> sizeOf(const Bytes& b) { return eng::pictureSizeFromHeader(b.data(), b.size()); }

TEST(PictureHeaders, SizesOfWellFormedHeaders) {
    struct Case { Bytes bytes; eng::Size size; };
    const Case kCases[] = {
        {pngHeader(256, 128), {256, 128}},
        {pngHeader(1, 65535), {1, 65535}},
        {jpegHeader(1024, 768), {1024, 768}},
        {jpegHeader(3, 2, 0xC2), {3, 2}},   // progressive
        {jpegHeader(17, 9, 0xC1), {17, 9}},
    };
    for (const Case& c : kCases) {
        const auto size = sizeOf(c.bytes);
        // Stops the test here, since reading an empty optional below would be undefined.
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(*size, c.size);
    }
}

TEST(PictureHeaders, EveryTruncationIsRefused) {
    for (const Bytes& whole : {pngHeader(20, 30), jpegHeader(20, 30)}) {
        for (std::size_t n = 0; n < whole.size(); ++n) {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(n));
            // A cut is refused only as long as the size itself is incomplete. PNG needs 24 bytes,
            // 16 plus two sizes of 4; JPEG needs all but the ten component bytes, which is 21 of
            // 31.
            const std::size_t needed = whole[0] == 0x89 ? 24 : whole.size() - 10;
            EXPECT_EQ(sizeOf(cut).has_value(), n >= needed) << n;
        }
    }
    // The length claims 100 bytes, so the null pointer has to be refused for its own sake.
    EXPECT_FALSE(eng::pictureSizeFromHeader(nullptr, 100).has_value());
}

TEST(PictureHeaders, MalformedHeadersAreRefused) {
    Bytes zeroWidth = pngHeader(0, 10);
    Bytes notIhdr = pngHeader(10, 10);
    // Byte 12 is the first letter of the chunk type; the sizes after it are still good.
    notIhdr[12] = 'X';
    // PNG sizes end at 2^31 - 1, so this is the first value that is too large.
    Bytes huge = pngHeader(0x80000000u, 10);
    Bytes jpegZero = jpegHeader(0, 10);
    Bytes dataFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02};  // scan before any frame
    // Claims 65535 bytes where only one follows the length.
    Bytes longSegment = {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF, 0x00};
    // A length of 1 cannot even cover its own two bytes, so the segment is refused although a
    // frame marker comes next.
    Bytes shortSegment = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0xFF, 0xC0};
    // Length 4 leaves two bytes after the length field, short of the five that depth, height and
    // width need.
    Bytes shortFrame = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x04, 8, 0, 0xFF, 0xD9};
    // 0x12 stands where a marker has to begin with 0xFF.
    Bytes noMarker = {0xFF, 0xD8, 0x12, 0x34};
    Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 10, 0, 10, 0};
    for (const Bytes& b : {zeroWidth, notIhdr, huge, jpegZero, dataFirst, longSegment, shortSegment, shortFrame, noMarker, gif})
        EXPECT_FALSE(sizeOf(b).has_value());
}

TEST(PictureHeaders, GarbageNeverCrashes) {
    // The fixed seed gives the same rounds on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 2000; ++round) {
        Bytes b = round % 2 ? jpegHeader(5, 5) : pngHeader(5, 5);
        // The new length runs from 0 to 7 bytes past the original; bytes added at the end are
        // zero.
        b.resize(random() % (b.size() + 8));
        // Overwrites up to three bytes. The check for empty comes first because the index is taken
        // modulo the size.
        for (int flips = random() % 4; flips > 0 && !b.empty(); --flips) b[random() % b.size()] = random() & 0xFF;
        const auto size = sizeOf(b);
        // Damage may miss the size or leave another valid one, so a result is allowed as long as
        // it is positive.
        if (size) {
            EXPECT_GT(size->width, 0);
            EXPECT_GT(size->height, 0);
        }
    }
}

// A chunk of `type` holding `body` (the CRC is not checked).
Bytes pngChunk(const std::string& type, const std::string& body, uint32_t length) {
    Bytes b;
    // The length is passed in separately so that a chunk can claim more than it holds. In a
    // well-formed chunk it counts the body only, without type and CRC.
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(length >> shift));
    b.insert(b.end(), type.begin(), type.end());
    b.insert(b.end(), body.begin(), body.end());
    for (int k = 0; k < 4; ++k) b.push_back(0);
    return b;
}
Bytes pngChunk(const std::string& type, const std::string& body) {
    return pngChunk(type, body, static_cast<uint32_t>(body.size()));
}
// A tEXt chunk holds a keyword, a zero byte and the text. The zero is added as a char because
// inside a plain literal it would end the conversion to a string.
std::string drawnText(const std::string& box) { return std::string("drawn") + '\0' + box; }

TEST(PictureDrawnBox, ReadFromTheDrawnTextChunkBeforeTheImageData) {
    struct Case {
        const char* name;
        std::vector<Bytes> chunks;  // after an 84 x 84 header
        std::optional<eng::Rect> box;
    };
    // The four numbers are x, y, width and height, and the box has to fit its canvas: 0 + 84 just
    // fits, while 80 + 5 = 85 is past 84. A note that breaks a rule gives no box at all; nothing
    // is clipped or guessed. Reading ends at the image data, so a note after IDAT is not found.
    const Case kCases[] = {
        {"the note", {pngChunk("tEXt", drawnText("7 6 71 69"))}, eng::Rect{7, 6, 71, 69}},
        {"the whole canvas", {pngChunk("tEXt", drawnText("0 0 84 84"))}, eng::Rect{0, 0, 84, 84}},
        {"after another text", {pngChunk("tEXt", std::string("Title") + '\0' + "1 2 3 4"),
                                pngChunk("tEXt", drawnText("1 2 3 4"))}, eng::Rect{1, 2, 3, 4}},
        {"no note", {pngChunk("IDAT", "xx"), pngChunk("IEND", "")}, std::nullopt},
        {"after the image data", {pngChunk("IDAT", "xx"), pngChunk("tEXt", drawnText("1 2 3 4"))}, std::nullopt},
        {"past the right edge", {pngChunk("tEXt", drawnText("80 0 5 10"))}, std::nullopt},
        {"past the top", {pngChunk("tEXt", drawnText("0 80 10 5"))}, std::nullopt},
        {"nothing wide", {pngChunk("tEXt", drawnText("7 6 0 69"))}, std::nullopt},
        {"three numbers", {pngChunk("tEXt", drawnText("7 6 71"))}, std::nullopt},
        {"five numbers", {pngChunk("tEXt", drawnText("7 6 71 69 1"))}, std::nullopt},
        {"two spaces", {pngChunk("tEXt", drawnText("7  6 71 69"))}, std::nullopt},
        {"a sign", {pngChunk("tEXt", drawnText("-7 6 71 69"))}, std::nullopt},
        {"letters", {pngChunk("tEXt", drawnText("a b c d"))}, std::nullopt},
        {"a huge number", {pngChunk("tEXt", drawnText("1 2 3 99999999999999999999"))}, std::nullopt},
        {"a chunk longer than the file", {pngChunk("tEXt", drawnText("1 2 3 4"), 4000)}, std::nullopt},
    };
    for (const Case& c : kCases) {
        // Adds the name of the case to the message of any check that fails below.
        SCOPED_TRACE(c.name);
        Bytes b = pngHeader(84, 84);
        for (const Bytes& chunk : c.chunks) b.insert(b.end(), chunk.begin(), chunk.end());
        const auto box = eng::drawnBoxFromPng(b.data(), b.size());
        // Past this line both sides agree on whether there is a box, so c.box may be read wherever
        // `box` is set.
        ASSERT_EQ(box.has_value(), c.box.has_value());
        if (box) {
            EXPECT_EQ(box->origin, c.box->origin);
            EXPECT_EQ(box->size, c.box->size);
        }
    }
    EXPECT_FALSE(eng::drawnBoxFromPng(nullptr, 100).has_value());
    // The pointer and the length come from two temporaries, and both live until the whole
    // expression is done.
    EXPECT_FALSE(eng::drawnBoxFromPng(jpegHeader(84, 84).data(), jpegHeader(84, 84).size()).has_value());
}

TEST(PictureDrawnBox, GarbageNeverCrashesAndABoxIsInsideItsCanvas) {
    std::mt19937 random(54321);
    Bytes whole = pngHeader(20, 30);
    const Bytes chunk = pngChunk("tEXt", drawnText("2 3 10 20"));
    whole.insert(whole.end(), chunk.begin(), chunk.end());
    for (int round = 0; round < 4000; ++round) {
        // Each round starts from the intact file, so damage does not pile up from one round to the
        // next.
        Bytes b = whole;
        b.resize(random() % (b.size() + 4));
        for (int flips = random() % 4; flips > 0 && !b.empty(); --flips) b[random() % b.size()] = random() & 0xFF;
        const auto box = eng::drawnBoxFromPng(b.data(), b.size());
        const auto size = sizeOf(b);
        if (!box) continue;
        // A box makes sense only within a canvas, so bytes that yield a box must yield a size too.
        ASSERT_TRUE(size.has_value());
        EXPECT_GE(box->minX(), 0);
        EXPECT_GE(box->minY(), 0);
        EXPECT_GT(box->size.width, 0);
        EXPECT_GT(box->size.height, 0);
        EXPECT_LE(box->maxX(), size->width);
        EXPECT_LE(box->maxY(), size->height);
    }
}

// Counts what the engine reports about assets.
class ReportSink : public eng::TraceSink {
public:
    // The level is left out, so the tests compare tag and text alone.
    void log(int, const std::string& tag, const std::string& text) override { logs.push_back(tag + ": " + text); }
    void missingAsset(const std::string& file) override { missing.push_back(file); }
    // Repeated names are kept, which lets the tests count how often a file was reported.
    std::vector<std::string> logs, missing;
};

class AssetsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Process id and test name keep tests that run at the same time out of each other's files.
        root_ = fs::temp_directory_path() / ("pipfruit_core_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "pack" / "sub");
        fs::create_directories(root_ / "base");
        // The order matters: "pack" is searched before "base".
        eng::Assets::instance().setSearchPath({(root_ / "pack").string(), (root_ / "base").string()});
        eng::setTraceSink(&sink_);
    }
    void TearDown() override {
        // The sink is a member of this fixture, so the engine has to let go of it before it is
        // destroyed; doing it first also keeps the reset below from reaching it.
        eng::setTraceSink(nullptr);
        fs::remove_all(root_);
        CoreTest::TearDown();
    }
    // The path is relative to root_, so a test can also place a file outside both search folders.
    // The folder itself must exist already.
    void write(const std::string& where, const Bytes& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the engine looks at it.
        std::ofstream(root_ / where, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
    }
    void write(const std::string& where, const std::string& text) { write(where, Bytes(text.begin(), text.end())); }

    fs::path root_;
    ReportSink sink_;
};

TEST_F(AssetsTest, FirstFolderOfTheSearchPathWins) {
    write("base/Ball.png", pngHeader(10, 10));
    write("base/Only.png", pngHeader(3, 4));
    write("pack/Ball.png", pngHeader(20, 30));
    write("pack/sub/Deep Name.jpg", jpegHeader(7, 8));
    EXPECT_EQ(eng::Sprite::create("Ball.png")->contentSize(), eng::Size(20, 30));
    EXPECT_EQ(eng::Sprite::create("Only.png")->contentSize(), eng::Size(3, 4));
    EXPECT_EQ(eng::Sprite::create("sub/Deep Name.jpg")->contentSize(), eng::Size(7, 8));
    // Only.png is not in the first folder, and passing over a folder must not be logged as a miss.
    EXPECT_TRUE(sink_.logs.empty());
}

TEST_F(AssetsTest, APicturesDrawnBoxIsItsNoteOrItsWholeCanvas) {
    Bytes noted = pngHeader(40, 30);
    const Bytes chunk = pngChunk("tEXt", drawnText("5 4 20 10"));
    noted.insert(noted.end(), chunk.begin(), chunk.end());
    write("pack/Noted.png", noted);
    write("pack/Plain.png", pngHeader(40, 30));
    write("pack/Photo.jpg", jpegHeader(7, 8));
    auto& pictures = eng::Pictures::instance();
    // Turns the optional box into a list of numbers, empty for no box, so that one comparison
    // covers both cases.
    const auto box = [&](const std::string& file) {
        const auto found = pictures.drawnBox(file);
        return found ? std::vector<float>{found->minX(), found->minY(), found->size.width, found->size.height}
                     : std::vector<float>{};
    };
    EXPECT_EQ(box("Noted.png"), (std::vector<float>{5, 4, 20, 10}));
    EXPECT_EQ(box("Plain.png"), (std::vector<float>{0, 0, 40, 30}));
    EXPECT_EQ(box("Photo.jpg"), (std::vector<float>{0, 0, 7, 8}));
    EXPECT_EQ(box("Gone.png"), std::vector<float>{});
    // Asking for the box is enough to get a missing file reported; files without a note are not
    // reported.
    EXPECT_EQ(sink_.missing, std::vector<std::string>{"Gone.png"});
}

TEST_F(AssetsTest, TheLookupObserverSeesEveryNameLookedUpFoundOrNot) {
    write("pack/Ball.png", pngHeader(10, 10));
    std::vector<std::string> seen;
    eng::Assets::instance().setLookupObserver([&](const std::string& file) { seen.push_back(file); });
    eng::Sprite::create("Ball.png");
    EXPECT_FALSE(eng::Assets::instance().resolve("Gone.mp3"));
    // One entry for each lookup, even though the missing name has two folders to be tried in.
    EXPECT_EQ(seen, (std::vector<std::string>{"Ball.png", "Gone.mp3"}));
}

TEST_F(AssetsTest, NamesThatLeaveTheFolderAreRefused) {
    write("base/Inside.txt", std::string("x"));
    // This file really exists next to the two search folders, so a refusal below cannot be put
    // down to a missing file.
    write("Outside.txt", std::string("secret"));
    auto& assets = eng::Assets::instance();
    EXPECT_TRUE(assets.resolve("Inside.txt").has_value());
    const std::string absolute = (root_ / "Outside.txt").string();
    // From "pack", the first two names would both lead to Outside.txt. The plain "sub" stays
    // inside but is a folder, not a file.
    for (const std::string& name : {std::string("../Outside.txt"), std::string("sub/../../Outside.txt"),
                                    std::string(".."), std::string(), absolute, std::string("/etc/passwd"),
                                    std::string("sub")})
        EXPECT_FALSE(assets.resolve(name).has_value()) << name;
    EXPECT_EQ(assets.readText("Inside.txt"), std::optional<std::string>("x"));
    // Reading text follows the same rule as resolving a name.
    EXPECT_FALSE(assets.readText("../Outside.txt").has_value());
}

TEST_F(AssetsTest, MissingPictureGivesAnEmptySpriteAndOneReport) {
    eng::Sprite* first = eng::Sprite::create("Nowhere.png");
    eng::Sprite* second = eng::Sprite::create("Nowhere.png");
    for (eng::Sprite* s : {first, second}) {
        EXPECT_EQ(s->contentSize(), eng::Size(0, 0));
        // The sprite keeps the name it was asked for although no picture was found.
        EXPECT_EQ(s->file(), "Nowhere.png");
    }
    // Two sprites, one report: a name already reported is not reported again.
    ASSERT_EQ(sink_.logs.size(), 1u);
    EXPECT_NE(sink_.logs[0].find("Nowhere.png"), std::string::npos);
    EXPECT_EQ(sink_.missing, (std::vector<std::string>{"Nowhere.png"}));
}

TEST_F(AssetsTest, UnreadablePictureGivesAnEmptySpriteAndOneReport) {
    write("pack/Broken.png", std::string("not a picture at all"));
    write("pack/Good.png", pngHeader(5, 6));
    eng::Sprite* sprite = eng::Sprite::create("Good.png");
    sprite->setTexture("Broken.png");
    // The size falls back to zero and does not stay at the 5 x 6 of the picture before.
    EXPECT_EQ(sprite->contentSize(), eng::Size(0, 0));
    sprite->setTexture("Broken.png");
    EXPECT_EQ(sink_.missing, (std::vector<std::string>{"Broken.png"}));
    EXPECT_EQ(sink_.logs.size(), 1u);
    // A failed picture does no lasting harm to the sprite; the next good one sets the size again.
    sprite->setTexture("Good.png");
    EXPECT_EQ(sprite->contentSize(), eng::Size(5, 6));
}

TEST_F(AssetsTest, AFileStillToComeIsNotMissingUntilNothingMoreComes) {
    auto& assets = eng::Assets::instance();
    // On its way into the second folder of the search path only.
    std::string coming = (root_ / "base" / "Late.png").string();
    // The check is given full paths, one folder of the search path at a time. `coming` is captured
    // by reference so that the test can change the answer later on.
    assets.setComingCheck([&coming](const std::string& path) { return path == coming; });
    EXPECT_TRUE(assets.isComing("Late.png"));
    EXPECT_FALSE(assets.isComing("Other.png"));
    // From "pack" this name would lead to the very path that is on its way, yet a name that leaves
    // the folder is refused here too.
    EXPECT_FALSE(assets.isComing("../base/Late.png"));
    eng::Sprite::create("Late.png");
    EXPECT_TRUE(sink_.missing.empty());
    EXPECT_TRUE(sink_.logs.empty());
    coming.clear();
    // The first failed attempt must not have settled the matter: the same name is looked up afresh
    // and reported now that nothing more is coming.
    eng::Sprite::create("Late.png");
    EXPECT_EQ(sink_.missing, (std::vector<std::string>{"Late.png"}));
}

TEST_F(AssetsTest, SpriteFramesFromAnAtlas) {
    write("pack/Atlas.plist", std::string(R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>picture</key><string>Atlas.png</string>
  <key>frames</key><dict>
    <key>apple</key><array><real>0</real><real>10</real><real>64</real><real>32</real></array>
    <key>pear</key><array><integer>64</integer><integer>0</integer><integer>16</integer><integer>48</integer></array>
    <key>broken</key><array><real>1</real></array>
  </dict>
</dict></plist>)"));
    auto& frames = eng::SpriteFrames::instance();
    // A single broken frame does not fail the atlas; the others can still be used.
    ASSERT_TRUE(frames.load("Atlas.plist"));
    eng::Sprite* pear = eng::Sprite::createWithFrame("pear");
    EXPECT_EQ(pear->contentSize(), eng::Size(16, 48));
    // The four numbers are x, y, width and height. This frame is written with integers and "apple"
    // with reals, and both forms are accepted in a plist.
    EXPECT_EQ(pear->textureRect(), eng::Rect(64, 0, 16, 48));
    EXPECT_EQ(pear->pictureFile(), "Atlas.png");
    EXPECT_EQ(pear->file(), "pear");
    // One number where four are needed, so the frame is left out and not filled up with zeros.
    EXPECT_EQ(frames.find("broken"), nullptr);
    EXPECT_EQ(sink_.logs.size(), 1u);  // the broken frame, named
    EXPECT_EQ(eng::Sprite::createWithFrame("plum")->contentSize(), eng::Size(0, 0));
    // An unknown frame name is reported in the same way as a missing file.
    EXPECT_EQ(sink_.missing, (std::vector<std::string>{"plum"}));
}

TEST_F(AssetsTest, UnreadableAtlasIsRefused) {
    // The text breaks off after a key, with its tags still open.
    write("pack/Bad.plist", std::string("<plist><dict><key>frames</key>"));
    EXPECT_FALSE(eng::SpriteFrames::instance().load("Bad.plist"));
    EXPECT_FALSE(eng::SpriteFrames::instance().load("Missing.plist"));
    // A file that is there but cannot be read is reported as missing too.
    EXPECT_EQ(sink_.missing, (std::vector<std::string>{"Bad.plist", "Missing.plist"}));
}

TEST_F(AssetsTest, LogGoesToTheTraceAlways) {
    // The fixture has turned output to stderr off, and the line still has to reach the sink.
    eng::log(eng::kLogInfo, "game", "hello");
    EXPECT_EQ(sink_.logs, (std::vector<std::string>{"game: hello"}));
}

}  // namespace
