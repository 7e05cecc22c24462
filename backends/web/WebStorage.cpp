#include "backends/web/WebStorage.h"

#include <emscripten.h>

#include <filesystem>

#include "engine/Files.h"

namespace web {
namespace {

constexpr const char* kFolder = "/data";
constexpr const char* kStoreFile = "store";

// Keys "pipfruit.file.<name>", the bytes as one code unit each.
EM_JS(void, jsRestoreFiles, (const char* folder), {
    const dir = UTF8ToString(folder);
    const prefix = 'pipfruit.file.';
    try { FS.mkdir(dir); } catch (e) {}
    let keys = [];
    try {
        for (let i = 0; i < localStorage.length; ++i) keys.push(localStorage.key(i));
    } catch (e) { keys = []; }
    for (const key of keys) {
        if (!key || !key.startsWith(prefix)) continue;
        const name = key.substring(prefix.length);
        if (!name || name.includes('/')) continue;
        const text = localStorage.getItem(key) || "";
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 255;
        FS.writeFile(dir + '/' + name, bytes);
    }
});
EM_JS(int, jsKeepFile, (const char* name, const char* bytes, int size), {
    let text = "";
    for (let i = 0; i < size; i += 8192)
        text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(size, i + 8192)));
    try {
        localStorage.setItem('pipfruit.file.' + UTF8ToString(name), text);
        return 1;
    } catch (e) {
        return 0;  // full or refused: tried again on the next change
    }
});
EM_JS(void, jsDropFile, (const char* name), {
    try { localStorage.removeItem('pipfruit.file.' + UTF8ToString(name)); } catch (e) {}
});

std::string readAll(const std::filesystem::path& path) { return eng::readFile(path.string()).value_or(""); }

}  // namespace

StoreMirror::StoreMirror() {
    jsRestoreFiles(kFolder);
    std::error_code ec;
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
        if (jsKeepFile(name.c_str(), bytes.data(), static_cast<int>(bytes.size()))) kept_[name] = bytes;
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
