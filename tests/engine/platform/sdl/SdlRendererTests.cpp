#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/platform/sdl/OffscreenRenderer.h"

using namespace engine;
using engine::testing::kWhite;
using engine::testing::Picture;
using engine::testing::Pixel;

namespace {

class SdlRendererTest : public engine::testing::OffscreenRenderer {};

// Dark pixels (all channels below 128) inside [x0, x1) x [y0, y1).
int DarkPixels(const Picture& p, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
            const Pixel c = p.At(x, y);
            if (c.r < 128 && c.g < 128 && c.b < 128) ++count;
        }
    }
    return count;
}

int ColourfulPixels(const Picture& p, Rect r) {
    int count = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
            if (p.At(x, y).Spread() > 100) ++count;
        }
    }
    return count;
}

}  // namespace

TEST_F(SdlRendererTest, OutputIsTheOffscreenWindowSize) {
    EXPECT_EQ(renderer().OutputSize(), (Vec2{400, 300}));
}

TEST_F(SdlRendererTest, RectsGradientsAndBlendingLandWhereAsked) {
    renderer().BeginFrame({1, 1, 1, 1});
    renderer().FillRect({10, 10, 50, 50}, Color::Rgb(255, 0, 0));
    renderer().FillRect({10, 70, 50, 50}, {0, 0, 0, 0.5f});
    renderer().FillGradient({220, 10, 50, 200}, Color::Rgb(255, 0, 0), Color::Rgb(0, 0, 255));
    // Translucent shapes after an opaque one still blend.
    renderer().FillRect({300, 10, 50, 100}, Color::Rgb(255, 0, 0));
    renderer().FillGradient({300, 10, 50, 50}, {0, 0, 1, 0.5f}, {0, 0, 1, 0.5f});
    renderer().FillRoundedRect({300, 60, 50, 50}, 10, {0, 0, 1, 0.5f});
    const Picture p = Shoot("rects");

    EXPECT_TRUE(p.At(30, 30).Near({255, 0, 0}));
    EXPECT_TRUE(p.At(65, 30).Near(kWhite));
    EXPECT_TRUE(p.At(30, 90).Near({128, 128, 128}));
    const Pixel top = p.At(245, 11), middle = p.At(245, 110), bottom = p.At(245, 208);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.b, 15);
    EXPECT_GT(bottom.b, 240);
    EXPECT_LT(bottom.r, 15);
    EXPECT_TRUE(middle.Near({128, 0, 128}, 12));
    EXPECT_TRUE(p.At(245, 215).Near(kWhite));
    EXPECT_TRUE(p.At(325, 35).Near({128, 0, 128}));
    EXPECT_TRUE(p.At(325, 85).Near({128, 0, 128}));
}

TEST_F(SdlRendererTest, RoundedRectHasClearAntialiasedCorners) {
    const Pixel blue{0, 0, 255};
    renderer().BeginFrame({1, 1, 1, 1});
    renderer().FillRoundedRect({100.0f, 10.0f, 120.0f, 80.0f}, 30, Color::Rgb(0, 0, 255));
    renderer().FillRoundedRect({250, 10, 60, 200}, 1000, Color::Rgb(0, 0, 255));  // a pill
    const Picture p = Shoot("rounded");

    EXPECT_TRUE(p.At(160, 50).Near(blue));
    EXPECT_TRUE(p.At(160, 10).Near(blue)) << "straight edges are filled to the border";
    EXPECT_TRUE(p.At(100, 50).Near(blue));
    for (auto [x, y] : {std::pair{100, 10}, {219, 10}, {100, 89}, {219, 89}, {102, 12}}) {
        EXPECT_TRUE(p.At(x, y).Near(kWhite)) << x << "," << y;
    }
    // The arc's edge is a band of blends about one pixel wide: some, but not a smear.
    int blends = 0;
    for (int y = 10; y < 40; ++y) {
        for (int x = 100; x < 130; ++x) {
            const Pixel c = p.At(x, y);
            if (!c.Near(kWhite, 20) && !c.Near(blue, 20)) ++blends;
        }
    }
    EXPECT_GE(blends, 15);
    EXPECT_LE(blends, 90);
    // The radius is capped at half the short side: the pill's ends are half circles.
    EXPECT_TRUE(p.At(280, 110).Near(blue));
    EXPECT_TRUE(p.At(251, 11).Near(kWhite));
    EXPECT_TRUE(p.At(251, 40).Near(blue));
}

