#include "backends/draw/Decoder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "backends/draw/BandPool.h"

namespace win {

namespace {

#if defined(__linux__)
constexpr int kBackgroundNice = 10;
#endif

}  // namespace

Decoder::Decoder() {
    // Format libraries load on first use: do it here, not on two threads at once.
    prepareDecoding();
    // Leave the drawing its cores; on one core a single background thread
    // still keeps the window going while it decodes.
    const unsigned workers = std::clamp(BandPool::usableCores() - 1, 1u, 3u);
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { serve(); });
}

Decoder::~Decoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    work_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void Decoder::request(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        if (!open_.emplace(path, false).second) return;
        queue_.push_back(path);
    }
    work_.notify_one();
}

bool Decoder::requested(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return open_.contains(path);
}

std::vector<std::pair<std::string, Decoded>> Decoder::collect() {
    std::lock_guard lock(mutex_);
    for (const auto& [path, decoded] : done_) open_.erase(path);
    return std::exchange(done_, {});
}

std::vector<std::pair<std::string, Decoded>> Decoder::waitFor(const std::string& path) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] {
        const auto it = open_.find(path);
        return it == open_.end() || it->second;
    });
    for (const auto& [done, decoded] : done_) open_.erase(done);
    return std::exchange(done_, {});
}

void Decoder::serve() {
#if defined(__linux__)
    // Behind the frames: on a single core the window's own thread comes first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kBackgroundNice);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const std::string path = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        Decoded decoded = decodePicture(path);
        lock.lock();
        open_[path] = true;
        done_.emplace_back(path, std::move(decoded));
        finished_.notify_all();
    }
}

}  // namespace win
