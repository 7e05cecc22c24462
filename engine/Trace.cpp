/*
 * Routes trace calls through one process-wide pointer, falling back to a shared do-nothing sink
 * while null.
 */
#include "engine/Trace.h"

namespace eng {

namespace {
TraceSink& silentSink() {
    static TraceSink sink;
    return sink;
}
TraceSink* installed = nullptr;
}  // namespace

TraceSink& trace() { return installed ? *installed : silentSink(); }

void setTraceSink(TraceSink* sink) { installed = sink; }

}  // namespace eng
