#pragma once
// Numbers as text, the same on every build: the text std::to_chars writes (shortest round trip,
// or printf's %.Ng) and the value std::from_chars reads, computed by double-conversion, so a save
// or a data file written by one build reads back bit for bit in another, whatever its standard
// library offers. Independent of the locale.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as exactly `value`: plain or exponent form, whichever is
// shorter (plain on a tie), as std::to_chars(first, last, value) writes it.
std::string ShortestText(double value);
std::string ShortestText(float value);

// `value` rounded to `digits` significant digits, as printf's %.<digits>g (and std::to_chars in
// general format with that precision) writes it: trailing zeros dropped. 1 to 17 digits.
std::string GeneralText(double value, int digits);

// The whole of `text` as a number (decimal, optional '-', fraction and exponent, or inf / nan in
// any case); nullopt for anything else, including empty text and surrounding spaces. Correctly
// rounded to the nearest value of the type.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace engine
