#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlText.h"

using namespace engine;

namespace {

// The cache on a software renderer drawing into a phone-sized picture.
class SdlTextCache : public ::testing::Test {
  protected:
    void SetUp() override {
        log.SetEchoToStderr(false);
        ASSERT_EQ(TTF_Init(), 0);
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        text = std::make_unique<SdlText>(renderer, log);
    }
    void TearDown() override {
        text.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        TTF_Quit();
    }

    static constexpr int kWidth = 540, kHeight = 960;
    static constexpr size_t kBound = size_t{kWidth} * kHeight / SdlText::kOutputFraction;
    Log log;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlText> text;
};

constexpr SDL_Color kInk{60, 40, 90, 255};

}  // namespace

// The loading screen draws a new "N%" line every frame: they must not pile up.
TEST_F(SdlTextCache, LinesOfEarlierFramesGoOnceOverAQuarterOfTheScreen) {
    size_t most = 0, largestLine = 0;
    for (int percent = 1; percent <= 100; ++percent) {
        const TextTexture line = text->Line(std::to_string(percent) + "%", 160, true, kInk);
        ASSERT_NE(line.texture, nullptr);
        largestLine = std::max(largestLine, size_t(line.width) * size_t(line.height));
        most = std::max(most, text->HeldPixels());
        text->NewFrame();
    }
    EXPECT_LE(text->HeldPixels(), kBound);
    EXPECT_LE(most, kBound + largestLine) << "more than the frame's line over the bound";

    // A line still held comes back as the same texture; one that went is made again.
    const uint64_t last = text->Line("100%", 160, true, kInk).serial;
    text->NewFrame();
    EXPECT_EQ(text->Line("100%", 160, true, kInk).serial, last);
    const uint64_t first = text->Line("1%", 160, true, kInk).serial;
    EXPECT_GT(first, last) << "the first frame's line was never let go";
}

// A frame that draws more than the bound keeps all of it until the next frame begins: the
// recorded frame still draws every line.
TEST_F(SdlTextCache, EveryLineOfTheFrameBeingDrawnStays) {
    std::vector<TextTexture> frame;
    for (int i = 0; i < 40; ++i)
        frame.push_back(text->Line("Line " + std::to_string(i), 120, false, kInk));
    ASSERT_GT(text->HeldPixels(), kBound);
    for (const TextTexture& line : frame) {
        ASSERT_NE(line.texture, nullptr);
        int w = 0, h = 0;
        ASSERT_EQ(SDL_QueryTexture(line.texture, nullptr, nullptr, &w, &h), 0);
        EXPECT_EQ(w, line.width);
        EXPECT_EQ(h, line.height);
    }
    text->NewFrame();
    EXPECT_LE(text->HeldPixels(), kBound);
}
