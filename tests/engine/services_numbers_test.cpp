// Numbers read and written alike on every toolchain: the grammar std::from_chars
// reads, and the shortest decimal that names a float.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "engine/Numbers.h"

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    std::optional<double> want;  // nothing: refused
};
// Makes failures show the case's name instead of the bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseNumber : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, ReadsTheWholeTextOrNothing) {
    const ParseCase& c = GetParam();
    const std::optional<double> got = eng::parseNumber(c.text);
    // Must be an ASSERT: once both sides agree, a wanted value guarantees that got can be
    // dereferenced below.
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
    if (c.want) {
        // Exact comparison works because the wanted values, such as -0.5 and 0.25, have exact
        // binary forms.
        EXPECT_EQ(*got, *c.want) << c.text;
    }
}

// std::from_chars stops at the first character it cannot use: "12px" gives 12 and "0x10" gives 0,
// with text left over. Those rows require the leftover to refuse the whole text. 1e999 fits the
// grammar but exceeds the range of a double.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumber,
    testing::Values(ParseCase{"Integer", "12", 12.0}, ParseCase{"Negative", "-0.5", -0.5},
                    ParseCase{"Exponent", "2.5e3", 2500.0}, ParseCase{"NoLeadingDigit", ".25", 0.25},
                    ParseCase{"Empty", "", std::nullopt}, ParseCase{"LoneMinus", "-", std::nullopt},
                    ParseCase{"Plus", "+1", std::nullopt}, ParseCase{"LeadingBlank", " 1", std::nullopt},
                    ParseCase{"TrailingBlank", "1 ", std::nullopt}, ParseCase{"Unit", "12px", std::nullopt},
                    ParseCase{"Hexadecimal", "0x10", std::nullopt},
                    ParseCase{"NegativeHexadecimal", "-0x10", std::nullopt},
                    ParseCase{"DoubleMinus", "--1", std::nullopt}, ParseCase{"Overflow", "1e999", std::nullopt},
                    ParseCase{"Comma", "1,5", std::nullopt}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// A caller that needs a finite value has to test for it, since having a result is not enough.
TEST(ParseNumber, InfinityAndNanAreNumbersForTheCallerToRefuse) {
    ASSERT_TRUE(eng::parseNumber("inf").has_value());
    EXPECT_TRUE(std::isinf(*eng::parseNumber("inf")));
    ASSERT_TRUE(eng::parseNumber("nan").has_value());
    EXPECT_TRUE(std::isnan(*eng::parseNumber("nan")));
}

TEST(ShortestDecimal, NamesTheFloatWithItsFewestDigits) {
    // Plain widening of 0.1f gives 0.10000000149..., which is not equal to the double 0.1.
    EXPECT_EQ(eng::shortestDecimal(0.1f), 0.1);
    EXPECT_EQ(eng::shortestDecimal(-512.25f), -512.25);
    EXPECT_EQ(eng::shortestDecimal(1.0f / 3.0f), 0.33333334);
    EXPECT_EQ(eng::shortestDecimal(16777216.0f), 16777216.0);
    const float tiny = std::numeric_limits<float>::denorm_min();
    // Checked by the way back to float: what matters is that the decimal still names the same
    // float at the smallest magnitude.
    EXPECT_EQ(static_cast<float>(eng::shortestDecimal(tiny)), tiny);
    EXPECT_TRUE(std::isinf(eng::shortestDecimal(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(eng::shortestDecimal(std::nanf(""))));
}

}  // namespace
