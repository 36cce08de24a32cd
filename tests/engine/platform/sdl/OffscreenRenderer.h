#pragma once
// An offscreen SDL platform (a 400x300 window) for tests of its events and of what its renderer
// drew: draw, then Shoot() reads the output back through a real PNG screenshot.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"

namespace engine::testing {

struct Pixel {
    int r = 0, g = 0, b = 0;
    int Spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
    bool Near(Pixel o, int tolerance = 8) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    Pixel At(int x, int y) const {
        const uint32_t p = argb.at(static_cast<size_t>(y * width + x));
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }
};

class OffscreenRenderer : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", ::testing::TempDir().c_str(), 0);
        log.SetEchoToStderr(false);
        platform = SdlPlatform::Create({"Test", 400, 300, true}, log);
        ASSERT_NE(platform, nullptr);
    }

    Renderer& renderer() { return platform->GetRenderer(); }

    // Screenshot of the frame drawn so far, also kept as `name`.png in the test folder.
    Picture Shoot(const std::string& name) {
        const std::filesystem::path path =
            std::filesystem::path(::testing::TempDir()) / "tessera-render" / (name + ".png");
        Picture picture;
        if (!renderer().SaveScreenshot(path)) {
            ADD_FAILURE() << "no screenshot";
            return picture;
        }
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        picture.width = s->w;
        picture.height = s->h;
        for (int y = 0; y < s->h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            picture.argb.insert(picture.argb.end(), row, row + s->w);
        }
        SDL_FreeSurface(s);
        return picture;
    }

    Log log;
    std::unique_ptr<SdlPlatform> platform;
};

inline constexpr Pixel kWhite{255, 255, 255};

}  // namespace engine::testing
