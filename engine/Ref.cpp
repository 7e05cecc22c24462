#include "engine/Ref.h"

namespace eng {

namespace {
// Leaked on purpose: objects may still be released while statics are torn down.
std::vector<Ref*>& pool() {
    static auto* objects = new std::vector<Ref*>();
    return *objects;
}
}  // namespace

void Ref::release() {
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* r) { pool().push_back(r); }

void AutoreleasePool::drain() {
    // A destructor may autorelease new objects: they belong to the next drain.
    std::vector<Ref*> draining;
    draining.swap(pool());
    for (Ref* r : draining) r->release();
}

std::size_t AutoreleasePool::size() { return pool().size(); }

}  // namespace eng
