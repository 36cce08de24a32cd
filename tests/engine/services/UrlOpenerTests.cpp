#include <gtest/gtest.h>

#include <string>

#include "engine/platform/headless/HeadlessUrlOpener.h"
#include "engine/platform/sdl/SdlUrlOpener.h"

using namespace engine;

namespace {

TEST(UrlOpener, OnlyWebAndStoreLinksAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://tessera.example/privacy", true},
        {"http://tessera.example/", true},
        {"market://details?id=com.tessera.game", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"tessera.example/privacy", false},
        {"https://tessera.example/a b", false},
        {"https://tessera.example/\n--flag", false},
        {"HTTPS://tessera.example/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.openable) << c.url;
}

TEST(UrlOpener, HeadlessRecordsWhatItOpensAndRefusesTheRest) {
    Log log;
    log.SetEchoToStderr(false);
    HeadlessUrlOpener urls(log);
    EXPECT_EQ(urls.LastUrl(), "");
    EXPECT_TRUE(urls.Open("https://tessera.example/privacy"));
    EXPECT_TRUE(urls.Open("market://details?id=com.tessera.game"));
    EXPECT_FALSE(urls.Open("file:///etc/passwd"));
    EXPECT_EQ(urls.LastUrl(), "market://details?id=com.tessera.game");
    EXPECT_EQ(urls.Opened().size(), 2u);
}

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
