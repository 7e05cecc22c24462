#pragma once
// The persistent key-value store: bool and integer values, flushed atomically.
#include <map>
#include <set>
#include <string>

namespace eng {

class Store {
public:
    static Store& instance();

    // Reads the file. One that cannot be parsed counts as empty and is kept
    // aside under "<file>.corrupt-<n>", never overwritten; one that cannot be
    // read at all is left alone and this run saves nothing.
    void open(const std::string& path);
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool fallback = false) const;
    long long getInt(const std::string& key, long long fallback = 0) const;
    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, long long v);
    // Under a lock beside the store, merges what this run set into what the
    // file holds now, writes that to a temporary file of its own and renames
    // it over the file, keeping the file's permissions (0600 for a new one).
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
    std::set<std::string> changed_;  // keys set since the last save
    bool writable_ = true;  // false over a file that could not be read or moved aside
};

}  // namespace eng
