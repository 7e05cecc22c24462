/*
 * Answers the game's host calls from one HostAnswers value and traces each call. The constructor
 * registers callbacks that hold this object's address, and the destructor takes the same names out
 * again. The setters change the shared answers, and callbacks read them at call time.
 */
#include "host/HostOperations.h"

#include <utility>

#include "engine/Host.h"
#include "engine/Trace.h"

namespace host {
namespace {

constexpr const char* kLogEvent = "logEvent";
constexpr const char* kRequestReview = "requestReview";
constexpr const char* kReviewAfter7Days = "reqReviewAfter7Days";
constexpr const char* kOldSelection = "oldSelectionLv";

const char* text(bool b) { return b ? "true" : "false"; }

}  // namespace

HostOperations::HostOperations(HostAnswers answers, std::function<void(const std::string&)> analytics)
    : answers_(answers), analytics_(std::move(analytics)) {
    auto& registry = eng::HostRegistry::instance();
    registry.registerTextIn(kLogEvent, [this](const std::string& name) {
        eng::trace().host(kLogEvent, name, "");
        // The analytics function may be empty; the call is traced either way.
        if (analytics_) analytics_(name);
    });
    // Asking for a review is the platform's business; the call itself is the event.
    registry.registerPlain(kRequestReview, [] { eng::trace().host(kRequestReview, "", ""); });
    registry.registerBoolOut(kOldSelection, [this] {
        eng::trace().host(kOldSelection, "", text(answers_.boardChooser));
        return answers_.boardChooser;
    });
    registerReview();
}

HostOperations::~HostOperations() {
    auto& registry = eng::HostRegistry::instance();
    // Must cover every name registered above, or a callback left behind would use a destroyed
    // object.
    for (const char* name : {kLogEvent, kRequestReview, kReviewAfter7Days, kOldSelection})
        registry.unregister(name);
}

void HostOperations::setBoardChooser(bool on) { answers_.boardChooser = on; }

// Registers again because moving to or from Absent changes whether the operation exists, not only
// its answer.
void HostOperations::setReview(ReviewAnswer answer) {
    answers_.review = answer;
    registerReview();
}

void HostOperations::registerReview() {
    auto& registry = eng::HostRegistry::instance();
    // Absent takes the name out of the registry, which differs from answering false.
    if (answers_.review == ReviewAnswer::Absent) {
        registry.unregister(kReviewAfter7Days);
        return;
    }
    registry.registerBoolOut(kReviewAfter7Days, [this] {
        bool yes = answers_.review == ReviewAnswer::Yes;
        eng::trace().host(kReviewAfter7Days, "", text(yes));
        return yes;
    });
}

}  // namespace host
