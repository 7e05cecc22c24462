#pragma once
// The drawing threads, made once for the whole run: one per further core, up
// to kMostBands bands in all with the caller's own thread; on one core there
// are none and every band is drawn on the caller's thread.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace win {

class BandPool {
public:
    // Enough to finish a busy frame in a few milliseconds, few enough to leave
    // a shared machine its other cores.
    static constexpr unsigned kMostBands = 4;

    // The pool sized by the cores there are.
    static BandPool& shared();
    static unsigned usableCores();

    explicit BandPool(unsigned helpers);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    int bands() const { return static_cast<int>(helpers_.size()) + 1; }
    // job(i) for every i in [0, count), count at most bands(); job(0) runs on
    // the calling thread. Returns once all of them are done.
    void run(int count, const std::function<void(int)>& job);

private:
    void serve(int band);

    std::vector<std::thread> helpers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0;
    int pending_ = 0;
    unsigned long long round_ = 0;
    bool stopping_ = false;
};

}  // namespace win
