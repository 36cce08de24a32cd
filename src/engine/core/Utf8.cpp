/*
 * Decodes UTF-8 one code point at a time through a byte offset the caller owns. Whole-text
 * decoding just repeats the single step, and the emoji test works on the decoded values.
 */
#include "engine/core/Utf8.h"

namespace engine::utf8 {

char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // The lead's high bits give the continuation count; 0 covers a stray continuation byte and
    // leads from 0xF8 up.
    const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    if (extra == 0 || at + static_cast<size_t>(extra) >= text.size()) {
        ++at;
        return kReplacement;
    }
    // The mask keeps the lead's payload bits: E2 82 AC starts at 2, then becomes 0x82, then
    // 0x20AC.
    char32_t cp = lead & (0x3Fu >> extra);
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(at + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // The shortest form only, and only scalar values.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += static_cast<size_t>(extra) + 1;
    return cp;
}

std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    // Ends because each call advances at least one byte.
    for (size_t at = 0; at < text.size();) points.push_back(NextCodePoint(text, at));
    return points;
}

bool JoinsEmoji(char32_t cp) {
    return cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0x20E3 ||
           (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F);
}

}  // namespace engine::utf8
