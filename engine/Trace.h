#pragma once
// Everything the game does that an outside observer cares about: the headless
// runtime turns these into control-protocol events, the monkey checks them.
#include <string>

namespace eng {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void sfx(const std::string& /*file*/, bool /*loop*/, int /*id*/, float /*pitch*/,
                     float /*pan*/, float /*gain*/) {}
    virtual void sfxStop(int /*id*/) {}
    virtual void sfxStopAll() {}
    // action: "play", "pause", "resume", "volume"
    virtual void music(const std::string& /*action*/, const std::string& /*file*/, bool /*loop*/,
                       float /*volume*/) {}
    virtual void scene(const std::string& /*className*/) {}
    // call: "logEvent", "requestReview", "reqReviewAfter7Days", "oldSelectionLv";
    // result "" when the call has none.
    virtual void host(const std::string& /*call*/, const std::string& /*arg*/,
                      const std::string& /*result*/) {}
    virtual void storeWrite(const std::string& /*key*/, const std::string& /*value*/) {}
    virtual void storeFlush() {}
    virtual void touchEnabled(bool /*on*/) {}
    virtual void log(int /*priority*/, const std::string& /*tag*/, const std::string& /*text*/) {}
    virtual void missingAsset(const std::string& /*file*/) {}
};

// The installed sink (a do-nothing one by default). Not owned.
TraceSink& trace();
void setTraceSink(TraceSink* sink);  // nullptr restores the default

}  // namespace eng
