/*
 * Checks how SceneSettings reads scene.json. Each case writes JSON text into a temporary assets
 * folder, loads it through Resources, then compares the returned settings and the lines left in
 * the log. The log is checked as strictly as the values, since a clamped number, an unknown key
 * and a wrong type must each leave a line of their own. The inputs are the shipped file as it
 * stands, the shipped file with its numbers replaced by extremes, and small documents with one or
 * two deliberate mistakes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "scene/SceneSettings.h"

using namespace tessera;

namespace {

// An assets folder holding only a scene.json.
class SceneFile {
  public:
    // Echo is off because the tests provoke warnings and errors on purpose, which would only
    // clutter the test output.
    SceneFile() : dir_("scene") { log.SetEchoToStderr(false); }

    // Each call overwrites scene.json, but the log keeps the lines of earlier loads until
    // TakeRecent drains it. The Resources object lives only for the call.
    SceneSettings Load(const std::string& text) {
        engine::test::WriteFile(dir_.path() / "scene.json", text);
        engine::Resources resources(dir_.path(), log);
        return SceneSettings::Load(resources, log);
    }

    engine::Log log;

  private:
    engine::test::TempDir dir_;
};

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, not an error here.
std::string ShippedText() {
    std::ifstream in(std::filesystem::path(TESSERA_ASSETS_DIR) / "scene.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Sets every number below `node` (only the fractional ones with `fractionalOnly`) to `value`
// and counts them.
int SetNumbers(nlohmann::json& node, const nlohmann::json& value, bool fractionalOnly) {
    if (node.is_number()) {
        // The JSON library goes by how the number was written: 1 is an integer and 1.0 a float,
        // even when both feed a float setting.
        if (fractionalOnly && !node.is_number_float()) return 0;
        node = value;
        return 1;
    }
    int count = 0;
    // Only objects and arrays have children to visit. Strings, booleans and null fall through and
    // count as zero.
    if (node.is_structured())
        for (auto& child : node) count += SetNumbers(child, value, fractionalOnly);
    return count;
}

int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    int count = 0;
    // The comparison adds 0 or 1, so a line that holds the text twice still counts once.
    for (const std::string& line : lines) count += line.find(part) != std::string::npos;
    return count;
}

TEST(SceneSettings, ShippedSettingsReadWithoutAWord) {
    SceneFile scene;
    const SceneSettings settings = scene.Load(ShippedText());
    EXPECT_EQ(scene.log.TakeRecent(), std::vector<std::string>{});
    EXPECT_EQ(settings.tileTray.trayCapacity, 7);
    EXPECT_EQ(settings.tile.parts.size(), 5u);
    EXPECT_EQ(settings.tile.lockColor, (engine::Color{0.64f, 0.61f, 0.60f, 1}));
    EXPECT_EQ(settings.worldView.cameraPosition, (engine::Vec3{0, 0, -10}));
}

// However absurd the numbers of the shipped file become, each is clamped into its range with a
// warning of its own, and nothing is refused. (A fraction where a whole number belongs is
// refused as the wrong type, so the fractions are pushed only where they were.)
TEST(SceneSettings, EveryAuthoredNumberIsHeldToItsRange) {
    // `high` tells which end of its range a setting must land on.
    struct Case {
        nlohmann::json value;
        bool fractionalOnly;
        bool high;
    };
    // The integer extremes go into every number, as a whole number is accepted where a fraction
    // belongs. 1e300 is finite as a double but far beyond what a float can hold.
    const Case cases[] = {
        {nlohmann::json(INT64_MAX), false, true},
        {nlohmann::json(INT64_MIN), false, false},
        {nlohmann::json(1e300), true, true},
        {nlohmann::json(-1e300), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        nlohmann::json document = nlohmann::json::parse(ShippedText());
        // The count of replaced numbers is also the count of warnings expected below, so a number
        // that drew no warning would fail the test.
        const int numbers = SetNumbers(document, c.value, c.fractionalOnly);
        SceneFile scene;
        const SceneSettings settings = scene.Load(document.dump());
        const auto lines = scene.log.TakeRecent();
        // This counts all warnings and the next check only those about ranges. Both equal to
        // `numbers` means there was no other kind of warning.
        EXPECT_EQ(CountContaining(lines, "[warning] Scene settings: "), numbers);
        EXPECT_EQ(CountContaining(lines, " is outside "), numbers);
        EXPECT_EQ(CountContaining(lines, "[error]"), 0);
        EXPECT_EQ(settings.tileTray.tileMoveDuration, c.high ? 5 : 0.01f);
        // The shipped alpha is written as a whole 1.
        const float alpha = c.high || c.fractionalOnly ? 1.0f : 0.0f;
        // With -1e300 the whole alpha is left alone, giving {0, 0, 0, 1}. With INT64_MIN it is
        // replaced too and clamps to 0, giving {0, 0, 0, 0}.
        const engine::Color lockColor =
            c.high ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, alpha};
        EXPECT_EQ(settings.tile.lockColor, lockColor);
        // The settings below are checked only when every number was replaced, whatever its type.
        if (c.fractionalOnly) continue;
        EXPECT_EQ(settings.tileTray.trayCapacity, c.high ? 30 : 3);
        EXPECT_EQ(settings.gameConfigs.levelTime, c.high ? 3600 : 1);
        EXPECT_EQ(settings.worldView.orthographicSize, c.high ? 1000 : 0.1f);
        EXPECT_EQ(settings.tile.layer, c.high ? 31 : 0);
    }

    SceneFile scene;
    const SceneSettings settings =
        scene.Load(R"({"TileTray":{"trayCapacity":2147483647,"tileMoveDuration":1e20}})");
    EXPECT_EQ(settings.tileTray.trayCapacity, 30);
    EXPECT_EQ(settings.tileTray.tileMoveDuration, 5);
    // Comparing the whole list also fixes the order of the two lines and shows that the settings
    // left out of the document draw no warning.
    EXPECT_EQ(scene.log.TakeRecent(),
              (std::vector<std::string>{
                  "[warning] Scene settings: TileTray: trayCapacity: 2147483647 is outside "
                  "3..30; using 30",
                  "[warning] Scene settings: TileTray: tileMoveDuration: 1e+20 is outside "
                  "0.01..5; using 5"}));
}

TEST(SceneSettings, KeysNothingReadsAndValuesOfTheWrongShapeAreNamed) {
    // 200 nested arrays, well past the limit of 128 levels.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    struct Case {
        std::string text;
        std::string line;
    };
    // Unknown names are warnings, while values of the wrong shape and unreadable documents are
    // errors. 1e309 overflows a double, so the whole document is refused; its expected text stops
    // at the bracket, leaving the detail that follows unchecked.
    const Case cases[] = {
        {R"({"TileTray":{"trayCapasity":3}})",
         "[warning] Scene settings: TileTray: unknown key 'trayCapasity' ignored"},
        {R"({"TileTray":{"look":{"slotColour":[1,1,1]}}})",
         "[warning] Scene settings: TileTray: unknown key 'look.slotColour' ignored"},
        {R"({"TileTrays":{"trayCapacity":3}})",
         "[warning] Scene settings: unknown section 'TileTrays' ignored"},
        {R"({"TileTray":{"trayCapacity":"3"}})",
         "[error] Scene settings: TileTray: trayCapacity: expected an integer in range, got "
         "string; keeping the default"},
        {R"({"TileTray":{"look":{"slotSize":0.5}}})",
         "[error] Scene settings: TileTray: look.slotSize: expected [x, y], got number; keeping "
         "the default"},
        {R"({"Tile":{"lockColor":[1,0]}})",
         "[error] Scene settings: Tile: lockColor: expected [r, g, b] or [r, g, b, a], got "
         "array; keeping the default"},
        {R"({"TileTray":{"trayCapacity":1e309}})",
         "[error] Scene settings: scene.json is not a JSON object ("},
        {R"({"comment":)" + deep + "}",
         "[error] Scene settings: scene.json is not a JSON object (nested deeper than 128 "
         "levels); using the defaults"},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters so the deeply nested case doesn't flood a failure message.
        SCOPED_TRACE(c.text.substr(0, 60));
        SceneFile scene;
        const SceneSettings settings = scene.Load(c.text);
        const auto lines = scene.log.TakeRecent();
        // Must be an ASSERT, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(0, c.line.size()), c.line);
        // In every case the defaults survive, including the cases where a misspelt name carried a
        // 3.
        EXPECT_EQ(settings.tileTray.trayCapacity, 7);
        EXPECT_EQ(settings.tileTray.look.slotSize, (engine::Vec2{0.92f, 0.92f}));
        EXPECT_EQ(settings.tile.lockColor, (engine::Color{0.64f, 0.61f, 0.60f, 1}));
    }
}

}  // namespace
