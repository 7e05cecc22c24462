// The control-line parser: a command or a reason, never both, never neither,
// and a command's numbers are ones the runtime can act on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "backends/control/ControlLine.h"
#include "fuzz/Scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const headless::ParsedLine parsed = headless::parseControlLine(line);
    fuzz::require(parsed.command.has_value() == parsed.error.empty());
    if (!parsed.command) return 0;
    if (const auto* step = std::get_if<headless::cmd::Step>(&*parsed.command))
        fuzz::require(step->seconds >= 0 && step->seconds <= headless::kMaxStepSeconds);
    if (const auto* touch = std::get_if<headless::cmd::Touch>(&*parsed.command))
        fuzz::require(std::isfinite(touch->x) && std::isfinite(touch->y));
    if (const auto* shot = std::get_if<headless::cmd::Screenshot>(&*parsed.command))
        fuzz::require(!shot->path.empty());
    return 0;
}
