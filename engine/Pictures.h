#pragma once
// The asset search path and the picture cache. Picture sizes come from the
// PNG and JPEG headers; the pixels are the drawing backend's business.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Assets {
public:
    static Assets& instance();
    // Folders searched in order: the first that holds a file wins.
    void setSearchPath(std::vector<std::string> folders);
    const std::vector<std::string>& searchPath() const { return folders_; }
    // Full path of an asset, or nothing (a file name that leaves its folder is refused).
    std::optional<std::string> resolve(const std::string& file) const;
    std::optional<std::string> readText(const std::string& file) const;
    // Sees every name looked up, found or not (the web build's listing of
    // which screen needs which files); none by default.
    void setLookupObserver(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }
    // Logs and traces a missing or broken asset once per file name.
    void reportMissing(const std::string& file, const std::string& why);
    // Every file reported missing or broken since the last reset.
    const std::set<std::string>& reported() const { return reported_; }
    void resetReports();

private:
    std::vector<std::string> folders_;
    std::set<std::string> reported_;
    std::function<void(const std::string&)> observer_;
};

// Width and height from a PNG or JPEG header; nothing for anything else.
std::optional<Size> pictureSizeFromHeader(const unsigned char* data, std::size_t n);

class Pictures {
public:
    static Pictures& instance();
    // Size of a picture by file name; nothing (reported once) when missing or unreadable.
    std::optional<Size> size(const std::string& file);
    void clear();

private:
    std::map<std::string, std::optional<Size>> byPath_;  // read once per file
};

}  // namespace eng
