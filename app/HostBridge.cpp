/*
 * Forwards each call to a host operation found by its name and signature.
 */
#include "app/HostBridge.h"

#include "engine/Host.h"

namespace hostbridge {

void logEvent(const std::string& name) {
    if (const auto* op = eng::HostRegistry::instance().findTextIn("logEvent")) (*op)(name);
}

void requestReview() {
    if (const auto* op = eng::HostRegistry::instance().findPlain("requestReview")) (*op)();
}

bool reqReviewAfter7Days() {
    const auto* op = eng::HostRegistry::instance().findBoolOut("reqReviewAfter7Days");
    // A null pointer means the host lacks the operation, so it is tested before the call.
    return op ? (*op)() : true;
}

bool oldSelectionLv() {
    const auto* op = eng::HostRegistry::instance().findBoolOut("oldSelectionLv");
    return op ? (*op)() : false;
}

}  // namespace hostbridge