TEST_F(SdlRendererTest, TextDrawsDarkInsideItsBoxOnly) {
    TextStyle style;
    style.size = 40;
    style.color = Color::Rgb(30, 30, 40);
    const Rect box{50, 20, 300, 60};
    renderer().BeginFrame({1, 1, 1, 1});
    renderer().DrawText("Tessera 123", box, style);
    // Far too long for its box: set smaller so it fits the width.
    renderer().DrawText("A much longer line that does not fit", {50, 120, 200, 60}, style);
    style.bold = true;
    style.hAlign = HAlign::Left;
    renderer().DrawText("Bold", {50, 200, 300, 60}, style);
    const Picture p = Shoot("text");

    EXPECT_GT(DarkPixels(p, 50, 20, 350, 80), 200);
    EXPECT_EQ(DarkPixels(p, 0, 0, 400, 20) + DarkPixels(p, 0, 80, 400, 120), 0);
    EXPECT_GT(DarkPixels(p, 50, 120, 250, 180), 200);
    EXPECT_EQ(DarkPixels(p, 0, 120, 50, 180) + DarkPixels(p, 250, 120, 400, 180), 0);
    EXPECT_GT(DarkPixels(p, 50, 200, 150, 260), 100) << "left aligned";
    EXPECT_EQ(DarkPixels(p, 200, 200, 400, 260), 0);
}

TEST_F(SdlRendererTest, MeasureTextFollowsLengthSizeAndWeight) {
    TextStyle style;
    style.size = 40;
    const Vec2 short_ = renderer().MeasureText("Tile", style);
    const Vec2 long_ = renderer().MeasureText("Tile Tile", style);
    style.size = 80;
    const Vec2 big = renderer().MeasureText("Tile", style);
    EXPECT_GT(short_.x, 40);
    EXPECT_GT(long_.x, 2 * short_.x);
    EXPECT_NEAR(big.x, 2 * short_.x, 0.15 * short_.x);
    EXPECT_NEAR(short_.y, 40 * 1.1, 15);
    EXPECT_EQ(renderer().MeasureText("", style), (Vec2{0, 0}));
}

TEST_F(SdlRendererTest, GlyphsTheFontLacksNeverDrawAsBoxes) {
    TextStyle style;
    style.size = 40;
    // ★ is in neither the UI font nor the emoji font: it is left out. 🍎 comes from the emoji font.
    EXPECT_EQ(renderer().MeasureText("\u2605", style).x, 0);
    EXPECT_EQ(renderer().MeasureText("A\u2605B", style).x, renderer().MeasureText("AB", style).x);
    EXPECT_GT(renderer().MeasureText("AB \U0001F34E", style).x,
              renderer().MeasureText("AB ", style).x + 25);

    renderer().BeginFrame({1, 1, 1, 1});
    renderer().DrawText("\u2605", {0, 0, 400, 100}, style);
    renderer().DrawText("Apple \U0001F34E", {0, 100, 400, 100}, style);
    const Picture p = Shoot("fallback");
    EXPECT_EQ(DarkPixels(p, 0, 0, 400, 100), 0);
    EXPECT_GT(ColourfulPixels(p, {0, 100, 400, 100}), 200);
}

// An emoji sequence is one picture of the emoji font, also where the UI font has its first code
// point as a letter: a keycap's "#" or "1", the "©" before U+FE0F.
TEST_F(SdlRendererTest, AnEmojiSequenceIsOnePicture) {
    TextStyle style;
    style.size = 40;
    const float one = renderer().MeasureText("\U0001F680", style).x;
    ASSERT_GT(one, 25);
    for (const char* sequence : {"\U0001F9D1\u200D\U0001F680", "#\uFE0F\u20E3", "1\uFE0F\u20E3",
                                 "\u00A9\uFE0F", "\U0001F3F3\uFE0F\u200D\U0001F308"}) {
        SCOPED_TRACE(sequence);
        EXPECT_NEAR(renderer().MeasureText(sequence, style).x, one, 0.2 * one);
    }
    EXPECT_NEAR(renderer().MeasureText("A#\uFE0F\u20E3B", style).x,
                renderer().MeasureText("A\U0001F680B", style).x, 0.2 * one);
}

