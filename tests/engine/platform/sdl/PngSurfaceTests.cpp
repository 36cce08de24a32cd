/*
 * Checks PNG files written from and read into SDL surfaces. A small picture goes through
 * WritePng() and back through ReadPng(), which picks the surface format by whether the file has
 * alpha. On failure both fill the caller's error string, and ReadPng() returns null; a surface it
 * does return is the caller's to free.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "engine/platform/sdl/PngSurface.h"

using namespace engine;

TEST(PngSurface, APictureWithAlphaComesBackExactly) {
    test::TempDir dir;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(picture, nullptr);
    // Transparent and nearly transparent pixels keep their colours here, so a round trip that
    // multiplied colour by alpha would fail.
    const Uint8 pixels[2][3][4] = {{{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}},
                                   {{10, 20, 30, 40}, {200, 100, 50, 255}, {1, 2, 3, 4}}};
    // Rows are copied one at a time because the pitch may be wider than the 3 * 4 = 12 bytes of
    // pixels.
    for (int y = 0; y < 2; ++y)
        std::memcpy(static_cast<Uint8*>(picture->pixels) + y * picture->pitch, pixels[y], 12);
    std::string error;
    ASSERT_TRUE(WritePng(picture, dir.path() / "p.png", error)) << error;
    SDL_FreeSurface(picture);

    SDL_Surface* read = ReadPng(dir.path() / "p.png", error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->format->format, SDL_PIXELFORMAT_BGRA32);
    ASSERT_EQ(read->w, 3);
    ASSERT_EQ(read->h, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Uint8* p = static_cast<Uint8*>(read->pixels) + y * read->pitch + x * 4;
            const Uint8* want = pixels[y][x];
            // BGRA32 lies in memory as blue, green, red, alpha, so red is p[2]: {200, 100, 50,
            // 255} is read back from the bytes 50, 100, 200, 255.
            EXPECT_EQ((std::array{p[2], p[1], p[0], p[3]}),
                      (std::array{want[0], want[1], want[2], want[3]}))
                << "pixel " << x << ", " << y;
        }
    }
    SDL_FreeSurface(read);
}

// Opaque pictures (the theme backgrounds) stay without alpha, so they are copied when drawn, in
// the renderers' own format, so a texture is made of them without a converted copy.
TEST(PngSurface, AnOpaquePictureComesBackWithoutAlpha) {
    std::string error;
    SDL_Surface* read =
        ReadPng(std::filesystem::path(TESSERA_ASSETS_DIR) / "Themes" / "Lagoon_thumb.png", error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->format->format, SDL_PIXELFORMAT_XRGB8888);
    EXPECT_EQ(read->w, 270);
    EXPECT_EQ(read->h, 480);
    SDL_FreeSurface(read);
}

TEST(PngSurface, AMissingOrDamagedFileSaysWhy) {
    test::TempDir dir;
    // The signature is valid, so the reader has to notice the damage in what follows it.
    std::ofstream(dir.path() / "bad.png") << "\x89PNG\r\n\x1a\n not really";
    for (const char* name : {"bad.png", "missing.png"}) {
        // A fresh string for each file, or the first message would satisfy the check for the
        // second.
        std::string error;
        EXPECT_EQ(ReadPng(dir.path() / name, error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_FALSE(WritePng(one, dir.path() / "no-such-folder" / "p.png", error));
    EXPECT_FALSE(error.empty());
    SDL_FreeSurface(one);
}
