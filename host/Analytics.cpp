/*
 * Appends each event as one JSON line, opening and closing the file on every call.
 */
#include "host/Analytics.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace host {

void EventsFile::append(const std::string& name) {
    const nlohmann::json line = {{"time", eng::now()}, {"event", name}};
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    std::ofstream out(path_, std::ios::app);
    // Without the replace handler, dump throws on a name that is not valid UTF-8.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Pushes buffered bytes out so the check below sees a failed write.
    out.flush();
    if (!out && !warned_) {
        warned_ = true;
        eng::log(eng::kLogWarn, "host", "cannot write analytics to " + path_);
    }
}

}  // namespace host
