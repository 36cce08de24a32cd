/*
 * Compares the engine's number formatting and parsing with the standard library's to_chars and
 * from_chars, character by character for text and by value for parsed numbers. Two helpers produce
 * the reference text, and two sources feed the tests: a table of awkward values and a repeatable
 * stream of random finite ones. The last test covers input that must be refused and the spellings
 * of infinity and nan.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/NumberText.h"

namespace {

// This library's own std::to_chars / from_chars are the reference the text must match, so a
// save written by any build reads the same everywhere.
template <class T>
std::string ToChars(T value) {
    // The shortest form of a double needs at most 24 characters, as in -1.7976931348623157e+308,
    // so 64 are enough and the error code is not looked at.
    std::array<char, 64> buffer{};
    return std::string(buffer.data(), std::to_chars(buffer.data(), buffer.data() + 64, value).ptr);
}

std::string ToCharsGeneral(double value, int digits) {
    std::array<char, 512> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::general, digits);
    return std::string(buffer.data(), end.ptr);
}

// Holds both zeros, values near the switch to exponent form, the smallest subnormal 5e-324, the
// largest finite double, and 9007199254740993, which is 2^53 + 1 and lies halfway between two
// doubles.
const std::vector<double> kEdgeValues{0.0,
                                      -0.0,
                                      0.1,
                                      0.2,
                                      1.0 / 3,
                                      1,
                                      10,
                                      100,
                                      1e6,
                                      1234567,
                                      12345678,
                                      1e15,
                                      1e16,
                                      1e21,
                                      1e22,
                                      0.001,
                                      0.0001,
                                      1e-5,
                                      123.456,
                                      -7.25,
                                      5e-324,
                                      2.5e-308,
                                      1.7976931348623157e308,
                                      9007199254740993.0,
                                      0.30000000000000004,
                                      4.35,
                                      99999.995};

// Random bit patterns cover every exponent; the seed keeps any failure repeatable.
template <class T, class Bits>
std::vector<T> RandomFinite(size_t count) {
    std::mt19937_64 random(20261224);
    std::vector<T> values;
    while (values.size() < count) {
        // bit_cast needs equal sizes, so for float the 64 random bits are first cut to the low 32.
        const T value = std::bit_cast<T>(static_cast<Bits>(random()));
        // Infinities and NaNs are skipped and drawn again, so the result has exactly count values.
        // A NaN would also fail the round trip test, as it never equals itself.
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

TEST(NumberText, ShortestMatchesToCharsForDoublesAndFloats) {
    for (double v : kEdgeValues) EXPECT_EQ(engine::ShortestText(v), ToChars(v)) << v;
    for (double v : kEdgeValues) {
        // The shortest text depends on the type: 0.1f is "0.1" as a float, but the same value
        // widened to double needs "0.10000000149011612".
        const auto f = static_cast<float>(v);
        EXPECT_EQ(engine::ShortestText(f), ToChars(f)) << v;
    }
    for (double v : RandomFinite<double, uint64_t>(20000))
        ASSERT_EQ(engine::ShortestText(v), ToChars(v));
    for (float v : RandomFinite<float, uint32_t>(20000))
        ASSERT_EQ(engine::ShortestText(v), ToChars(v));
}

TEST(NumberText, GeneralMatchesPrintfStyleToChars) {
    for (int digits : {1, 3, 7, 17}) {
        for (double v : kEdgeValues)
            EXPECT_EQ(engine::GeneralText(v, digits), ToCharsGeneral(v, digits)) << v;
        for (double v : RandomFinite<double, uint64_t>(5000))
            ASSERT_EQ(engine::GeneralText(v, digits), ToCharsGeneral(v, digits)) << v;
    }
    // Widened to double, 0.1f is 0.100000001490..., and seven digits round that away.
    EXPECT_EQ(engine::GeneralText(0.1f, 7), "0.1");
    // General form turns to an exponent once the decimal exponent reaches the number of digits,
    // here 7 and 7.
    EXPECT_EQ(engine::GeneralText(1e7, 7), "1e+07");
}

TEST(NumberText, ParsingRoundTripsAndMatchesFromChars) {
    for (double v : RandomFinite<double, uint64_t>(20000))
        ASSERT_EQ(engine::ParseDouble(ToChars(v)), v);
    for (float v : RandomFinite<float, uint32_t>(20000))
        ASSERT_EQ(engine::ParseFloat(ToChars(v)), v);
    // Halfway and long inputs are where rough parsers round wrong.
    for (const char* text :
         {"9007199254740993", "2.2250738585072011e-308", "0.1", "1e23", "7.038531e-26",
          "123456789012345678901234567890", "-0", "1E5", "3.4028235677973366e38", ".5", "5."}) {
        double expected = 0;
        std::from_chars(text, text + std::char_traits<char>::length(text), expected);
        EXPECT_EQ(engine::ParseDouble(text), expected) << text;
        // from_chars leaves its target alone when the value is out of range.
        // 2.2250738585072011e-308 is too small for a float, so the expected value stays 0 and
        // ParseFloat must return a zero, not an empty result.
        float expectedFloat = 0;
        std::from_chars(text, text + std::char_traits<char>::length(text), expectedFloat);
        EXPECT_EQ(engine::ParseFloat(text), expectedFloat) << text;
    }
}

TEST(NumberText, RefusesWhatFromCharsRefuses) {
    // The whole text must be used up. from_chars alone would accept the leading 1 of "1.5x", "1 "
    // or "1e" as a number and the 0 of "0x10", and just report where it stopped.
    for (const char* text : {"", " 1", "1 ", "+1", "1.5x", "x", "--1", "1e", "0x10", "1,5"})
        EXPECT_FALSE(engine::ParseDouble(text).has_value()) << '"' << text << '"';
    EXPECT_TRUE(std::isinf(*engine::ParseDouble("-Infinity")));
    EXPECT_TRUE(std::isnan(*engine::ParseFloat("nan")));
    EXPECT_EQ(engine::ShortestText(std::numeric_limits<double>::infinity()), "inf");
}

}  // namespace
