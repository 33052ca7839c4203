// The climate controller's temperatures: codes compared exactly, doubled in
// Celsius; the unit signs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "KVTClimate.h"

namespace {

using climate::TempKind;

// Covers both scales, each code, the gaps between codes and the values that are not finite.
TEST(Climate, KindOfATemperature) {
    const float inf = std::numeric_limits<float>::infinity();
    // 126.7 doubles to about 253.4, between two codes, hence Other. 127.5 is None when halved
    // (255) but a plain Number in Fahrenheit. NaN fails every comparison and so falls through to
    // Other.
    const struct {
        float value;
        bool halved;
        TempKind kind;
    } cases[] = {
        {22.5f, true, TempKind::Number},  {126.0f, true, TempKind::Number}, {126.5f, true, TempKind::Low},
        {127.0f, true, TempKind::High},   {127.5f, true, TempKind::None},   {127.25f, true, TempKind::Other},
        {126.7f, true, TempKind::Other},  {-10.5f, true, TempKind::Number}, {72.0f, false, TempKind::Number},
        {252.5f, false, TempKind::Number}, {253.0f, false, TempKind::Low},  {254.0f, false, TempKind::High},
        {255.0f, false, TempKind::None},  {256.0f, false, TempKind::Other}, {127.5f, false, TempKind::Number},
        {std::nanf(""), true, TempKind::Other}, {inf, false, TempKind::Other},
    };
    // The value and the flag are printed on a failure, as the loop alone would not tell which case
    // broke.
    for (const auto& c : cases) EXPECT_EQ(climate::KindOf(c.value, c.halved), c.kind) << c.value << " " << c.halved;
}

TEST(Climate, UnitSigns) {
    // Wrapped in strings so that the characters are compared, not the pointers.
    EXPECT_EQ(std::u16string(climate::UnitSign(false)), u"\u2103");
    EXPECT_EQ(std::u16string(climate::UnitSign(true)), u"\u2109");
}

}  // namespace
