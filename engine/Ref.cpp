#include "Ref.h"

#include <cassert>

namespace eng {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
}  // namespace

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* r) { pool().push_back(r); }

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others:
    // take the current batch first and loop until the pool stays empty.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* r : batch) r->release();
    }
}

std::size_t AutoreleasePool::size() { return pool().size(); }

}  // namespace eng
