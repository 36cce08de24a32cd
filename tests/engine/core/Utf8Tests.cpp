#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf8.h"

namespace {

using engine::utf8::CodePoints;
using engine::utf8::JoinsEmoji;
using engine::utf8::kReplacement;

TEST(Utf8, DecodesEveryLengthAndReadsMalformedBytesAsOneReplacementEach) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> points;
    };
    const Case cases[] = {
        {"one to four bytes",
         "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\xB8",
         {U'a', 0xE9, 0x20AC, 0x1F338}},
        {"stray continuation", "\x80z", {kReplacement, U'z'}},
        {"cut off at the end", "a\xF0\x9F\x8C", {U'a', kReplacement, kReplacement, kReplacement}},
        {"lead without continuation", "\xE2z", {kReplacement, U'z'}},
        {"overlong slash", "\xC0\xAF", {kReplacement, kReplacement}},
        {"surrogate", "\xED\xA0\x80", {kReplacement, kReplacement, kReplacement}},
        {"past U+10FFFF",
         "\xF4\x90\x80\x80",
         {kReplacement, kReplacement, kReplacement, kReplacement}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodePoints(c.text), c.points);
    }
}

// The emoji checker once took only U+FE0E and U+FE0F for variation selectors, while the text
// renderer joined all sixteen to the emoji before them: a picture followed by U+FE00 failed the
// check for a glyph of its own although the game draws it as one picture. Both now ask here.
TEST(Utf8, EveryVariationSelectorAndModifierJoinsTheEmojiBeforeIt) {
    for (char32_t selector = 0xFE00; selector <= 0xFE0F; ++selector)
        EXPECT_TRUE(JoinsEmoji(selector));
    for (char32_t joins : {char32_t{0x200D}, char32_t{0x20E3}, char32_t{0x1F3FB}, char32_t{0x1F3FF},
                           char32_t{0xE0020}, char32_t{0xE007F}})
        EXPECT_TRUE(JoinsEmoji(joins));
    for (char32_t picture : {char32_t{0x1F338}, char32_t{U'1'}, char32_t{0xFDFF}, char32_t{0xFE10},
                             char32_t{0x1F3FA}, kReplacement})
        EXPECT_FALSE(JoinsEmoji(picture));

    // What the checker looks up in the emoji font: the code points that are pictures.
    auto pictures = [](const std::string& text) {
        std::vector<char32_t> found;
        for (char32_t point : CodePoints(text))
            if (!JoinsEmoji(point)) found.push_back(point);
        return found;
    };
    EXPECT_EQ(pictures("\xF0\x9F\x8C\xB8\xEF\xB8\x80"), std::vector<char32_t>{0x1F338});
    EXPECT_EQ(pictures("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"),
              (std::vector<char32_t>{0x1F469, 0x1F467}));
}

}  // namespace