TEST_F(SdlRendererTest, EmojiIsAColourfulPictureOfTheFontsStrike) {
    const TextureId apple = renderer().RenderEmoji("\U0001F34E");
    ASSERT_TRUE(apple);
    EXPECT_EQ(renderer().RenderEmoji("\U0001F34E"), apple) << "cached per text";
    EXPECT_EQ(renderer().TextureSize(apple), (Vec2{136, 128}));
    EXPECT_FALSE(renderer().RenderEmoji(""));

    renderer().BeginFrame({1, 1, 1, 1});
    renderer().DrawTexture(apple, {20, 20, 102, 96}, {1, 1, 1, 1});
    renderer().DrawTexture(apple, {150, 20, 102, 96}, {1, 1, 1, 0.0f});  // fully faded
    const Picture p = Shoot("emoji");
    EXPECT_GT(ColourfulPixels(p, {20, 20, 102, 96}), 2000);
    EXPECT_EQ(ColourfulPixels(p, {150, 20, 102, 96}), 0);
}

TEST_F(SdlRendererTest, TexturesTakeTintRotationAndSourceRect) {
    // Two texels, red then blue, as bytes R, G, B, A.
    const uint8_t bytes[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    uint32_t pixels[2];
    std::memcpy(pixels, bytes, sizeof pixels);
    const TextureId pair = renderer().CreateTexture(2, 1, pixels);
    ASSERT_TRUE(pair);
    EXPECT_EQ(renderer().TextureSize(pair), (Vec2{2, 1}));
    const uint8_t whiteBytes[4] = {255, 255, 255, 255};
    uint32_t white;
    std::memcpy(&white, whiteBytes, 4);
    const TextureId plain = renderer().CreateTexture(1, 1, &white);

    renderer().BeginFrame({1, 1, 1, 1});
    renderer().DrawTexture(pair, {10, 10, 100, 50}, {1, 1, 1, 1});
    renderer().DrawTexture(pair, {150, 10, 100, 50}, {1, 1, 1, 1}, 90);
    renderer().DrawTexture(pair, {10, 150, 100, 50}, {1, 1, 1, 1}, 0, Rect{1, 0, 1, 1});
    renderer().DrawTexture(plain, {150, 150, 50, 50}, Color::Rgb(0, 255, 0));
    renderer().DrawTexture(TextureId{999}, {250, 150, 50, 50}, {1, 1, 1, 1});
    const Picture p = Shoot("textures");

    EXPECT_TRUE(p.At(15, 35).Near({255, 0, 0}, 20));
    EXPECT_TRUE(p.At(105, 35).Near({0, 0, 255}, 20));
    const Pixel middle = p.At(60, 35);
    EXPECT_TRUE(middle.r > 60 && middle.b > 60) << "linear filtering blends the two texels";
    // Turned clockwise about its centre (200, 35): the red end points up.
    EXPECT_TRUE(p.At(200, 5).Near({255, 0, 0}, 30));
    EXPECT_TRUE(p.At(200, 35 + 45).Near({0, 0, 255}, 30));
    EXPECT_TRUE(p.At(60, 175).Near({0, 0, 255}, 5));
    EXPECT_TRUE(p.At(175, 175).Near({0, 255, 0}, 5));
    EXPECT_TRUE(p.At(275, 175).Near(kWhite));
}

TEST_F(SdlRendererTest, ClipLimitsDrawingUntilReset) {
    renderer().BeginFrame({1, 1, 1, 1});
    renderer().SetClip(Rect{100, 100, 50, 50});
    renderer().FillRect({0, 0, 400, 300}, Color::Rgb(0, 0, 0));
    renderer().SetClip(Rect{0, 0, 0, 0});
    renderer().FillRect({0, 0, 400, 300}, Color::Rgb(0, 0, 0));
    renderer().SetClip(std::nullopt);
    renderer().FillRect({300, 250, 10, 10}, Color::Rgb(0, 0, 0));
    renderer().SetClip(Rect{0, 0, 10, 10});
    const Picture p = Shoot("clip");  // the screenshot reads everything despite the clip
    EXPECT_TRUE(p.At(125, 125).Near({0, 0, 0}));
    EXPECT_TRUE(p.At(99, 125).Near(kWhite));
    EXPECT_TRUE(p.At(150, 125).Near(kWhite));
    EXPECT_TRUE(p.At(1, 1).Near(kWhite));
    EXPECT_TRUE(p.At(305, 255).Near({0, 0, 0}));
}

TEST_F(SdlRendererTest, PngsLoadAndBadFilesGiveNoTexture) {
    renderer().BeginFrame({1, 0, 0, 1});
    Shoot("red");
    const auto path = std::filesystem::path(::testing::TempDir()) / "tessera-render" / "red.png";
    const TextureId red = renderer().LoadTexture(path);
    ASSERT_TRUE(red);
    EXPECT_EQ(renderer().TextureSize(red), (Vec2{400, 300}));
    EXPECT_FALSE(renderer().LoadTexture("/nonexistent/tile.png"));
    EXPECT_EQ(renderer().TextureSize(TextureId{}), (Vec2{0, 0}));
}

// Frames drawn after a first one draw only where their calls changed; each must equal the same
// frame drawn whole, pixel for pixel. A frame's second drawing draws what held still (the fading
// panel's colour, a picture's size) from copies, which differ from the first drawing by rounding
// and so are drawn again where they land: that second drawing is what is compared.
TEST_F(SdlRendererTest, FrameDrawnWhereItChangedEqualsTheFrameDrawnWhole) {
    auto& sdl = static_cast<SdlRenderer&>(renderer());
    ASSERT_TRUE(sdl.DrawsChangesOnly());
    const TextureId emoji = renderer().RenderEmoji("\U0001F34E");
    ASSERT_TRUE(emoji);
    auto scene = [&](int t) {
        const float f = static_cast<float>(t);
        renderer().BeginFrame({0.9f, 0.95f, 1, 1});
        renderer().FillGradient({0, 0, 400, 300}, Color::Rgb(255, 225, 236),
                                Color::Rgb(207, 232, 255));
        // Stacked tiles, some exactly on top of each other (equal calls), one flying.
        for (int i = 0; i < 12; ++i) {
            const float x = 20 + static_cast<float>(i % 4) * 45.5f,
                        y = 40 + static_cast<float>(i / 4 % 2) * 50.25f;
            const float dx = i == 5 ? f * 23.7f : 0, dy = i == 5 ? f * 11.3f : 0;
            renderer().FillRoundedRect({x + 2.5f + dx, y + 4 + dy, 48, 47}, 7,
                                       {0.2f, 0.1f, 0.1f, 0.12f});
            renderer().FillRoundedRect({x + 3 + dx, y + 5 + dy, 44, 44}, 7,
                                       {0.2f, 0.1f, 0.1f, 0.25f});
            renderer().FillRoundedRect({x + dx, y + dy, 44, 44}, 7, Color::Rgb(255, 248, 231));
            renderer().DrawTexture(emoji, {x + 6 + dx, y + 6 + dy, 32, 30}, {1, 1, 1, 1});
        }
        // A popup's dimming backdrop (what lies under it is kept), then a card moving over the
        // tiles, a fading panel with text, a turned picture and a clipped strip.
        renderer().FillRect({0, 0, 400, 300}, {0.1f, 0.05f, 0.2f, 0.3f});
        renderer().FillRoundedRect({30 + f * 17, 52, 40, 40}, 6, Color::Rgb(250, 250, 250));
        renderer().FillRoundedRect({220, 150, 150, 100}, 20, {1, 1, 1, 0.2f * f});
        renderer().DrawText("Level " + std::to_string(t), {230, 160, 130, 40}, TextStyle{});
        renderer().DrawTexture(emoji, {300, 40, 60, 56}, {1, 1, 1, 1}, f * 15);
        renderer().SetClip(Rect{0, 260, 200.5f, 30});
        renderer().FillRect({f * 30, 250, 60, 60}, Color::Rgb(120, 200, 120));
        renderer().SetClip(std::nullopt);
        renderer().FillRect({390 - f, 290, 10, 10}, Color::Rgb(0, 0, 0));
    };
    scene(0);
    renderer().EndFrame();
    for (int t : {1, 2, 2, 3, 5}) {
        scene(t);
        renderer().EndFrame();
        EXPECT_LT(sdl.LastFramePixels(), 400 * 300) << "frame " << t << " was drawn whole";
        scene(t);
        const Picture changed = Shoot("changed-" + std::to_string(t));
        renderer().EndFrame();
        // A frame with no backdrop lets the kept picture under it go, so the next is drawn anew.
        renderer().BeginFrame({0.9f, 0.95f, 1, 1});
        renderer().EndFrame();
        sdl.Invalidate();
        scene(t);
        const Picture whole = Shoot("whole-" + std::to_string(t));
        renderer().EndFrame();
        EXPECT_EQ(sdl.LastFramePixels(), 400 * 300);
        ASSERT_EQ(changed.argb.size(), whole.argb.size());
        size_t differ = 0;
        for (size_t i = 0; i < whole.argb.size(); ++i) differ += changed.argb[i] != whole.argb[i];
        EXPECT_EQ(differ, 0u) << "frame " << t;
    }
    // A frame like the last draws nothing again.
    scene(5);
    renderer().EndFrame();
    EXPECT_EQ(sdl.LastFramePixels(), 0);
}

// A large picture drawn at another size is drawn from a copy at that size, and its full size
// is let go; another size later reads it from its file again.
TEST_F(SdlRendererTest, LargePictureDrawnSmallerIsKeptAtThatSize) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "tessera-render" / "big.png";
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 1200, 1000, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(big, nullptr);
    SDL_FillRect(big, nullptr, SDL_MapRGB(big->format, 40, 160, 80));
    const SDL_Rect half{600, 0, 600, 1000};
    SDL_FillRect(big, &half, SDL_MapRGB(big->format, 200, 40, 40));
    std::string error;
    ASSERT_TRUE(WritePng(big, file, error)) << error;
    SDL_FreeSurface(big);
    const TextureId picture = renderer().LoadTexture(file);
    ASSERT_TRUE(picture);
    auto& sdl = static_cast<SdlRenderer&>(renderer());
    for (int frame = 0; frame < 4; ++frame) {
        renderer().BeginFrame({1, 1, 1, 1});
        renderer().DrawTexture(picture, {0, 0, 240, 200}, {1, 1, 1, 1});
        renderer().EndFrame();
    }
    EXPECT_FALSE(sdl.HoldsFullSize(picture));
    EXPECT_EQ(renderer().TextureSize(picture), (Vec2{1200, 1000}));
    renderer().BeginFrame({1, 1, 1, 1});
    renderer().DrawTexture(picture, {0, 0, 240, 200}, {1, 1, 1, 1});
    renderer().DrawTexture(picture, {250, 0, 120, 100}, {1, 1, 1, 1});
    const Picture p = Shoot("big");
    EXPECT_TRUE(p.At(60, 100).Near({40, 160, 80}));
    EXPECT_TRUE(p.At(180, 100).Near({200, 40, 40}));
    EXPECT_TRUE(p.At(280, 50).Near({40, 160, 80}));
    EXPECT_TRUE(p.At(340, 50).Near({200, 40, 40}));
    renderer().EndFrame();
}

