// The command line (and the web page's query, which becomes one): words
// split at NUL bytes. Options or a one-line reason, never both; a surface
// and an instant that parse are ones the game can use.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/Scratch.h"
#include "host/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    const host::ParsedOptions parsed = host::parseOptions(words);
    fuzz::require(parsed.options.has_value() == parsed.error.empty());
    if (parsed.options) {
        const eng::Size s = parsed.options->surface;
        fuzz::require(s.width >= 1 && s.height >= 1 && s.width <= 16384 && s.height <= 16384);
        if (parsed.options->clock) fuzz::require(std::isfinite(*parsed.options->clock));
    }
    for (const std::string& word : words) {
        if (const auto surface = host::parseSurface(word)) fuzz::require(surface->width >= 1 && surface->height >= 1);
        if (const auto instant = host::parseInstant(word)) fuzz::require(std::isfinite(*instant));
    }
    return 0;
}
