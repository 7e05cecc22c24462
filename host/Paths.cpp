#include "host/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace host {
namespace {

namespace fs = std::filesystem;

// A picture every screen's way in needs: without it, a folder is not the pack.
constexpr const char* kPackMark = "Main_Btn_1.png";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeFolder() {
    if (std::string home = environment("HOME"); !home.empty()) return home;
    const passwd* pw = ::getpwuid(::getuid());
    // With no usable passwd entry the data folder becomes relative to the working directory:
    // "./.local/share/pipfruit".
    return pw && pw->pw_dir ? pw->pw_dir : ".";
}

// The running program's own folder; empty where the system cannot say.
fs::path programFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

}  // namespace

std::string userDataFolder() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    std::string base = environment("XDG_DATA_HOME");
    if (base.empty() || base.front() != '/') base = homeFolder() + "/.local/share";
    return base + "/pipfruit";
}

std::vector<std::string> packCandidates() {
    if (std::string pack = environment("PIPFRUIT_PACK"); !pack.empty()) return {pack};
    std::vector<std::string> folders;
    if (const fs::path program = programFolder(); !program.empty()) {
        folders.push_back((program.parent_path() / "share" / "pipfruit" / "pack").string());
        folders.push_back((program / "pack").string());
    }
    folders.emplace_back(PIPFRUIT_PACK_DIR);
    return folders;
}

bool isPack(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_regular_file(fs::path(folder) / kPackMark, ec);
}

std::string packFolder() {
    for (const std::string& folder : packCandidates())
        if (isPack(folder)) return folder;
    return {};
}

}  // namespace host
