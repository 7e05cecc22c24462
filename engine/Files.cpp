/*
 * Reads and replaces whole files through POSIX descriptors. Reading gathers blocks of up to 64 KiB
 * into one string; replacing loops until a fresh file holds all the bytes, then swaps it in by
 * rename, so whoever opens the path gets the old content or the new. Failed system calls leave
 * their reason in errno, which replaceFile turns into text.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

std::optional<std::string> readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    struct stat info {};
    // The size is only a hint for the allocation: a file that reports 0 or grows meanwhile is
    // still read to its end.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

namespace {

bool writeAll(int fd, std::string_view bytes) {
    // A write may take fewer bytes than offered: if 60 of 100 go out, the next turn offers the
    // last 40.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;  // a write that takes nothing will not take the rest
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool replaceFile(const std::string& path, std::string_view bytes, unsigned mode, std::string& error) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        error = "not a file name (empty, or holding a NUL byte)";
        return false;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = path + ": not a regular file";
        return false;
    }
    std::string temp = path + ".tmp-XXXXXX";
    // The X's are filled in within temp itself, so the rename and unlink below use the real name.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot write beside " + path + ": " + std::strerror(errno);
        return false;
    }
    // The first failure's reason is the one that matters.
    int failure = 0;
    // The chain stops at the first step that fails, so errno still belongs to that step.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure && std::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
    if (failure) {
        error = path + ": " + std::strerror(failure);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
