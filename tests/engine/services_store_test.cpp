/*
 * Exercises the key-value store on real files in the test's folder: typed values, the text format,
 * saves that replace the file, corrupt and unreadable input, permissions, the save lock and
 * symbolic links. The store is one shared instance, and setters change it in memory until flush()
 * writes the file. A test therefore reopens the store to see what was really saved, or reads the
 * file and the folder's listing directly. Traced events and log lines are checked through sink.
 * The parse tests work on strings alone.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/media_fixture.h"
#include "tests/support/Files.h"

namespace {

using enginetest::EngineTest;
namespace fs = std::filesystem;

using testfiles::readFile;

// The stream is a temporary, closed at the end of the statement, so the text is in the file on
// return. Binary mode keeps line ends as given.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A directory iterator promises no order, so the names are sorted before they are compared.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class StoreTest : public EngineTest {
protected:
    eng::Store& store = eng::Store::instance();
    fs::path file() const { return folder / "game.store"; }
    // The reset comes first so that values read afterwards come from the file and not from what an
    // earlier step or test left in memory.
    void reopen() {
        store.reset();
        store.open(file().string());
    }
};

TEST_F(StoreTest, ValuesSurviveFlushAndReopen) {
    reopen();
    store.setBool("is_first_time_load", true);
    store.setBool("muted", false);
    store.setInt("FirstDate", 341);
    store.setInt("lowest", LLONG_MIN);
    store.setInt("highest", LLONG_MAX);
    store.setInt("key with spaces, ünïcode", -7);
    ASSERT_TRUE(store.flush());

    reopen();
    EXPECT_TRUE(store.getBool("is_first_time_load"));
    // The fallback is the opposite of the stored value, so a lost key would show as true.
    EXPECT_FALSE(store.getBool("muted", true));
    EXPECT_EQ(store.getInt("FirstDate"), 341);
    EXPECT_EQ(store.getInt("lowest"), LLONG_MIN);
    EXPECT_EQ(store.getInt("highest"), LLONG_MAX);
    EXPECT_EQ(store.getInt("key with spaces, ünïcode"), -7);
    // Missing keys and values of the other type give the fallback.
    EXPECT_FALSE(store.getBool("never written"));
    EXPECT_EQ(store.getInt("never written"), 0);
    EXPECT_EQ(store.getInt("muted", 5), 5);
    EXPECT_TRUE(store.getBool("FirstDate", true));
}

TEST_F(StoreTest, WritesAndFlushesAreTracedWithValuesAsText) {
    reopen();
    store.setBool("FirstMail", true);
    store.setBool("FirstMail", false);
    store.setInt("FirstHour", -126);
    store.flush();
    // The whole list is compared: every set leaves its own event, even on the same key, and events
    // keep the order of the calls.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"store FirstMail=true", "store FirstMail=false",
                                                     "store FirstHour=-126", "store_flush"}));
}

TEST_F(StoreTest, KeysThatCannotBeWrittenAreRefused) {
    reopen();
    // An equals sign ends the key and a line break ends the entry, so such keys could not be read
    // back from the file.
    for (const char* key : {"a=b", "line\nbreak", "carriage\rreturn"}) {
        store.setBool(key, true);
        store.setInt(key, 3);
        EXPECT_FALSE(store.getBool(key)) << key;
    }
    EXPECT_TRUE(sink.events.empty());
    ASSERT_TRUE(store.flush());
    // Refused keys do not make the save fail; it writes a file with no entries.
    EXPECT_EQ(readFile(file()), "");
}

TEST_F(StoreTest, TheFileHoldsOneSortedLineAnEntry) {
    reopen();
    store.setInt("b", 42);
    store.setBool("a", true);
    store.setBool("c", false);
    ASSERT_TRUE(store.flush());
    // Entries come out by key, not in the order they were set. The tag before the colon gives the
    // type: b with 0 or 1, i with a decimal number.
    EXPECT_EQ(readFile(file()), "a=b:1\nb=i:42\nc=b:0\n");
}

TEST_F(StoreTest, SampleStoreReads) {
    store.open(std::string(PIPFRUIT_TEST_DATA) + "/progress.store");
    EXPECT_TRUE(store.getBool("is_first_time_load"));
    EXPECT_FALSE(store.getBool("FirstMail", true));
    EXPECT_EQ(store.getInt("FirstDate"), 341);
    EXPECT_EQ(store.getInt("FirstHour"), 126);
}

struct ParseCase {
    const char* text;
    bool ok;
    // Values keep their type tag and are normalised, so i:007 is expected as i:7.
    std::map<std::string, std::string> values;
};

// Accepted: a last line without a line break, blank lines, a carriage return at the line's end, an
// empty key, and a repeated key, whose last value wins. Refused: numbers with a plus sign, a space
// or trailing text, and 9223372036854775808, one above the 64-bit maximum. One bad line fails the
// whole text, even after a good one.
const ParseCase kParseCases[] = {
    {"", true, {}},
    {"a=b:1", true, {{"a", "b:1"}}},
    {"a=b:0\n\nb=i:-5\n", true, {{"a", "b:0"}, {"b", "i:-5"}}},
    {"a=i:007\r\n", true, {{"a", "i:7"}}},
    {"=b:1\n", true, {{"", "b:1"}}},
    {"a=b:1\na=b:0\n", true, {{"a", "b:0"}}},
    {"a=i:9223372036854775807", true, {{"a", "i:9223372036854775807"}}},
    {"no equals sign\n", false, {}},
    {"a=b:2\n", false, {}},
    {"a=b:true\n", false, {}},
    {"a=i:\n", false, {}},
    {"a=i:12x\n", false, {}},
    {"a=i:+5\n", false, {}},
    {"a=i: 5\n", false, {}},
    {"a=i:9223372036854775808\n", false, {}},
    {"a=s:text\n", false, {}},
    {"a=\n", false, {}},
    {"good=b:1\nbad\n", false, {}},
    {"a\rb=b:1\n", false, {}},
};

TEST(StoreParse, AcceptsOnlyWellFormedLines) {
    for (const ParseCase& c : kParseCases) {
        // The entry put in beforehand shows both outcomes: success must replace the map's
        // contents, so it disappears, and failure must leave it alone.
        std::map<std::string, std::string> out{{"untouched", "b:1"}};
        const bool ok = eng::Store::parse(c.text, out);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (ok) {
            EXPECT_EQ(out, c.values) << c.text;
        } else {
            EXPECT_EQ(out.size(), 1u) << "a failed parse changed its output: " << c.text;
        }
    }
}

TEST(StoreParse, EmbeddedNulByteIsMalformed) {
    std::map<std::string, std::string> out;
    // The length is given because a plain C string would end at the NUL and leave the valid a=b:1.
    // The seven characters are five of text, the NUL and the line break.
    EXPECT_FALSE(eng::Store::parse(std::string("a=b:1\0\n", 7), out));
}

TEST(StoreParse, SerialisedValuesParseBack) {
    const std::map<std::string, std::string> values{
        {"", "b:0"}, {"x y", "i:-9223372036854775808"}, {"ü", "b:1"}};
    std::map<std::string, std::string> back;
    ASSERT_TRUE(eng::Store::parse(eng::Store::serialise(values), back));
    EXPECT_EQ(back, values);
}

TEST_F(StoreTest, FlushLeavesNoTemporaryFile) {
    reopen();
    store.setInt("n", 1);
    ASSERT_TRUE(store.flush());
    // The second save has an existing file to replace, which the first did not.
    store.setInt("n", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"game.store", "game.store.lock"}))
        << "the store and the lock saves take turns on";
    EXPECT_EQ(readFile(file()), "n=i:2\n");
}

TEST_F(StoreTest, FailedWriteKeepsTheOldFile) {
    reopen();
    store.setInt("n", 1);
    ASSERT_TRUE(store.flush());
    store.setInt("n", 2);
    {
        // The disk fills up after three bytes of the new file.
        const testfiles::DiskFullPast full(3);
        EXPECT_FALSE(store.flush());
    }
    EXPECT_EQ(readFile(file()), "n=i:1\n");
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"game.store", "game.store.lock"})) << "no half file";
    // The values are still there to be saved once writing works again.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readFile(file()), "n=i:2\n");
}

TEST_F(StoreTest, FailedRenameRemovesTheTemporaryFile) {
    // The store is opened while nothing is there yet. Opened on the folder, it would refuse to
    // save and never get as far as the rename.
    reopen();
    // A folder with something in it where the store should go: the rename fails.
    fs::create_directories(file() / "inside");
    store.setBool("b", true);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
    EXPECT_TRUE(fs::is_directory(file() / "inside"));
}

TEST_F(StoreTest, FlushWithoutAFileFails) {
    store.reset();
    // Setting works with no file open; only the save has nowhere to go.
    store.setBool("b", true);
    EXPECT_FALSE(store.flush());
}

TEST_F(StoreTest, CorruptFileReadsEmptyAndIsKeptAside) {
    // The first line is valid by itself, so reading FirstMail as false proves that nothing is
    // taken from a file with one bad line.
    const std::string garbage = "FirstMail=b:1\n\x01\x02 not a store line\n";
    writeFile(file(), garbage);
    // Number 1 is taken, so the new copy must go to number 2 and leave the earlier one as it was.
    writeFile(file().string() + ".corrupt-1", "an earlier corrupt copy");
    reopen();
    EXPECT_FALSE(store.getBool("FirstMail"));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(readFile(file().string() + ".corrupt-1"), "an earlier corrupt copy");
    EXPECT_EQ(readFile(file().string() + ".corrupt-2"), garbage);

    store.setBool("FirstMail", true);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(file()), "FirstMail=b:1\n");
    EXPECT_EQ(readFile(file().string() + ".corrupt-2"), garbage);
}

// One that cannot be read may hold a whole store all the same (a file the
// game may not read now): it is never moved, and nothing is saved over it.
TEST_F(StoreTest, UnreadableStoreIsLeftAloneAndNothingIsSaved) {
    // A folder in the file's place exists but cannot be read as a file, which sets it apart from
    // both a missing and a corrupt store.
    fs::create_directories(file() / "not a file");
    reopen();
    EXPECT_TRUE(fs::is_directory(file() / "not a file"));
    EXPECT_FALSE(fs::exists(file().string() + ".corrupt-1"));
    ASSERT_FALSE(sink.logs.empty());
    EXPECT_NE(sink.logs.back().find("saves nothing"), std::string::npos) << sink.logs.back();
    store.setInt("n", 3);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(fs::is_directory(file() / "not a file"));
    // The refused save leaves neither a temporary file nor a lock file.
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"game.store"});
}

// A save keeps the store's permissions, whatever they are; a new store is
// the player's alone.
struct ModeCase {
    const char* name;
    int before;  // -1: no store yet
    fs::perms after;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump its bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class StoreModeTest : public StoreTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(StoreModeTest, SaveKeepsThePermissions) {
    const ModeCase& c = GetParam();
    if (c.before >= 0) {
        writeFile(file(), "n=i:1\n");
        fs::permissions(file(), static_cast<fs::perms>(c.before));
    }
    reopen();
    store.setInt("n", 2);
    // A store with mode 0444 can still be saved: renaming a new file over it needs write
    // permission on the folder, not on the file.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(file()), "n=i:2\n");
    EXPECT_EQ(fs::status(file()).permissions(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Modes, StoreModeTest,
                         ::testing::Values(ModeCase{"NewStore", -1, static_cast<fs::perms>(0600)},
                                           ModeCase{"OwnerOnly", 0600, static_cast<fs::perms>(0600)},
                                           ModeCase{"GroupReads", 0640, static_cast<fs::perms>(0640)},
                                           ModeCase{"ReadOnly", 0444, static_cast<fs::perms>(0444)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another game saving on the same store: this one waits its turn, and past
// a while keeps its values in memory and says so.
TEST_F(StoreTest, ASaveWhileAnotherGameHoldsTheLockKeepsTheValues) {
    reopen();
    store.setInt("n", 1);
    ASSERT_TRUE(store.flush());
    // An flock lock belongs to the open file description, so a second open in the same process
    // competes as another process would. The lock file is there because the first flush made it.
    const int other = ::open((file().string() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    store.setInt("n", 2);
    EXPECT_FALSE(store.flush());
    ASSERT_FALSE(sink.logs.empty());
    EXPECT_NE(sink.logs.back().find("another game holds it"), std::string::npos) << sink.logs.back();
    EXPECT_EQ(readFile(file()), "n=i:1\n");
    ::close(other);
    // Closing the descriptor released the lock, and the value 2 was still in memory, so this save
    // needs no new set.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readFile(file()), "n=i:2\n");
}

// What another game saved since this one read the store stays; what this
// one set goes over it.
TEST_F(StoreTest, ASaveKeepsWhatAnotherGameSavedMeanwhile) {
    writeFile(file(), "FirstDate=i:5\nshared=i:1\n");
    reopen();
    writeFile(file(), "FirstDate=i:5\nother=b:1\nshared=i:1\n");
    // Only the keys set here go over the file's: shared becomes 2, while other, which this store
    // had not read, is kept.
    store.setInt("shared", 2);
    store.setBool("mine", true);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(file()), "FirstDate=i:5\nmine=b:1\nother=b:1\nshared=i:2\n");
    // The save also brings the other game's entry into memory, without a reopen.
    EXPECT_TRUE(store.getBool("other"));
}

TEST_F(StoreTest, MissingFileIsAnEmptyStoreAndNothingIsMovedAside) {
    reopen();
    EXPECT_EQ(store.getInt("anything", 9), 9);
    // Opening alone creates nothing, not even the lock file.
    EXPECT_TRUE(fs::is_empty(folder));
}

// A store reached through a symbolic link (a data folder moved elsewhere):
// the link stays a link and its target receives every save, whether the
// link is relative or absolute, and whether the target exists yet.
struct LinkedStoreCase {
    const char* name;
    bool relative;
    bool targetExists;
};
void PrintTo(const LinkedStoreCase& c, std::ostream* os) { *os << c.name; }

class LinkedStoreTest : public StoreTest, public ::testing::WithParamInterface<LinkedStoreCase> {};

TEST_P(LinkedStoreTest, SavesGoThroughTheLink) {
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path target = elsewhere / "real.store";
    if (GetParam().targetExists) writeFile(target, "n=i:1\n");
    // A relative link is resolved from the folder that holds the link, not from the working
    // directory.
    fs::create_symlink(GetParam().relative ? fs::path("elsewhere/real.store") : target, file());
    reopen();
    // A link whose target does not exist yet reads as an empty store, hence the fallback 0.
    EXPECT_EQ(store.getInt("n"), GetParam().targetExists ? 1 : 0);
    store.setInt("n", 2);
    ASSERT_TRUE(store.flush());
    // A rename onto the link's own path would replace the link with a plain file and leave the
    // target at its old value.
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(readFile(target), "n=i:2\n");
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
    EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedStoreTest,
                         ::testing::Values(LinkedStoreCase{"Absolute", false, true},
                                           LinkedStoreCase{"Relative", true, true},
                                           LinkedStoreCase{"ToNoFileYet", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, CorruptTargetOfALinkIsKeptAsideBesideIt) {
    const fs::path target = folder / "real.store";
    writeFile(target, "garbage\n");
    fs::create_symlink(target, file());
    reopen();
    // The copy is named after the link's target, not after the link.
    EXPECT_EQ(readFile(target.string() + ".corrupt-1"), "garbage\n");
    store.setInt("n", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(readFile(target), "n=i:3\n");
}

}  // namespace
