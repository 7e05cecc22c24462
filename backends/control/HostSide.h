#pragma once
// The host application's answers to the game's host calls, as a control
// line's `host` op and the monkey change them. The host application keeps
// them and registers the calls (host/HostOperations); a run given none
// leaves the game its own defaults.
#include "backends/control/ControlLine.h"

namespace headless {

struct HostAnswers {
    bool boardChooser = false;                // "oldSelectionLv"
    ReviewAnswer review = ReviewAnswer::Yes;  // "reqReviewAfter7Days"
};

class HostSide {
public:
    virtual const HostAnswers& answers() const = 0;
    virtual void setBoardChooser(bool on) = 0;
    // Absent takes "reqReviewAfter7Days" away so the game falls back on its default.
    virtual void setReview(ReviewAnswer answer) = 0;

protected:
    ~HostSide() = default;
};

}  // namespace headless
