/*
 * Runs one job in numbered bands on threads that sleep between jobs. run() publishes the job under
 * the mutex with a new round number, wakes the helpers, draws band 0 itself and waits until
 * pending_ is zero. The fields hold a single job, so one run() must end before the next begins.
 */
#include "backends/draw/BandPool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace win {

unsigned BandPool::usableCores() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;  // a build without threads draws in one band on its own thread
#endif
#if defined(__linux__)
    // The cores this process may run on: pinned to one, it gets no threads.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

BandPool& BandPool::shared() {
    // Eight usable cores give min(8, 4) - 1 = 3 helpers, four bands with the caller's; one core
    // gives none.
    static BandPool pool(std::min(usableCores(), kMostBands) - 1);
    return pool;
}

BandPool::BandPool(unsigned helpers) {
    helpers_.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i) helpers_.emplace_back([this, i] { serve(static_cast<int>(i) + 1); });
}

BandPool::~BandPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

void BandPool::run(int count, const std::function<void(int)>& job) {
    count = std::clamp(count, 0, bands());
    if (count <= 1 || helpers_.empty()) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        count_ = count;
        // Counts only helpers that take part: with count 3, bands 1 and 2 are pending and helper 3
        // goes back to sleep.
        pending_ = count - 1;
        ++round_;
    }
    wake_.notify_all();
    job(0);
    std::unique_lock lock(mutex_);
    // Helpers hold only a pointer to the caller's job, so returning earlier would leave it
    // dangling.
    done_.wait(lock, [this] { return pending_ == 0; });
    job_ = nullptr;
}

void BandPool::serve(int band) {
    unsigned long long seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
        if (stopping_) return;
        seen = round_;
        if (band >= count_) continue;
        const std::function<void(int)>* job = job_;
        lock.unlock();
        (*job)(band);
        lock.lock();
        if (--pending_ == 0) done_.notify_one();
    }
}

}  // namespace win
