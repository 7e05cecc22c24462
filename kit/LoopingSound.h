#pragma once
// A looping sound effect held by its handle. Starting it again stops the loop
// it already holds, and it stops when its owner goes away, so no loop can
// outlive the screen that started it (eating, tyre and dance sounds).
#include <string>

class ActivityFrame;

class LoopingSound {
public:
    LoopingSound() = default;
    // Also stopped when the owner's layer leaves the running scene.
    explicit LoopingSound(ActivityFrame& owner);
    ~LoopingSound();
    LoopingSound(const LoopingSound&) = delete;
    LoopingSound& operator=(const LoopingSound&) = delete;

    // Stops the loop it holds, then starts `file` looping.
    void start(const std::string& file);
    // Nothing when no loop is held.
    void stop();
    bool isPlaying() const { return handle_ != 0; }
    int handle() const { return handle_; }

private:
    ActivityFrame* owner_ = nullptr;
    int handle_ = 0;
};
