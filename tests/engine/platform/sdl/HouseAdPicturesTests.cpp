#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/data/Resources.h"
#include "engine/platform/headless/HeadlessUrlOpener.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/services/HouseAdProvider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using engine::testing::Picture;
using engine::testing::Pixel;

namespace {

// The ad card and the banner drawn for real over a stand-in game screen, kept as PNGs in the
// test folder (tessera-render/) for a look.
class HouseAdPictures : public engine::testing::OffscreenRenderer {
  protected:
    void SetUp() override {
        OffscreenRenderer::SetUp();
        // Half the design size, a phone's portrait shape.
        platform.reset();
        platform = SdlPlatform::Create({"Test", 540, 960, true}, log);
        ASSERT_NE(platform, nullptr);
        ui.emplace(scene, renderer(), log);
        Node& game = scene.CreateNode("Game");
        game.AddComponent<Canvas>();
        Node& background = scene.CreateNode("Background", &game);
        background.AddComponent<RectTransform>().fullScreen = true;
        Image& fill = background.AddComponent<Image>();
        fill.gradient = true;
        fill.gradientTop = {1.0f, 0.89f, 0.93f, 1};
        fill.gradientBottom = {0.84f, 0.93f, 1.0f, 1};
        provider.emplace(scene, tweens, time, log, resources, urls, HouseAdOptions{});
    }
    void TearDown() override {
        provider.reset();
        ui.reset();
    }

    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            time.Advance(1.0 / 60);
            tweens.Update(time);
        }
    }
    Picture Draw(const std::string& name) {
        renderer().BeginFrame(Color{0, 0, 0, 1});
        ui->Draw();
        Picture picture = Shoot(name);
        renderer().EndFrame();
        return picture;
    }

    Scene scene;
    Time time;
    TweenManager tweens;
    Resources resources{TESSERA_ASSETS_DIR, log};
    HeadlessUrlOpener urls{log};
    std::optional<UISystem> ui;
    std::optional<HouseAdProvider> provider;
};

TEST_F(HouseAdPictures, BannerStripSitsAlongTheBottomEdge) {
    auto banner = provider->CreateBanner(
        "house-banner-test", provider->AnchoredAdaptiveBannerSize(), AdPosition::Bottom);
    banner->Load();
    banner->Show();
    Run(1);
    const Picture picture = Draw("house-banner");
    // Half scale: the strip is the bottom 75 pixels, near white; above it the game shows.
    EXPECT_TRUE(picture.At(270, 950).Near({246, 240, 251}, 12));
    EXPECT_TRUE(picture.At(270, 870).Near({219, 236, 254}, 16));
}

TEST_F(HouseAdPictures, RewardedCardCoversTheScreenWithItsCountdown) {
    auto banner = provider->CreateBanner(
        "house-banner-test", provider->AnchoredAdaptiveBannerSize(), AdPosition::Bottom);
    banner->Load();
    banner->Show();
    auto ad = provider->CreateRewarded("house-rewarded-test");
    ad->Load();
    Run(1);
    ad->Show();
    Run(2.5);
    const Picture picture = Draw("house-rewarded-card");
    // The dim backdrop over the game at the top, the cream card in the middle.
    const Pixel backdrop = picture.At(20, 20);
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 3 * 90);
    EXPECT_TRUE(picture.At(60, 480).Near({255, 248, 238}, 6));
}

}  // namespace
