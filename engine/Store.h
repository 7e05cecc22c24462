#pragma once
// The persistent key-value store: bool and integer values, flushed atomically.
#include <map>
#include <string>

namespace eng {

class Store {
public:
    static Store& instance();

    // Reads the file. One that cannot be read or parsed counts as empty and is
    // kept aside under "<file>.corrupt-<n>", never overwritten.
    void open(const std::string& path);
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool fallback = false) const;
    long long getInt(const std::string& key, long long fallback = 0) const;
    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, long long v);
    // Writes the whole store to a temporary file, then renames it over the file.
    bool flush();

    // The file format (one "key=type:value" line an entry), exposed for tests
    // and the fuzzer. parse returns false on any malformed line.
    static bool parse(const std::string& text, std::map<std::string, std::string>& out);
    static std::string serialise(const std::map<std::string, std::string>& values);

    void reset();  // empty, no file (tests)

private:
    std::string path_;
    std::string file_;  // path_ with its symbolic links followed: what is read and saved
    std::map<std::string, std::string> values_;  // "b:1", "i:42"
    bool writable_ = true;  // false while an unreadable file could not be moved aside
};

}  // namespace eng