// What holds still is drawn from copies (a translucent rounded rect, a tinted or resized
// picture); they must look as the first drawing did, corners and tint included.
TEST_F(SdlRendererTest, HeldShapesAndTintedPicturesLookAsTheirFirstDrawing) {
    const uint8_t bytes[8] = {255, 0, 0, 255, 0, 0, 255, 128};  // red, then half-clear blue
    uint32_t pixels[2];
    std::memcpy(pixels, bytes, sizeof pixels);
    const TextureId pair = renderer().CreateTexture(2, 1, pixels);
    ASSERT_TRUE(pair);
    auto scene = [&] {
        renderer().BeginFrame({1, 1, 1, 1});
        renderer().FillRect({0, 0, 400, 150}, Color::Rgb(40, 160, 80));
        renderer().FillRoundedRect({20, 20, 100, 80}, 16, {0.2f, 0.1f, 0.05f, 0.4f});
        renderer().DrawTexture(pair, {150, 20, 100, 50}, {0.5f, 0.8f, 1, 1});
        renderer().DrawTexture(pair, {150, 80, 2, 1}, {0.5f, 0.8f, 1, 1});
        return Shoot("held");
    };
    const Picture first = scene();
    renderer().EndFrame();
    scene();
    renderer().EndFrame();
    const Picture held = scene();
    for (auto [x, y] : {std::pair{70, 60},
                        {20, 20},
                        {22, 22},
                        {119, 99},
                        {70, 20},
                        {155, 45},
                        {245, 45},
                        {150, 80},
                        {151, 80},
                        {300, 45}})
        EXPECT_TRUE(held.At(x, y).Near(first.At(x, y), 3))
            << x << "," << y << ": " << held.At(x, y).r << " " << held.At(x, y).g << " "
            << held.At(x, y).b << " against " << first.At(x, y).r << " " << first.At(x, y).g << " "
            << first.At(x, y).b;
    EXPECT_TRUE(held.At(20, 20).Near({40, 160, 80}, 3)) << "the corner stays clear";
    EXPECT_TRUE(held.At(155, 45).Near({128, 0, 0}, 4)) << "red under the tint";
}

