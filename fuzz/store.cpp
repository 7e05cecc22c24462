// The key-value store file: what the reader accepts is written back as it
// reads, and reads back the same.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/Store.h"
#include "fuzz/Scratch.h"

namespace {

bool wellFormed(const std::string& key, const std::string& value) {
    if (key.find_first_of("=\n\r") != std::string::npos) return false;
    if (value == "b:0" || value == "b:1") return true;
    if (value.size() < 3 || value.compare(0, 2, "i:") != 0) return false;
    const std::size_t digits = value[2] == '-' ? 3 : 2;
    return value.size() > digits && value.find_first_not_of("0123456789", digits) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> values;
    if (!eng::Store::parse(text, values)) {
        fuzz::require(values.empty());  // a refused file gives nothing
        return 0;
    }
    for (const auto& [key, value] : values) fuzz::require(wellFormed(key, value));
    const std::string written = eng::Store::serialise(values);
    std::map<std::string, std::string> again;
    fuzz::require(eng::Store::parse(written, again));
    fuzz::require(again == values);
    fuzz::require(eng::Store::serialise(again) == written);
    return 0;
}
