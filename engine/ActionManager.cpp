#include <algorithm>

#include "engine/Actions.h"
#include "engine/Node.h"

namespace eng {

ActionManager& ActionManager::instance() {
    // Leaked on purpose: nodes may still die while statics are torn down.
    static auto* manager = new ActionManager();
    return *manager;
}

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) return;
    action->retain();
    entries_.push_back({action, target, true});
    ++counts_[target];
    action->startWithTarget(target);
}

void ActionManager::kill(Entry& e) {
    if (!e.live) return;
    e.live = false;
    if (auto found = counts_.find(e.target); found != counts_.end() && --found->second <= 0) counts_.erase(found);
    e.action->stop();
}

// Releasing an action may destroy what its call backs captured, and with it
// nodes that come back here: so the list is settled before anything is released.
void ActionManager::sweep() {
    if (updating_) return;
    std::vector<Action*> dead;
    std::erase_if(entries_, [&dead](const Entry& e) {
        if (!e.live) dead.push_back(e.action);
        return !e.live;
    });
    for (Action* action : dead) action->release();
}

void ActionManager::remove(Action* action) {
    for (Entry& e : entries_) {
        if (e.live && e.action == action) {
            kill(e);
            break;
        }
    }
    sweep();
}

void ActionManager::removeByTag(Node* target, int tag) {
    for (Entry& e : entries_) {
        if (e.live && e.target == target && e.action->tag() == tag) {
            kill(e);
            break;
        }
    }
    sweep();
}

void ActionManager::removeAll(Node* target) {
    if (!counts_.contains(target)) return;
    for (Entry& e : entries_)
        if (e.target == target) kill(e);
    sweep();
}

int ActionManager::count(const Node* target) const {
    const auto found = counts_.find(target);
    return found == counts_.end() ? 0 : found->second;
}

void ActionManager::update(float dt) {
    ++updating_;
    // Actions started during this update begin to advance next frame.
    const std::size_t started = entries_.size();
    for (std::size_t i = 0; i < started; ++i) {
        if (!entries_[i].live) continue;
        // Copies: a call back may start actions and so move the list.
        Action* action = entries_[i].action;
        Node* target = entries_[i].target;
        // Kept alive for the step, so a node that removes itself is destroyed
        // only once its action is done with it.
        target->retain();
        action->step(dt);
        if (entries_[i].live && action->isDone()) kill(entries_[i]);
        target->release();
    }
    --updating_;
    sweep();
}

std::size_t ActionManager::total() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
}

void ActionManager::reset() {
    for (Entry& e : entries_) kill(e);
    sweep();
}

}  // namespace eng
