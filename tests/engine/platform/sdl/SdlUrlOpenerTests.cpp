#include <gtest/gtest.h>

#include <string>

#include "engine/platform/sdl/SdlUrlOpener.h"

using namespace engine;

namespace {

// Only the refusal is exercised: a real link would start the desktop's browser.
TEST(UrlOpener, WindowBuildRefusesUnsafeLinksWithoutLaunchingAnything) {
    Log log;
    log.SetEchoToStderr(false);
    SdlUrlOpener urls(log);
    EXPECT_FALSE(urls.Open("file:///bin/sh"));
    bool logged = false;
    for (const std::string& line : log.TakeRecent())
        logged = logged || line.find("refused to open 'file:///bin/sh'") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
