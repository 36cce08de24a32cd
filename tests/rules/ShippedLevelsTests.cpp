/*
 * Reads the level catalogue and the layout files from the source tree and checks them against the
 * rules the game relies on. The first test looks at every catalogue record by itself. The second
 * pairs layout n with record n - 1, parses it, deals it through BoardModel with that record's
 * difficulty, and measures depth, frame and overlaps on the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "rules/BoardModel.h"

using namespace tessera;

namespace {

// The root comes from a build-time macro, so the tests find the assets from whatever directory
// they are started in.
const std::filesystem::path kAssets = std::filesystem::path(TESSERA_SOURCE_DIR) / "assets";

// A file that cannot be opened gives an empty string, which the parsers then report as bad input.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

TEST(ShippedLevels, CatalogueHoldsFiveThousandRecordsWithEveryField) {
    // The catalogue is wrapped in an object under "Items" before parsing. With exceptions switched
    // off, bad text gives a discarded value, which the next line catches.
    const auto json = nlohmann::json::parse("{\"Items\":" + ReadText(kAssets / "Level.json") + "}",
                                            nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    const auto& items = json["Items"];
    ASSERT_GE(items.size(), 5000u);
    const char* keys[] = {"ID",       "MapID",     "LevelID",   "Map",       "Difficulty",
                          "BaseGold", "StarGold1", "StarGold2", "StarGold3", "Condition"};
    for (size_t i = 0; i < items.size(); ++i) {
        for (const char* key : keys)
            ASSERT_TRUE(items[i].contains(key) && items[i][key].is_number_integer())
                << i << " " << key;
        ASSERT_TRUE(items[i].contains("Hard") && items[i]["Hard"].is_boolean()) << i;
        // IDs start at 1 and have no gaps, which is what lets the other test find a record by
        // position.
        EXPECT_EQ(items[i]["ID"].get<int>(), static_cast<int>(i) + 1);
        const int difficulty = items[i]["Difficulty"].get<int>();
        EXPECT_TRUE(difficulty >= 3 && difficulty <= 20) << "record " << i + 1;
    }
}

// Every layout parses after the game's rewrite, has whole triples, draws every board in front of
// the one below it and fits the frame the level designer works to: tile centres within
// |x| <= 3.5 and |y| <= 4.5, a reported height of at most 10.
TEST(ShippedLevels, EveryLayoutParsesAndObeysTheLayoutRules) {
    const auto catalogue = nlohmann::json::parse(
        "{\"Items\":" + ReadText(kAssets / "Level.json") + "}", nullptr, false);
    ASSERT_FALSE(catalogue.is_discarded());
    for (int n = 1; n <= 1550; ++n) {
        const std::string where = "layout " + std::to_string(n);
        std::string error;
        const auto layout = BoardData::Parse(
            ReadText(kAssets / "LevelConfigs" / (std::to_string(n) + ".json")), &error);
        ASSERT_TRUE(layout) << where << ": " << error;
        const int count = layout->TileCount();
        ASSERT_GT(count, 0) << where;
        EXPECT_EQ(count % 3, 0) << where;
        EXPECT_GE(layout->l.size(), 2u) << where;
        const int difficulty =
            catalogue["Items"][static_cast<size_t>(n - 1)]["Difficulty"].get<int>();
        // Each picture needs a triple of its own: 21 tiles make 7 triples, so a difficulty of 8
        // would leave one picture undealt.
        EXPECT_LE(difficulty, count / 3) << where;

        BoardModel board;
        engine::Random random(static_cast<uint64_t>(n));
        ASSERT_TRUE(board.Build(*layout, difficulty, random)) << where;
        // Depth: every tile of a board nearer the viewer than every tile of the board below.
        std::vector<float> nearest(layout->l.size(), 1e9f), farthest(layout->l.size(), -1e9f);
        float minY = 0, maxY = 0;
        for (const ModelTile& t : board.Tiles()) {
            const size_t k = static_cast<size_t>(t.boardIndex);
            nearest[k] = std::min(nearest[k], t.z);
            farthest[k] = std::max(farthest[k], t.z);
            EXPECT_LE(std::fabs(t.x), 3.5f) << where;
            EXPECT_LE(std::fabs(t.y), 4.5f) << where;
        }
        for (size_t k = 0; k < layout->l.size(); ++k) {
            EXPECT_FALSE(layout->l[k].t.empty()) << where << " board " << k;
            if (k > 0) {
                EXPECT_LT(farthest[k], nearest[k - 1]) << where << " board " << k;
            }
            // A fresh set for each board, keyed by stored x and y alone: tiles on different boards
            // may share a place, but two on one board may not, even at different depths.
            std::set<std::pair<int, int>> seen;
            for (const BoardData::Pos& pos : layout->l[k].t) {
                EXPECT_TRUE(seen.insert({pos.p[0], pos.p[1]}).second)
                    << where << ": two tiles at one place";
                minY = std::min(minY, pos.GetPosition().y);
                maxY = std::max(maxY, pos.GetPosition().y);
            }
        }
        // Centres at -4.5 and 4.5 span 9, and the added 1 brings the height to exactly the 10
        // allowed. Both extremes start at 0, so the span always includes y = 0.
        EXPECT_LE(maxY - minY + 1.0f, 10.0f) << where;
    }
}
