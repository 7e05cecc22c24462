#pragma once
// The host application's side of the game's four host calls. Registers them
// in eng::HostRegistry for as long as it lives; every call becomes a `host`
// trace event with its argument and result.
#include <functional>
#include <string>

#include "ControlLine.h"

namespace headless {

struct HostAnswers {
    bool boardChooser = false;                // "oldSelectionLv"
    ReviewAnswer review = ReviewAnswer::Yes;  // "reqReviewAfter7Days"
};

class HostBridge {
public:
    // analytics receives every "logEvent" name (the desktop keeps them in a file).
    explicit HostBridge(HostAnswers answers = {},
                        std::function<void(const std::string&)> analytics = {});
    ~HostBridge();
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // Answers from now on; Absent takes "reqReviewAfter7Days" away so the
    // game falls back on its own default.
    void setBoardChooser(bool on);
    void setReview(ReviewAnswer answer);
    const HostAnswers& answers() const { return answers_; }

private:
    void registerReview();

    HostAnswers answers_;
    std::function<void(const std::string&)> analytics_;
};

}  // namespace headless
