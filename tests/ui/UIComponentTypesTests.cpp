/*
 * Loads LevelSlider and UIGameplay components from JSON holding bad numbers and checks which
 * values are kept. A bad star point makes the slider fall back to its whole default list, while a
 * bad reward costs only that entry. Either way the engine log must hold a warning that names the
 * field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "board/LevelSlider.h"
#include "engine/ui/UILoader.h"
#include "ui/UIComponentTypes.h"
#include "ui/UIGameplay.h"

namespace tessera {
namespace {

// Authored numbers the game's screens read into narrow fields: out of range means the default
// and one warning, never a wrapped or infinite value.
class AuthoredFieldsTest : public ::testing::Test {
  protected:
    engine::Node* Build(const std::string& json) {
        RegisterUIComponentTypes(registry);
        engine::UILoader loader(registry, engine.log);
        return loader.LoadText(engine->scene, json, "test");
    }
    // Matches part of a line, so a test needs to give just the quoted field name and not the full
    // wording.
    bool Warned(const std::string& text) {
        for (const auto& line : engine.log.TakeRecent())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    testing::HeadlessEngine engine;
    engine::UIComponentRegistry registry;
};

TEST_F(AuthoredFieldsTest, StarPointsOutsideTheBarOrOutOfOrderKeepTheDefaults) {
    // Read from a freshly constructed component, so the test does not repeat the default numbers.
    const std::vector<float> defaults = LevelSlider().starPoints;
    struct Case {
        std::string points;
        std::vector<float> expected;
    };
    // The ends 0 and 1 are allowed. Refused are 1e300, which is finite as a double but too large
    // for a float, 0.7 before 0.5, values below 0 or above 1, a string, and a list of two.
    const std::vector<Case> cases = {
        {"[0.1, 0.5, 0.9]", {0.1f, 0.5f, 0.9f}}, {"[0, 0.5, 1]", {0.0f, 0.5f, 1.0f}},
        {"[0.1, 1e300, 0.9]", defaults},         {"[0.7, 0.5, 0.9]", defaults},
        {"[-0.1, 0.5, 0.9]", defaults},          {"[0.1, 0.5, 1.5]", defaults},
        {"[0.1, \"x\", 0.9]", defaults},         {"[0.1, 0.5]", defaults},
    };
    for (const auto& [points, expected] : cases) {
        SCOPED_TRACE(points);
        engine::Node* root = Build(R"({"name": "Bar", "components": [{"type": "LevelSlider", )"
                                   R"("starPoints": )" +
                                   points + "}]}");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetComponent<LevelSlider>()->starPoints, expected);
        const bool authored = expected != defaults;
        // A warning must be present exactly when the list was refused. A valid list added to the
        // cases has to differ from the defaults, or it would count as refused here.
        EXPECT_NE(Warned("'starPoints'"), authored);
    }
}

TEST_F(AuthoredFieldsTest, RewardNumbersPastThirtyTwoBitsAreSkippedNotWrapped) {
    // Cut to 32 bits, 4294967297 would become 1, -4294967295 would also become 1, and
    // 18446744073709551615 would become -1, all plausible numbers. The fractional amount for id 3
    // is skipped too, without blocking the valid entry for the same id after it.
    engine::Node* root = Build(R"({"name": "Hud", "components": [{"type": "UIGameplay", "items": [
        {"id": 1, "amount": 2}, {"id": 4294967297, "amount": 1}, {"id": 2, "amount": -4294967295},
        {"id": 18446744073709551615, "amount": 1}, {"id": 3, "amount": 1.5}, {"id": 3, "amount": 5}
    ]}]})");
    ASSERT_NE(root, nullptr);
    const auto& items = root->GetComponent<UIGameplay>()->items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, 1);
    EXPECT_EQ(items[0].amount, 2);
    EXPECT_EQ(items[1].id, 3);
    EXPECT_EQ(items[1].amount, 5);
    EXPECT_TRUE(Warned("'items' entry"));
}

}  // namespace
}  // namespace tessera
