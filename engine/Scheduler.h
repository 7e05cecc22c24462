#pragma once
// Per-frame updates, one-shot and repeating timers, keyed by (node, key).
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    static Scheduler& instance();

    // Fires on the first frame at which at least `delay` seconds have passed;
    // delay 0 means the next frame.
    void scheduleOnce(Node* target, const std::string& key, float delay, std::function<void()> fn);
    // Fires every `interval` seconds, first after one interval.
    void schedule(Node* target, const std::string& key, float interval, std::function<void(float)> fn);
    void scheduleUpdate(Node* target, std::function<void(float)> fn);
    void unscheduleUpdate(Node* target);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAll(Node* target);

    // One frame: per-frame updates first, then timers, in scheduling order.
    void update(float dt);
    std::size_t total() const;

private:
    struct Timer;
    std::vector<Timer*> updates_;
    std::vector<Timer*> timers_;
    unsigned long long nextOrder_ = 0;
    bool updating_ = false;
};

}  // namespace eng
