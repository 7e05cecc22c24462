#pragma once
// Turning picture files into pixels: on the calling thread, or ahead of need
// on background threads while the window goes on drawing.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "backends/draw/Decoded.h"

namespace win {

class Decoder {
public:
    Decoder();
    ~Decoder();  // drops what was not started, waits for what was
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Queued once; a path asked for again while queued or decoding is ignored.
    void request(const std::string& path);
    bool requested(const std::string& path) const;
    // The pictures finished since the last call.
    std::vector<std::pair<std::string, Decoded>> collect();
    // Waits until `path` is finished (it must have been requested), then collects.
    std::vector<std::pair<std::string, Decoded>> waitFor(const std::string& path);

private:
    void serve();

    std::vector<std::thread> workers_;
    mutable std::mutex mutex_;
    std::condition_variable work_, finished_;
    std::deque<std::string> queue_;
    std::unordered_map<std::string, bool> open_;  // requested and not collected: true once done
    std::vector<std::pair<std::string, Decoded>> done_;
    bool stopping_ = false;
};

}  // namespace win
