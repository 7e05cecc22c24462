#pragma once
// The host application's side of the game's four host calls. Registers them
// in eng::HostRegistry for as long as it lives; every call becomes a `host`
// trace event with its argument and result.
#include <functional>
#include <string>

#include "backends/control/HostSide.h"

namespace host {

using headless::HostAnswers;
using headless::ReviewAnswer;

class HostOperations final : public headless::HostSide {
public:
    // analytics receives every "logEvent" name (the desktop keeps them in a file).
    explicit HostOperations(HostAnswers answers = {},
                            std::function<void(const std::string&)> analytics = {});
    ~HostOperations();
    HostOperations(const HostOperations&) = delete;
    HostOperations& operator=(const HostOperations&) = delete;

    // Answers from now on.
    void setBoardChooser(bool on) override;
    void setReview(ReviewAnswer answer) override;
    const HostAnswers& answers() const override { return answers_; }

private:
    void registerReview();

    HostAnswers answers_;
    std::function<void(const std::string&)> analytics_;
};

}  // namespace host
