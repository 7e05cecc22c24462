#pragma once
// Per-frame updates, one-shot and repeating timers, keyed by (node, key).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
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
    std::size_t total() const;  // live per-frame updates and timers
    void reset();               // drops everything

private:
    // A timer removed during an update stays (not live) until the update
    // ends, so a function is never destroyed while it runs.
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> fn;
        double interval;
        double elapsed = 0;
        bool once;
        bool live = true;
    };
    using Timers = std::vector<std::unique_ptr<Timer>>;
    void add(Timers& list, Timer timer);
    void kill(Timer& t);
    void fire(Timer& t, float dt);
    void sweep();

    Timers updates_;
    Timers timers_;
    std::unordered_map<const Node*, int> counts_;
    int updating_ = 0;
};

}  // namespace eng
