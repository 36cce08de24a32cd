/*
 * Checks how ad settings are read from ads.json on top of the fallback values an app supplies. The
 * fixture writes a text into its own folder and loads it through Resources, and the tests compare
 * single fields with the file or with the fallbacks. Trouble with a file shows up as a warning in
 * the log while the load still returns usable settings, so both are checked.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "engine/services/AdSettings.h"

using namespace engine;

namespace {

class AdSettingsLoad : public ::testing::Test {
  protected:
    AdSettingsLoad() { log.SetEchoToStderr(false); }
    AdSettings LoadFrom(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load reads it.
        std::ofstream(dir.path() / "ads.json") << text;
        return LoadAdSettings(Resources(dir.path(), log), log, defaults);
    }
    bool Warned() {
        for (const std::string& line : log.TakeRecent())
            if (line.find("[warning]") != std::string::npos) return true;
        return false;
    }
    // What the app passes: its own units and pages.
    const AdSettings defaults{"house-banner-app",
                              "house-interstitial-app",
                              "house-rewarded-app",
                              false,
                              "house-banner-test",
                              "house-interstitial-test",
                              "house-rewarded-test",
                              "https://app.example/privacy",
                              "https://app.example/more",
                              "https://app.example/",
                              "app.id"};
    Log log;
    test::TempDir dir;
};

TEST_F(AdSettingsLoad, ShippedFileGivesOurHouseUnitsAndPages) {
    // The fallback is a default-made AdSettings, not the fixture's, so a value equal to one of
    // those did not come from there.
    const AdSettings settings = LoadAdSettings(Resources(TESSERA_ASSETS_DIR, log), log, {});
    EXPECT_FALSE(Warned());
    EXPECT_EQ(settings.androidBannerAUID, "house-banner-tessera");
    EXPECT_EQ(settings.testInterstitialAUID, "house-interstitial-test");
    EXPECT_EQ(settings.testRewardAUID, "house-rewarded-test");
    EXPECT_FALSE(settings.TestMode);
    EXPECT_EQ(settings.privacyPolicyUrl, "https://tessera.example/privacy");
}

TEST_F(AdSettingsLoad, DamagedFileKeepsTheAppsValues) {
    // The text stops inside the word true, so it is not valid JSON and even its one field falls
    // back.
    const AdSettings broken = LoadFrom("{ \"TestMode\": tru");
    EXPECT_TRUE(Warned());
    EXPECT_EQ(broken.androidRewardAUID, defaults.androidRewardAUID);
    EXPECT_EQ(broken.TestMode, defaults.TestMode);

    // Valid JSON with one wrong type: the number 7 cannot be a URL, so that field alone falls back
    // while its neighbours are taken from the file.
    const AdSettings wrongField = LoadFrom(
        R"({ "TestMode": true, "privacyPolicyUrl": 7, "testBannerAUID": "house-banner-x" })");
    EXPECT_TRUE(Warned());
    EXPECT_TRUE(wrongField.TestMode);
    EXPECT_EQ(wrongField.privacyPolicyUrl, defaults.privacyPolicyUrl);
    EXPECT_EQ(wrongField.testBannerAUID, "house-banner-x");
}

TEST_F(AdSettingsLoad, MissingFileKeepsTheAppsValues) {
    // Nothing has written ads.json in this test's folder.
    const AdSettings settings = LoadAdSettings(Resources(dir.path(), log), log, defaults);
    EXPECT_TRUE(Warned());
    EXPECT_EQ(settings.androidInterstitialAUID, defaults.androidInterstitialAUID);
    EXPECT_EQ(settings.packageName, defaults.packageName);
}

}  // namespace
