#include "engine/core/NumberText.h"

#include <double-conversion/double-conversion.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace engine {

namespace {

namespace dc = double_conversion;

// The decimal digits of a value and where the point goes: value = 0.<digits> x 10^point.
struct Digits {
    std::string digits;
    int point = 0;
    bool negative = false;
};

Digits ToDigits(double value, dc::DoubleToStringConverter::DtoaMode mode, int requested) {
    char buffer[dc::DoubleToStringConverter::kBase10MaximalLength + 1 + 400];
    Digits out;
    int length = 0;
    dc::DoubleToStringConverter::DoubleToAscii(value, mode, requested, buffer, sizeof buffer,
                                               &out.negative, &length, &out.point);
    out.digits.assign(buffer, static_cast<size_t>(length));
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    if (out.digits.empty() || out.digits == "0") {
        out.digits = "0";
        out.point = 1;
    }
    return out;
}

std::string Special(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return value < 0 ? "-inf" : "inf";
}

std::string Plain(const Digits& d) {
    std::string text = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    if (d.point <= 0) {
        text += "0." + std::string(static_cast<size_t>(-d.point), '0') + d.digits;
    } else if (d.point >= count) {
        text += d.digits + std::string(static_cast<size_t>(d.point - count), '0');
    } else {
        text += d.digits.substr(0, static_cast<size_t>(d.point)) + "." +
                d.digits.substr(static_cast<size_t>(d.point));
    }
    return text;
}

// d.ddde+XX, with at least two exponent digits as printf writes them.
std::string Exponent(const Digits& d) {
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    const int exponent = d.digits == "0" ? 0 : d.point - 1;
    text += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

std::string Shortest(double value, dc::DoubleToStringConverter::DtoaMode mode) {
    if (!std::isfinite(value)) return Special(value);
    Digits d = ToDigits(value, mode, 0);
    std::string plain = Plain(d), exponent = Exponent(d);
    if (exponent.size() < plain.size()) return exponent;
    // A whole number written plainly is written exactly, not padded with zeros.
    if (d.point > static_cast<int>(d.digits.size()))
        d = ToDigits(value, dc::DoubleToStringConverter::FIXED, 0);
    return Plain(d);
}

// Whether `digits` x 10^(point - count) is exactly a double (so the value it reads back as is
// that decimal exactly): its odd part must fit in 53 bits. `digits` has at most 19 digits.
bool ExactlyRepresentable(const std::string& digits, int point) {
    std::uint64_t n = std::stoull(digits);
    int scale = point - static_cast<int>(digits.size());
    for (; scale < 0; ++scale) {
        if (n % 5 != 0) return false;
        n /= 5;
    }
    while (n != 0 && n % 2 == 0) n /= 2;
    for (; scale > 0; --scale) {
        if (n > (std::uint64_t{1} << 53) / 5) return false;
        n *= 5;
    }
    return n < (std::uint64_t{1} << 53);
}

// Rounded to `count` significant digits, ties to even as printf rounds the exact value (the
// converter rounds ties up).
Digits RoundedDigits(double value, int count) {
    Digits d = ToDigits(value, dc::DoubleToStringConverter::PRECISION, count);
    if (count > 17) return d;
    const Digits longer = ToDigits(value, dc::DoubleToStringConverter::PRECISION, count + 1);
    const bool tie =
        static_cast<int>(longer.digits.size()) == count + 1 && longer.digits.back() == '5' &&
        ExactlyRepresentable(longer.digits, longer.point) &&
        std::strtod((longer.digits + "e" + std::to_string(longer.point - count - 1)).c_str(),
                    nullptr) == std::fabs(value);
    if (!tie) return d;
    const char kept = longer.digits[static_cast<size_t>(count - 1)];
    if ((kept - '0') % 2 != 0) return d;  // odd: rounding up was right
    Digits down = longer;
    down.digits.pop_back();
    while (down.digits.size() > 1 && down.digits.back() == '0') down.digits.pop_back();
    return down;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    // from_chars takes no leading '+' and no spaces; the converter would take the '+'.
    if (text.empty() || text.front() == '+') return std::nullopt;
    static const dc::StringToDoubleConverter converter(
        dc::StringToDoubleConverter::ALLOW_CASE_INSENSITIVITY, 0.0, std::nan(""), "inf", "nan");
    int processed = 0;
    const int length = static_cast<int>(text.size());
    T value;
    if constexpr (std::is_same_v<T, float>) {
        value = converter.StringToFloat(text.data(), length, &processed);
    } else {
        value = converter.StringToDouble(text.data(), length, &processed);
    }
    if (processed == length) return value;
    // "infinity" is inf too, as from_chars reads it.
    std::string lower(text.substr(text.front() == '-' ? 1 : 0));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower != "infinity") return std::nullopt;
    const T infinity = std::numeric_limits<T>::infinity();
    return text.front() == '-' ? -infinity : infinity;
}

}  // namespace

std::string ShortestText(double value) {
    return Shortest(value, dc::DoubleToStringConverter::SHORTEST);
}

std::string ShortestText(float value) {
    return Shortest(static_cast<double>(value), dc::DoubleToStringConverter::SHORTEST_SINGLE);
}

std::string GeneralText(double value, int digits) {
    if (!std::isfinite(value)) return Special(value);
    digits = std::clamp(digits, 1, 17);
    const Digits d = RoundedDigits(value, digits);
    const int exponent = d.digits == "0" ? 0 : d.point - 1;
    return exponent < -4 || exponent >= digits ? Exponent(d) : Plain(d);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

}  // namespace engine
