#pragma once
// What --stats prints: once a second and at the end, one JSON line of how
// the window kept up in that second.
#include <ostream>
#include <string>
#include <vector>

namespace win {

class FrameStats {
public:
    FrameStats(std::ostream& out, std::string renderer) : out_(out), renderer_(std::move(renderer)) {}

    // A frame presented at `now` (seconds) after `workMs` of work.
    void frame(double now, double workMs);
    // Prints the second that has ended by `now`, if one has.
    void tick(double now);
    // Prints what is left (on exit).
    void finish(double now);

private:
    void print(double now);

    std::ostream& out_;
    std::string renderer_;
    std::vector<double> work_;
    double secondStart_ = -1;
    double lastFrame_ = -1;
    double longestGap_ = 0;
};

// The resident memory of this process in MiB; 0 where it cannot be read.
double residentMiB();

}  // namespace win
