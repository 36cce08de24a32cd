/*
 * Checks the vibration switch from its stored value through to the haptic calls. The stored number
 * is inverted, with values above zero meaning off, so a missing key leaves vibration on. Taking
 * the haptic calls also empties their list, so each check sees only what happened since the last
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "services/VibrationManager.h"

using namespace tessera;

namespace {

struct VibrationManagerTest : ::testing::Test {
    // A manager started over whatever `stored` value the switch has (none when absent).
    void Start(std::optional<int> stored) {
        // The value must be stored before the manager starts, since that is when it is read.
        if (stored) engine->prefs.SetInt("vibration-state-", *stored);
        engine.Add<VibrationManager>();
        subscription = VibrationManager::VibrationStateChangeEvent.Subscribe(
            [&](bool on) { raised.push_back(on); });
        engine.Step();
    }
    tessera::testing::HeadlessEngine engine;
    std::vector<bool> raised;
    // Declared last and so destroyed first, which ends the subscription before the vector its
    // handler writes to.
    engine::Subscription subscription;
};

}  // namespace

TEST_F(VibrationManagerTest, FreshInstallIsOnAndStoresNothing) {
    Start(std::nullopt);
    EXPECT_TRUE(VibrationManager::isOn());
    // The default is not written back, so the key stays absent.
    EXPECT_FALSE(engine->prefs.HasKey("vibration-state-"));
    VibrationManager::TriggerLightImpact();
    VibrationManager::TriggerMediumImpact();
    EXPECT_EQ(engine.haptics().TakeCalls(), (std::vector<std::string>{"light", "medium"}));
}

TEST(VibrationManagerStored, AnyValueAboveZeroReadsOff) {
    struct Case {
        int stored;
        bool on;
    };
    for (Case c : {Case{0, true}, Case{-3, true}, Case{1, false}, Case{5, false}}) {
        tessera::testing::HeadlessEngine engine;
        engine->prefs.SetInt("vibration-state-", c.stored);
        engine.Add<VibrationManager>();
        engine.Step();
        EXPECT_EQ(VibrationManager::isOn(), c.on) << c.stored;
    }
}

TEST_F(VibrationManagerTest, ToggleStoresInvertedAndBuzzesOnlyWhenTurnedOn) {
    Start(5);
    EXPECT_FALSE(VibrationManager::isOn());
    VibrationManager::TriggerMediumImpact();
    EXPECT_TRUE(engine.haptics().TakeCalls().empty());

    VibrationManager::SetSoundStateChange();
    // Turning on stores 0 and gives one medium impact as feedback; turning off below stores 1, not
    // the earlier 5, and stays still.
    EXPECT_TRUE(VibrationManager::isOn());
    EXPECT_EQ(engine->prefs.GetInt("vibration-state-"), 0);
    EXPECT_EQ(engine.haptics().TakeCalls(), (std::vector<std::string>{"medium"}));

    VibrationManager::SetSoundStateChange();
    EXPECT_FALSE(VibrationManager::isOn());
    EXPECT_EQ(engine->prefs.GetInt("vibration-state-"), 1);
    EXPECT_TRUE(engine.haptics().TakeCalls().empty());
    // The first false is announced at start-up because 5 was stored; the other two come from the
    // toggles.
    EXPECT_EQ(raised, (std::vector<bool>{false, true, false}));
}
