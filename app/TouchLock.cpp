#include "app/TouchLock.h"

#include "engine/Input.h"
#include "engine/Node.h"

namespace touchlock {

void hold(eng::Node& owner, float seconds) {
    disable();
    // The same key on the same node replaces the pending re-enable.
    owner.scheduleOnce([] { enable(); }, seconds, "EnableTouch");
}

void disable() { eng::EventDispatcher::instance().setEnabled(false); }

void enable() { eng::EventDispatcher::instance().setEnabled(true); }

}  // namespace touchlock
