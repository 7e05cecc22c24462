#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionKinds.h"
#include "engine/Node.h"

namespace eng {

Scheduler& Scheduler::instance() {
    // Leaked on purpose: nodes may still die while statics are torn down.
    static auto* scheduler = new Scheduler();
    return *scheduler;
}

void Scheduler::add(Timers& list, Timer timer) {
    if (timer.target) ++counts_[timer.target];
    list.push_back(std::make_unique<Timer>(std::move(timer)));
}

void Scheduler::kill(Timer& t) {
    if (!t.live) return;
    t.live = false;
    if (!t.target) return;
    if (auto found = counts_.find(t.target); found != counts_.end() && --found->second <= 0) counts_.erase(found);
}

// Destroying a function may destroy what it captured, and nodes with it that
// come back here: so the lists are settled before anything is destroyed.
void Scheduler::sweep() {
    if (updating_) return;
    Timers dead;
    for (Timers* list : {&updates_, &timers_}) {
        auto firstDead = std::stable_partition(list->begin(), list->end(), [](const auto& t) { return t->live; });
        std::move(firstDead, list->end(), std::back_inserter(dead));
        list->erase(firstDead, list->end());
    }
}

void Scheduler::scheduleOnce(Node* target, const std::string& key, float delay, std::function<void()> fn) {
    unschedule(target, key);
    auto once = [fn = std::move(fn)](float) {
        if (fn) fn();
    };
    add(timers_, {target, key, std::move(once), std::max(0.0, double(delay)), 0, true});
}

void Scheduler::schedule(Node* target, const std::string& key, float interval, std::function<void(float)> fn) {
    unschedule(target, key);
    add(timers_, {target, key, std::move(fn), std::max(0.0, double(interval)), 0, false});
}

void Scheduler::scheduleUpdate(Node* target, std::function<void(float)> fn) {
    unscheduleUpdate(target);
    add(updates_, {target, {}, std::move(fn), 0, 0, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& t : updates_)
        if (t->target == target) kill(*t);
    sweep();
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto& t : timers_)
        if (t->live && t->target == target && t->key == key) kill(*t);
    sweep();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return t->live && t->target == target && t->key == key; });
}

void Scheduler::unscheduleAll(Node* target) {
    if (!counts_.contains(target)) return;
    for (Timers* list : {&updates_, &timers_})
        for (auto& t : *list)
            if (t->target == target) kill(*t);
    sweep();
}

void Scheduler::fire(Timer& t, float dt) {
    // Kept alive for the call, so a node that removes itself is destroyed
    // only once its function has returned.
    if (t.target) t.target->retain();
    t.fn(dt);
    if (t.target) t.target->release();
}

void Scheduler::update(float dt) {
    ++updating_;
    // Anything scheduled during this update, also by a per-frame update,
    // first counts time next frame.
    const std::size_t updates = updates_.size();
    const std::size_t timers = timers_.size();
    for (std::size_t i = 0; i < updates; ++i) {
        Timer& t = *updates_[i];
        if (t.live) fire(t, dt);
    }
    for (std::size_t i = 0; i < timers; ++i) {
        Timer& t = *timers_[i];
        if (!t.live) continue;
        t.elapsed += dt;
        if (t.elapsed + kTimeEpsilon < t.interval) continue;
        const float since = static_cast<float>(t.elapsed);
        if (t.once) {
            kill(t);
        } else if (t.interval > 0) {
            // At most one call a frame; time beyond a whole interval is dropped.
            t.elapsed = std::max(0.0, t.elapsed - t.interval);
            if (t.elapsed >= t.interval) t.elapsed = std::fmod(t.elapsed, t.interval);
        } else {
            t.elapsed = 0;
        }
        fire(t, since);
    }
    --updating_;
    sweep();
}

std::size_t Scheduler::total() const {
    std::size_t n = 0;
    for (const Timers* list : {&updates_, &timers_})
        n += static_cast<std::size_t>(std::count_if(list->begin(), list->end(), [](const auto& t) { return t->live; }));
    return n;
}

void Scheduler::reset() {
    for (Timers* list : {&updates_, &timers_})
        for (auto& t : *list) kill(*t);
    sweep();
}

}  // namespace eng
