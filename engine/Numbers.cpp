#include "engine/Numbers.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace eng {

namespace {

// strtod reads more than from_chars does; these are what it reads beyond.
bool outsideGrammar(std::string_view text) {
    std::string_view body = text;
    if (!body.empty() && body.front() == '-') body.remove_prefix(1);
    if (body.empty()) return true;
    const char first = body.front();
    if (first == '+' || first == '-' || std::isspace(static_cast<unsigned char>(first))) return true;
    return body.size() > 1 && first == '0' && (body[1] == 'x' || body[1] == 'X');
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
    if (outsideGrammar(text)) return std::nullopt;
    const std::string copy(text);  // strtod wants its end marked
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

double shortestDecimal(float value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    // The fewest significant digits that read back as the same float; nine
    // always do.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}

}  // namespace eng
