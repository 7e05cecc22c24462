// The store's file handling: a store reached directly or through a link
// (relative, absolute, to no file yet, or a loop), with an earlier copy kept
// aside or not. The first byte picks the layout, the rest is the file. What
// reads is kept and saved with what the run set; what does not is kept
// aside byte for byte, or left alone; no temporary file stays behind.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/Files.h"
#include "engine/Store.h"
#include "fuzz/Scratch.h"

namespace {

namespace fs = std::filesystem;

enum Link { kNone, kRelative, kAbsolute, kToNoFile, kLoop };

std::string read(const fs::path& p) { return eng::readFile(p.string()).value_or("<unreadable>"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::setUp(), true);
    (void)quiet;
    if (size == 0) return 0;
    const int link = data[0] % 5;
    const bool earlierCopy = data[0] & 0x08;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const fs::path folder = fs::path(fuzz::scratchFolder()) / "store";
    fs::remove_all(folder);
    fs::create_directories(folder / "real");
    const fs::path target = folder / "real" / "game.store", path = link == kNone ? target : folder / "game.store";
    if (link != kToNoFile && link != kLoop) fuzz::writeAsset("store/real/game.store", text);
    if (earlierCopy) fuzz::writeAsset("store/real/game.store.corrupt-1", "earlier");
    if (link == kRelative || link == kToNoFile) fs::create_symlink("real/game.store", path);
    if (link == kAbsolute) fs::create_symlink(target, path);
    if (link == kLoop) fs::create_symlink("game.store", path);

    std::map<std::string, std::string> stored;
    const bool readable = link != kToNoFile && link != kLoop && eng::Store::parse(text, stored);
    eng::Store& store = eng::Store::instance();
    store.reset();
    store.open(path.string());
    store.setInt("fuzzed", 7);
    const bool saved = store.flush();
    if (link != kNone) fuzz::require(fs::is_symlink(path));  // a link stays a link

    if (link == kLoop) {
        fuzz::require(!saved);
    } else {
        fuzz::require(saved);
        std::map<std::string, std::string> after;
        fuzz::require(eng::Store::parse(read(target), after));
        if (readable) stored["fuzzed"] = "i:7";
        else stored = {{"fuzzed", "i:7"}};
        fuzz::require(after == stored);
        if (link != kToNoFile && !readable) {
            // Kept aside byte for byte, under the first free name.
            const fs::path aside = target.string() + (earlierCopy ? ".corrupt-2" : ".corrupt-1");
            fuzz::require(read(aside) == text);
        }
    }
    if (earlierCopy) fuzz::require(read(target.string() + ".corrupt-1") == "earlier");
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        fuzz::require(entry.path().filename().string().find(".tmp-") == std::string::npos);
    return 0;
}
