#pragma once
// Reading and writing decimal numbers the same way on every toolchain, in
// the "C" notation whatever the locale: some standard libraries still lack
// the floating forms of std::from_chars and std::to_chars.
#include <optional>
#include <string_view>

namespace eng {

// The whole of `text` as a number, in std::from_chars' grammar: an optional
// '-', digits with an optional fraction and exponent, "inf" or "nan"; no
// blanks, no '+', no hexadecimal. Nothing when it is not one, or overflows.
std::optional<double> parseNumber(std::string_view text);

// The float as the double its shortest round-trip decimal names: 0.1f gives
// 0.1, not 0.100000001490116.
double shortestDecimal(float value);

}  // namespace eng
