#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/TempDir.h"
#include "engine/services/AdSettings.h"

using namespace engine;

namespace {

class AdSettingsLoad : public ::testing::Test {
  protected:
    AdSettingsLoad() { log.SetEchoToStderr(false); }
    AdSettings LoadFrom(const std::string& text) {
        std::ofstream(dir.path() / "ads.json") << text;
        return LoadAdSettings(Resources(dir.path(), log), log);
    }
    bool Warned() {
        for (const std::string& line : log.TakeRecent())
            if (line.find("[warning]") != std::string::npos) return true;
        return false;
    }
    Log log;
    test::TempDir dir;
};

TEST_F(AdSettingsLoad, ShippedFileGivesOurHouseUnitsAndPages) {
    const AdSettings settings = LoadAdSettings(Resources(TESSERA_ASSETS_DIR, log), log);
    EXPECT_FALSE(Warned());
    EXPECT_EQ(settings.androidBannerAUID, "house-banner-tessera");
    EXPECT_EQ(settings.testInterstitialAUID, "house-interstitial-test");
    EXPECT_EQ(settings.testRewardAUID, "house-rewarded-test");
    EXPECT_FALSE(settings.TestMode);
    EXPECT_EQ(settings.privacyPolicyUrl, "https://tessera.example/privacy");
}

TEST_F(AdSettingsLoad, DamagedFileKeepsTheBuiltInValues) {
    const AdSettings defaults;
    const AdSettings broken = LoadFrom("{ \"TestMode\": tru");
    EXPECT_TRUE(Warned());
    EXPECT_EQ(broken.androidRewardAUID, defaults.androidRewardAUID);
    EXPECT_EQ(broken.TestMode, defaults.TestMode);

    const AdSettings wrongField = LoadFrom(
        R"({ "TestMode": true, "privacyPolicyUrl": 7, "testBannerAUID": "house-banner-x" })");
    EXPECT_TRUE(Warned());
    EXPECT_TRUE(wrongField.TestMode);
    EXPECT_EQ(wrongField.privacyPolicyUrl, defaults.privacyPolicyUrl);
    EXPECT_EQ(wrongField.testBannerAUID, "house-banner-x");
}

TEST_F(AdSettingsLoad, MissingFileKeepsTheBuiltInValues) {
    const AdSettings settings = LoadAdSettings(Resources(dir.path(), log), log);
    EXPECT_TRUE(Warned());
    EXPECT_EQ(settings.androidInterstitialAUID, AdSettings{}.androidInterstitialAUID);
}

}  // namespace
