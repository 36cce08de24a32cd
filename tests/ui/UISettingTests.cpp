/*
 * Checks that the settings screen and the sound and vibration managers keep each other up to date,
 * and that the rate popup returns to the settings. The fixture opens the screen first, so a test
 * starts with its controls laid out and ready for touches. Changes are made from both sides, by
 * touching a control and by calling the manager, and then read on the other side. Web pages are
 * only counted through the engine's record of opened addresses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "ui/UIRate.h"
#include "ui/UISetting.h"

namespace tessera {
namespace {

// The picture an icon shows: its file, or else its emoji.
std::string Shown(const engine::Image* image) {
    return image->textureFile.empty() ? image->emoji : image->textureFile;
}

using S = UIObjectState;

class UISettingTest : public testing::MenuFixture {
  protected:
    // `setting` is null if the cast fails, which the first slider test asserts; the open has to
    // finish before any touch is placed.
    UISettingTest() {
        setting = dynamic_cast<UISetting*>(ui->uiSetting);
        Open(ui->uiSetting);
    }
    // Touches `widget` at `fraction` of its width, halfway down.
    void TapAt(engine::Component& widget, float fraction) {
        // With x 100 and width 200, a fraction of 0.5 touches x 150 and a fraction of 0 the left
        // edge itself. For a slider this picks the value, for a toggle any point inside will do.
        const engine::Rect r = widget.GetNode().GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Vec2 at{r.x + r.w * fraction, r.y + r.h / 2};
        Touch(engine::TouchPhase::Began, at);
        Touch(engine::TouchPhase::Ended, at);
    }

    UISetting* setting = nullptr;
};

TEST_F(UISettingTest, SlidersSetTheVolumesAndShowTheOffIconOnlyAtExactlyZero) {
    ASSERT_TRUE(setting && setting->music && setting->sound);
    std::vector<float> musicEvents, soundEvents;
    auto m =
        SoundManager::musicStateChangeEvent.Subscribe([&](float v) { musicEvents.push_back(v); });
    auto s =
        SoundManager::soundStateChangeEvent.Subscribe([&](float v) { soundEvents.push_back(v); });

    // The left edge has to give exactly 0, the only volume that shows the second picture.
    TapAt(*setting->music, 0.0f);
    EXPECT_EQ(SoundManager::musicVolume(), 0);
    EXPECT_EQ(Shown(setting->musicImage), setting->musicSprites[1]);
    TapAt(*setting->music, 0.5f);
    // The range is wide on purpose: the touch has to land near the middle, not on an exact value.
    EXPECT_GT(SoundManager::musicVolume(), 0.3f);
    EXPECT_LT(SoundManager::musicVolume(), 0.7f);
    EXPECT_EQ(Shown(setting->musicImage), setting->musicSprites[0]);
    // One announcement per move: the echo of the event does not set the volume again.
    EXPECT_EQ(musicEvents.size(), 2u);

    // Two hundredths of the width is very quiet but still above 0, so the first picture must stay.
    TapAt(*setting->sound, 0.02f);
    EXPECT_GT(SoundManager::soundVolume(), 0);
    EXPECT_EQ(Shown(setting->soundImage), setting->soundSprites[0]);
    TapAt(*setting->sound, 0.0f);
    EXPECT_EQ(SoundManager::soundVolume(), 0);
    EXPECT_EQ(Shown(setting->soundImage), setting->soundSprites[1]);
    EXPECT_EQ(soundEvents.size(), 2u);
    // Moving the sound slider must have left the music volume where its own last event put it.
    EXPECT_EQ(SoundManager::musicVolume(), musicEvents.back());
}

TEST_F(UISettingTest, ControlsFollowVolumesAndVibrationChangedElsewhere) {
    // Set through the manager and not by touch: the open sliders and icons have to follow on their
    // own.
    SoundManager::SetMusicVolume(0);
    SoundManager::SetSoundVolume(0.25f);
    EXPECT_EQ(setting->music->Value(), 0);
    EXPECT_EQ(Shown(setting->musicImage), setting->musicSprites[1]);
    EXPECT_FLOAT_EQ(setting->sound->Value(), 0.25f);
    EXPECT_EQ(Shown(setting->soundImage), setting->soundSprites[0]);
    // Each call flips the switch, so the first turns vibration off and the second turns it on
    // again.
    VibrationManager::SetSoundStateChange();
    EXPECT_FALSE(setting->vibration->IsOn());
    VibrationManager::SetSoundStateChange();
    EXPECT_TRUE(setting->vibration->IsOn());
}

TEST_F(UISettingTest, VibrationToggleFlipsAndStoresTheSwitch) {
    ASSERT_TRUE(VibrationManager::isOn());
    TapAt(*setting->vibration, 0.5f);
    EXPECT_FALSE(VibrationManager::isOn());
    EXPECT_FALSE(setting->vibration->IsOn());
    // The store holds 1 for off and 0 for on. The default passed in each check is the opposite of
    // the expected value, so a key that was never written fails.
    EXPECT_EQ(engine->prefs.GetInt(VibrationManager::vibrationKey, 0), 1);
    TapAt(*setting->vibration, 0.5f);
    EXPECT_TRUE(VibrationManager::isOn());
    EXPECT_EQ(engine->prefs.GetInt(VibrationManager::vibrationKey, 1), 0);
}

TEST_F(UISettingTest, PolicyButtonOpensThePrivacyPage) {
    Press("policyBtn");
    // Gives the engine one step before its record of opened pages is read.
    engine.Step();
    EXPECT_FALSE(engine.urls().Opened().empty());
    EXPECT_EQ(ui->uiSetting->State(), S::ShowComplete);
}

TEST_F(UISettingTest, RatePopupOpensOverTheSettingsAndComesBackToThem) {
    struct Case {
        const char* button;
        bool rated;
    };
    // "Later" is tried first because it has to leave the game unrated; after the rate button
    // isRate is true, so the opposite order could not check that.
    for (const Case c : {Case{"laterBtn", false}, Case{"rateBtn", true}}) {
        SCOPED_TRACE(c.button);
        Press("settingRateBtn");
        engine.Wait(1);
        ASSERT_EQ(ui->uiRate->State(), S::ShowComplete);
        EXPECT_EQ(ui->uiSetting->State(), S::HideComplete);
        // Counted before the press, so the check below sees only what this button opened: one page
        // for rating, none for later.
        const size_t opened = engine.urls().Opened().size();

        Press(c.button);
        engine.Wait(1);
        EXPECT_EQ(ReviewManager::isRate(), c.rated);
        EXPECT_EQ(engine.urls().Opened().size(), opened + (c.rated ? 1 : 0));
        EXPECT_EQ(ui->uiRate->State(), S::HideComplete);
        EXPECT_EQ(ui->uiSetting->State(), S::ShowComplete);
    }
}

TEST_F(UISettingTest, RatePopupOffersOnlyItsTwoButtonsAndItsStarsAreDecoration) {
    std::vector<engine::Button*> buttons;
    // Collects the buttons of the whole popup, so a star that became a button would appear as an
    // extra name in the list.
    ui->uiRate->GetNode().GetComponentsInChildren(buttons);
    std::vector<std::string> names;
    for (const engine::Button* button : buttons) names.push_back(button->GetNode().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"laterBtn", "rateBtn"}));
    EXPECT_NE(ui->uiRate->GetNode().Find("star1"), nullptr);
}

}  // namespace
}  // namespace tessera