// Tiles as a board draws them, part by part: every soft shadow, every sharp one (one colour,
// two alphas), every edge, every face, then a tile of the board above, and a shadow over a face
// drawn before it. Held, each tile's two
// shadows are drawn from one copy of both and only where faces leave them showing, which must
// look as drawing each layer whole did.
TEST_F(SdlRendererTest, HeldShadowsUnderTilesLookAsEachLayerDrawnWhole) {
    struct Tile {
        float x, y;
    };
    const Tile lower[3] = {{40.3f, 60.6f}, {121.8f, 67.6f}, {203.3f, 74.6f}};
    const Tile upper[1] = {{82.1f, 110.2f}};
    auto board = [&](const auto& tiles) {
        for (const Tile& t : tiles)
            renderer().FillRoundedRect({t.x + 4, t.y + 7, 104, 104}, 16.6f,
                                       {0.18f, 0.12f, 0.08f, 0.12f});
        for (const Tile& t : tiles)
            renderer().FillRoundedRect({t.x + 4, t.y + 8, 96, 96}, 15.4f,
                                       {0.18f, 0.12f, 0.08f, 0.26f});
        for (const Tile& t : tiles)
            renderer().FillRoundedRect({t.x, t.y + 9, 94, 94}, 15, Color::Rgb(226, 199, 150));
        for (const Tile& t : tiles)
            renderer().FillRoundedRect({t.x, t.y, 94, 94}, 15, Color::Rgb(255, 248, 231));
    };
    auto scene = [&] {
        renderer().BeginFrame({1, 1, 1, 1});
        renderer().FillGradient({0, 0, 400, 300}, Color::Rgb(255, 225, 236),
                                Color::Rgb(120, 150, 255));
        board(lower);
        board(upper);
        // A shadow over a face drawn before it darkens it.
        renderer().FillRoundedRect({300, 200, 60, 60}, 10, Color::Rgb(255, 248, 231));
        renderer().FillRoundedRect({320, 220, 60, 60}, 10, {0.18f, 0.12f, 0.08f, 0.26f});
        return Shoot("shadows");
    };
    const Picture first = scene();
    renderer().EndFrame();
    for (int frame = 0; frame < 2; ++frame) {
        scene();
        renderer().EndFrame();
    }
    static_cast<SdlRenderer&>(renderer()).Invalidate();
    const Picture held = scene();
    renderer().EndFrame();
    ASSERT_EQ(first.argb.size(), held.argb.size());
    int worst = 0, x = 0, y = 0;
    for (int py = 0; py < first.height; ++py)
        for (int px = 0; px < first.width; ++px) {
            const Pixel a = first.At(px, py), b = held.At(px, py);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (d > worst) worst = d, x = px, y = py;
        }
    // A copy and the fills it stands for round a few levels apart.
    EXPECT_LE(worst, 5) << "at " << x << "," << y;
}
