#pragma once
// Calls into the host application. Each call looks the operation up in
// eng::HostRegistry at the moment of the call and, when the host lacks it,
// goes on with a fixed fallback and reports nothing. The host itself traces
// the calls it receives.
#include <string>

namespace hostbridge {

// Analytics event; nothing is sent when the host lacks it.
void logEvent(const std::string& name);
// Store review; nothing happens when the host lacks it.
void requestReview();
// Whether a week-old installation may ask for a review; true when the host lacks it.
bool reqReviewAfter7Days();
// True: the board chooser; false (also when the host lacks it): the grid chooser.
bool oldSelectionLv();

}  // namespace hostbridge
