#pragma once
// Analytics stay on the device: each event the game logs becomes one JSON
// line appended to a file; nothing goes over a network.
#include <string>
#include <utility>

namespace host {

class EventsFile {
public:
    explicit EventsFile(std::string path) : path_(std::move(path)) {}
    // {"time": <epoch seconds>, "event": name}; the folder is made on the
    // first event. A file that cannot be written is logged once and the game
    // goes on.
    void append(const std::string& name);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool warned_ = false;
};

}  // namespace host
