#pragma once
// The advertising settings authored in assets/ads.json: the production ad unit identifier of
// each format, whether test mode starts on, our house network's test unit identifiers, and the
// pages the game links to. The game's own values (its units, pages and store id) come from the
// app through EngineConfig::adDefaults, so a damaged file costs nothing.
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"

namespace engine {

struct AdSettings {
    std::string androidBannerAUID;
    std::string androidInterstitialAUID;
    std::string androidRewardAUID;
    bool TestMode = false;
    std::string testBannerAUID = "house-banner-test";
    std::string testInterstitialAUID = "house-interstitial-test";
    std::string testRewardAUID = "house-rewarded-test";
    std::string privacyPolicyUrl;
    std::string houseAdUrl;   // where a tapped house ad leads
    std::string webPageUrl;   // the game's page, its store page on a desktop
    std::string packageName;  // the app's id in the store's links
};

ENGINE_JSON_RECORD(AdSettings, androidBannerAUID, androidInterstitialAUID, androidRewardAUID,
                   TestMode, testBannerAUID, testInterstitialAUID, testRewardAUID, privacyPolicyUrl,
                   houseAdUrl, webPageUrl, packageName)

// Reads the resource "ads" over `defaults`. A missing or unreadable file, or a field of the wrong
// type, is logged and that part keeps its default.
AdSettings LoadAdSettings(const Resources& resources, Log& log, AdSettings defaults);

}  // namespace engine
