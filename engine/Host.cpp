#include "engine/Host.h"

namespace eng {

HostRegistry& HostRegistry::instance() {
    static HostRegistry registry;
    return registry;
}

// A name holds one operation: registering it again, in any shape, replaces
// the earlier one. An empty function registers nothing, so a lookup never
// hands out something that cannot be called.
void HostRegistry::registerTextIn(const std::string& name, TextIn fn) {
    unregister(name);
    if (fn) textIn_[name] = std::move(fn);
}

void HostRegistry::registerPlain(const std::string& name, Plain fn) {
    unregister(name);
    if (fn) plain_[name] = std::move(fn);
}

void HostRegistry::registerBoolOut(const std::string& name, BoolOut fn) {
    unregister(name);
    if (fn) boolOut_[name] = std::move(fn);
}

void HostRegistry::unregister(const std::string& name) {
    textIn_.erase(name);
    plain_.erase(name);
    boolOut_.erase(name);
}

void HostRegistry::clear() {
    textIn_.clear();
    plain_.clear();
    boolOut_.clear();
}

namespace {
template <class Map>
const typename Map::mapped_type* findIn(const Map& map, const std::string& name) {
    const auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

const HostRegistry::TextIn* HostRegistry::findTextIn(const std::string& name) const {
    return findIn(textIn_, name);
}
const HostRegistry::Plain* HostRegistry::findPlain(const std::string& name) const {
    return findIn(plain_, name);
}
const HostRegistry::BoolOut* HostRegistry::findBoolOut(const std::string& name) const {
    return findIn(boolOut_, name);
}

}  // namespace eng
