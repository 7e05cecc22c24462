#include "backends/web/WebStorage.h"

#include <emscripten.h>

#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"

namespace web {
namespace {

constexpr const char* kFolder = "/data";
constexpr const char* kStoreFile = "store";

// Keys "pipfruit.file.<name>": a file that is UTF-8 text as that text (any
// character kept whole), anything else as its bytes, one code unit each,
// after a marker. Where localStorage will not take a file (full, refused)
// it is kept in the page's cache instead (pipfruitPage.keptStore, read
// before the game starts), which wins at the next start until localStorage
// takes the file again.
EM_JS(void, jsRestoreFiles, (const char* folder), {
    const dir = UTF8ToString(folder);
    const prefix = 'pipfruit.file.', marker = '\u0000bytes:';
    try { FS.mkdir(dir); } catch (e) {}
    const files = new Map();
    let keys = [];
    try {
        for (let i = 0; i < localStorage.length; ++i) keys.push(localStorage.key(i));
    } catch (e) { keys = []; }
    for (const key of keys) {
        if (!key || !key.startsWith(prefix)) continue;
        const text = localStorage.getItem(key) || "";
        let bytes;
        if (text.startsWith(marker)) {
            bytes = new Uint8Array(text.length - marker.length);
            for (let i = 0; i < bytes.length; ++i) bytes[i] = text.charCodeAt(marker.length + i) & 255;
        } else {
            bytes = new TextEncoder().encode(text);
        }
        files.set(key.substring(prefix.length), bytes);
    }
    pipfruitPage.keptStore.forEach(function(bytes, name) { files.set(name, bytes); });
    files.forEach(function(bytes, name) {
        if (name && !name.includes('/')) FS.writeFile(dir + '/' + name, bytes);
    });
});
// 1 kept in localStorage, 0 kept in the page's cache instead.
EM_JS(int, jsKeepFile, (const char* name, const char* bytes, int size), {
    const file = UTF8ToString(name), data = HEAPU8.slice(bytes, bytes + size);
    let text;
    try {
        text = new TextDecoder('utf-8', {fatal: true}).decode(data);
        if (text.startsWith('\u0000bytes:')) throw new Error('taken for the marker');
    } catch (e) {
        text = '\u0000bytes:';
        for (let i = 0; i < size; i += 8192) text += String.fromCharCode.apply(null, data.subarray(i, Math.min(size, i + 8192)));
    }
    try {
        localStorage.setItem('pipfruit.file.' + file, text);
        pipfruitPage.keepStoreFile(file, null);
        return 1;
    } catch (e) {
        pipfruitPage.keepStoreFile(file, data);
        return 0;
    }
});
EM_JS(void, jsDropFile, (const char* name), {
    try { localStorage.removeItem('pipfruit.file.' + UTF8ToString(name)); } catch (e) {}
    pipfruitPage.keepStoreFile(UTF8ToString(name), null);
});

std::string readAll(const std::filesystem::path& path) { return eng::readFile(path.string()).value_or(""); }

}  // namespace

StoreMirror::StoreMirror() {
    jsRestoreFiles(kFolder);
    std::error_code ec;
    // What was just restored counts as mirrored, so the first mirror() call does not write it back
    // unchanged.
    for (const auto& entry : std::filesystem::directory_iterator(kFolder, ec))
        kept_[entry.path().filename().string()] = readAll(entry.path());
}

std::string StoreMirror::path() const { return pathOf(kStoreFile); }

std::string StoreMirror::pathOf(const std::string& name) const { return std::string(kFolder) + "/" + name; }

void StoreMirror::mirror() {
    std::error_code ec;
    std::map<std::string, std::string> now;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder, ec)) {
        const std::string name = entry.path().filename().string();
        // A store being written goes to a temporary name first: only whole files count.
        if (!entry.is_regular_file() || name.find(".tmp") != std::string::npos) continue;
        now[name] = readAll(entry.path());
    }
    for (const auto& [name, bytes] : now) {
        const auto old = kept_.find(name);
        if (old != kept_.end() && old->second == bytes) continue;
        if (!jsKeepFile(name.c_str(), bytes.data(), static_cast<int>(bytes.size())) && !toldUnwritable_) {
            eng::log(eng::kLogWarn, "store", "the browser's storage will not take " + name +
                                                 " (full or refused): kept in this page and its offline cache");
            toldUnwritable_ = true;
        }
        kept_[name] = bytes;
    }
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (now.count(it->first)) {
            ++it;
            continue;
        }
        jsDropFile(it->first.c_str());
        it = kept_.erase(it);
    }
}

}  // namespace web
