#pragma once
// The game's own ad units, pages and store id, as the shipped assets/ads.json holds them: built
// in, so a damaged or missing file still shows our ads and links to our pages.
#include "engine/services/AdSettings.h"

namespace tessera {

inline engine::AdSettings GameAdDefaults() {
    engine::AdSettings settings;
    settings.androidBannerAUID = "house-banner-tessera";
    settings.androidInterstitialAUID = "house-interstitial-tessera";
    settings.androidRewardAUID = "house-rewarded-tessera";
    settings.privacyPolicyUrl = "https://tessera.example/privacy";
    settings.houseAdUrl = "https://tessera.example/more-games";
    settings.webPageUrl = "https://tessera.example/";
    settings.packageName = "game.tessera";
    return settings;
}

}  // namespace tessera
