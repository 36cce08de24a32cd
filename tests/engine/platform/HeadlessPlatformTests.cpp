#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/NullRenderer.h"

using namespace engine;

TEST(HeadlessPlatform, StepsExactlyOneSixtiethAndNeverWaits) {
    Log log;
    NullRenderer renderer(log);
    HeadlessPlatform platform(renderer);
    Input input;
    EXPECT_EQ(&platform.GetRenderer(), &renderer);
    // The requested 30 frames a second make no difference: each call returns 1/60, so three calls
    // put the clock at 3/60.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(platform.WaitForFrame(30), 1.0 / 60);
    EXPECT_DOUBLE_EQ(platform.Now(), 3.0 / 60);
    EXPECT_FALSE(platform.WaitForEvents(10));
    const PlatformEvents events = platform.PollEvents(input);
    EXPECT_FALSE(events.quit || events.input || events.resized);
    EXPECT_DOUBLE_EQ(platform.Now(), 3.0 / 60);
}

TEST(NullRenderer, KeepsWhatTheGameCanObserve) {
    Log log;
    log.SetEchoToStderr(false);
    NullRenderer renderer(log);
    EXPECT_EQ(renderer.OutputSize(), (Vec2{1080, 1920}));
    TextStyle style;
    style.size = 40;
    EXPECT_EQ(renderer.MeasureText("Level", style), (Vec2{5 * 0.55f * 40, 40}));
    // The accented letter is two bytes in UTF-8 but one code point, so the width counts 8
    // characters, not 9 bytes: 8 * 0.55 * 40 = 176.
    EXPECT_EQ(renderer.MeasureText("Niveau \u00e9", style).x, 8 * 0.55f * 40) << "code points";
    EXPECT_EQ(renderer.MeasureText("a\x80\xE2\x82", style).x, 4 * 0.55f * 40)
        << "every malformed byte is one replacement character";

    const TextureId emoji = renderer.RenderEmoji("\U0001F34E");
    const uint32_t pixels[6] = {};
    const TextureId made = renderer.CreateTexture(3, 2, pixels);
    EXPECT_TRUE(emoji && made && !(emoji == made));
    EXPECT_EQ(renderer.TextureSize(emoji), (Vec2{136, 128}));
    EXPECT_EQ(renderer.TextureSize(made), (Vec2{3, 2}));
    EXPECT_FALSE(renderer.CreateTexture(0, 2, pixels));
    EXPECT_FALSE(renderer.SaveScreenshot(::testing::TempDir() + "/none.png"));
}

TEST(NullRenderer, PngSizesComeFromTheFileHeader) {
    Log log;
    log.SetEchoToStderr(false);
    NullRenderer renderer(log);
    const std::string good = ::testing::TempDir() + "/header.png";
    // PNG stores width and height as big-endian 32-bit numbers from byte 16 on: 0, 0, 1, 2 is 1 *
    // 256 + 2 = 258, and 0, 0, 0, 3 is 3.
    const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                      'I',  'H', 'D', 'R', 0,    0,    1,    2,    0, 0, 0, 3};
    std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(header), 24);
    EXPECT_EQ(renderer.TextureSize(renderer.LoadTexture(good)), (Vec2{258, 3}));

    const std::string bad = ::testing::TempDir() + "/bad.png";
    std::ofstream(bad) << "not a picture at all, just text";
    EXPECT_FALSE(renderer.LoadTexture(bad));
    EXPECT_FALSE(renderer.LoadTexture("/nonexistent.png"));
    // Two lines for three loads: the good file adds none.
    EXPECT_EQ(log.TakeRecent().size(), 2u);
}
