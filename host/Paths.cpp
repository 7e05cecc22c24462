#include "host/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace host {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeFolder() {
    if (std::string home = environment("HOME"); !home.empty()) return home;
    const passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir ? pw->pw_dir : ".";
}

}  // namespace

std::string userDataFolder() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    std::string base = environment("XDG_DATA_HOME");
    if (base.empty() || base.front() != '/') base = homeFolder() + "/.local/share";
    return base + "/pipfruit";
}

std::string packFolder() {
    if (std::string pack = environment("PIPFRUIT_PACK"); !pack.empty()) return pack;
    return PIPFRUIT_PACK_DIR;
}

}  // namespace host
