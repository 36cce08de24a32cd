#pragma once
// UTF-8 text as code points, and which code points only shape the emoji before them. The text
// renderer and the emoji checker both read text through these, so the checker approves exactly
// the sequences the game draws as one picture.
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// What a malformed byte reads as: the replacement character.
inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at byte `at` of `text` (which must be before its end) and moves `at`
// past it. A malformed sequence (a stray continuation byte, a lead byte without its
// continuations, an overlong form, a surrogate or a value past U+10FFFF) reads as kReplacement
// and moves one byte.
char32_t NextCodePoint(std::string_view text, size_t& at);

// Every code point of `text`, malformed bytes as kReplacement.
std::vector<char32_t> CodePoints(std::string_view text);

// Joiners, variation selectors (all sixteen), the keycap mark, skin tones and tag characters:
// parts of an emoji sequence that mean something only after an emoji, never a picture of their
// own.
bool JoinsEmoji(char32_t codePoint);

}  // namespace engine::utf8
