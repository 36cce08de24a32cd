/*
 * Checks which link texts UrlOpener accepts, then that the headless opener records the accepted
 * ones and returns false for the rest.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/headless/HeadlessUrlOpener.h"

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
    // The refused file link changes nothing: the last URL is still the store link, and two of the
    // three are counted.
    EXPECT_EQ(urls.LastUrl(), "market://details?id=com.tessera.game");
    EXPECT_EQ(urls.Opened().size(), 2u);
}

}  // namespace
