#pragma once
// An offscreen SDL platform (a 400x300 window) for tests of its events and of what its renderer
// drew: draw, then Shoot() reads the output back through a real PNG screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "PngPicture.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace engine::testing {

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
        if (!renderer().SaveScreenshot(path)) {
            ADD_FAILURE() << "no screenshot";
            return {};
        }
        Picture picture = ReadPng(path);
        if (picture.argb.empty()) ADD_FAILURE() << "unreadable screenshot";
        return picture;
    }

    Log log;
    std::unique_ptr<SdlPlatform> platform;
};

inline constexpr Pixel kWhite{255, 255, 255};

}  // namespace engine::testing
