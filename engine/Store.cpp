#include "engine/Store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace eng {

namespace {

constexpr const char* kTag = "Store";

bool validKey(const std::string& key) {
    return key.find_first_of("=\n\r") == std::string::npos;
}

// "b:0" / "b:1", or "i:" and a decimal that fits a long long; the integer
// comes back in its plain form so a round trip gives the same text.
bool normaliseValue(std::string_view text, std::string& out) {
    if (text == "b:0" || text == "b:1") {
        out = std::string(text);
        return true;
    }
    if (text.size() < 3 || text.substr(0, 2) != "i:") return false;
    const char* first = text.data() + 2;
    const char* last = text.data() + text.size();
    long long value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) return false;
    out = "i:" + std::to_string(value);
    return true;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The file a path names once every symbolic link on it is followed, so that
// a store kept behind a link is read, kept aside and saved where it really
// is and the link stays a link. A link that points nowhere yet names the file
// to create; a loop of links is left as it is, and fails where it is used.
std::string followLinks(std::string path) {
    constexpr int kMaxLinks = 40;  // the kernel's own limit for one lookup
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return path;
        target.resize(static_cast<std::size_t>(n));
        if (target.front() != '/') {
            const std::size_t slash = path.rfind('/');
            if (slash != std::string::npos) target = path.substr(0, slash + 1) + target;
        }
        path = std::move(target);
    }
    return path;
}

// Moves an unreadable store out of the way under the first free
// "<file>.corrupt-<n>", so no earlier copy is ever replaced.
bool keepAside(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        if (exists(aside)) continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            log(kLogWarn, kTag, "unreadable store kept as " + aside);
            return true;
        }
        log(kLogError, kTag, "cannot move unreadable store " + path + ": " + std::strerror(errno));
        return false;
    }
    log(kLogError, kTag, "no free name to keep unreadable store " + path);
    return false;
}

// Saves are serialised across processes by an exclusive lock on a file
// beside the store, held only while one saves. One that cannot have it in
// this time keeps its values in memory and says so.
constexpr auto kLockWait = std::chrono::seconds(2);
constexpr auto kLockRetry = std::chrono::milliseconds(5);

class SaveLock {
public:
    explicit SaveLock(const std::string& file) {
        fd_ = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            why_ = std::string("cannot make its lock file: ") + std::strerror(errno);
            return;
        }
        const auto until = std::chrono::steady_clock::now() + kLockWait;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK || errno == EINTR;
            if (!busy || std::chrono::steady_clock::now() >= until) {
                why_ = busy ? "another game holds it" : std::string("cannot lock it: ") + std::strerror(errno);
                ::close(fd_);
                fd_ = -1;
                return;
            }
            std::this_thread::sleep_for(kLockRetry);
        }
    }
    ~SaveLock() {
        if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    bool held() const { return fd_ >= 0; }
    const std::string& why() const { return why_; }  // when not held

private:
    int fd_ = -1;
    std::string why_;
};

// A new store is the player's alone.
constexpr mode_t kNewStoreMode = 0600;

}  // namespace

Store& Store::instance() {
    static Store store;
    return store;
}

void Store::open(const std::string& path) {
    path_ = path;
    file_ = followLinks(path);
    values_.clear();
    changed_.clear();
    writable_ = true;
    if (!exists(file_)) return;  // a first launch: nothing stored yet
    const std::optional<std::string> text = readFile(file_);
    if (!text) {
        // Its values may be whole (a file we may not read, a folder): it is
        // left as it is, and nothing is saved over it.
        log(kLogError, kTag, "cannot read " + file_ + ": " + std::strerror(errno) + "; this run saves nothing");
        writable_ = false;
        return;
    }
    std::map<std::string, std::string> read;
    if (parse(*text, read)) {
        values_ = std::move(read);
        return;
    }
    log(kLogWarn, kTag, "malformed store " + file_);
    // Until the old file is out of the way, saving would destroy it.
    writable_ = keepAside(file_);
}

bool Store::getBool(const std::string& key, bool fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second[0] != 'b') return fallback;
    return it->second == "b:1";
}

long long Store::getInt(const std::string& key, long long fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second[0] != 'i') return fallback;
    return std::stoll(it->second.substr(2));
}

void Store::setBool(const std::string& key, bool v) {
    if (!validKey(key)) {
        log(kLogError, kTag, "key not stored, it holds '=' or a line break");
        return;
    }
    values_[key] = v ? "b:1" : "b:0";
    changed_.insert(key);
    trace().storeWrite(key, v ? "true" : "false");
}

void Store::setInt(const std::string& key, long long v) {
    if (!validKey(key)) {
        log(kLogError, kTag, "key not stored, it holds '=' or a line break");
        return;
    }
    values_[key] = "i:" + std::to_string(v);
    changed_.insert(key);
    trace().storeWrite(key, std::to_string(v));
}

bool Store::flush() {
    trace().storeFlush();
    if (path_.empty() || !writable_) {
        log(kLogWarn, kTag, path_.empty() ? "flush without a store file"
                                          : "not saved over a store this run could not read");
        return false;
    }
    const SaveLock lock(file_);
    if (!lock.held()) {
        log(kLogError, kTag, "cannot save " + file_ + ": " + lock.why() + "; kept in memory");
        return false;
    }
    // Another game on the same store may have saved since we read it: what
    // it saved stays, and what this run set goes over it.
    struct stat info {};
    const bool existed = ::stat(file_.c_str(), &info) == 0;
    if (existed) {
        std::map<std::string, std::string> saved;
        const std::optional<std::string> text = readFile(file_);
        if (!text) {
            log(kLogError, kTag, "cannot read " + file_ + " to save over it: " + std::strerror(errno));
            return false;
        }
        if (parse(*text, saved)) {
            for (const std::string& key : changed_) saved[key] = values_[key];
            values_ = std::move(saved);
        } else if (!keepAside(file_)) {
            return false;
        }
    }
    const mode_t mode = existed ? (info.st_mode & 07777) : kNewStoreMode;
    std::string error;
    if (!replaceFile(file_, serialise(values_), mode, error)) {
        log(kLogError, kTag, "cannot save " + file_ + ": " + error);
        return false;
    }
    changed_.clear();
    return true;
}

bool Store::parse(const std::string& text, std::map<std::string, std::string>& out) {
    std::map<std::string, std::string> values;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // edited on Windows
        if (line.empty()) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return false;
        std::string key(line.substr(0, eq));
        if (!validKey(key)) return false;
        std::string value;
        if (!normaliseValue(line.substr(eq + 1), value)) return false;
        values[std::move(key)] = std::move(value);
    }
    out = std::move(values);
    return true;
}

std::string Store::serialise(const std::map<std::string, std::string>& values) {
    std::string text;
    for (const auto& [key, value] : values) {
        text += key;
        text += '=';
        text += value;
        text += '\n';
    }
    return text;
}

void Store::reset() {
    path_.clear();
    file_.clear();
    values_.clear();
    changed_.clear();
    writable_ = true;
}

}  // namespace eng
