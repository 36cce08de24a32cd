/*
 * Checks that Resources finds files by name below an assets folder, refuses names that lead out of
 * it, and tracks a folder that arrives later. The fixture writes two assets and one file just
 * outside, and the tests compare results with the log lines they produce. The delivery test drives
 * one object through a sequence of steps, each starting from the state the last one left.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

using test::TempDir;
using test::WriteFile;

class ResourcesTest : public ::testing::Test {
  protected:
    // The members are built in declaration order, so the folder and the log must come before the
    // resources that use them. The files are written only afterwards, so lookups have to read the
    // disk when asked.
    ResourcesTest() : resources(dir.path() / "assets", log) {
        log.SetEchoToStderr(false);
        WriteFile(dir.path() / "assets" / "Level.json", "[{\"ID\":1}]");
        WriteFile(dir.path() / "assets" / "LevelConfigs" / "12.json", "{\"p\":[0,0,0]}");
        // A real file outside the assets folder, so an escaping name would find something if it
        // were let through.
        WriteFile(dir.path() / "secret.json", "outside");
    }

    TempDir dir;
    Log log;
    Resources resources;
};

TEST_F(ResourcesTest, LoadsTextByNameWithJsonExtension) {
    EXPECT_EQ(resources.LoadText("Level"), "[{\"ID\":1}]");
    EXPECT_EQ(resources.LoadText("LevelConfigs/12"), "{\"p\":[0,0,0]}");
    EXPECT_EQ(resources.LoadText("secret", ".txt"), std::nullopt);
}

TEST_F(ResourcesTest, MissingResourceIsLoggedAndAbsent) {
    EXPECT_EQ(resources.LoadText("LevelConfigs/13"), std::nullopt);
    EXPECT_EQ(resources.LoadText("LevelConfigs"), std::nullopt);  // a folder, not a file
    auto lines = log.TakeRecent();
    // Each failed load logs one line, for the folder as well as for the missing file.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("LevelConfigs/13"), std::string::npos);
}

TEST_F(ResourcesTest, NamesLeavingTheAssetsFolderAreRefused) {
    // Appending an absolute path to a std::filesystem::path replaces the whole path, so that form
    // must be caught as well as the dots. Backslashes count as separators here too.
    for (const char* name : {"../secret", "LevelConfigs/../../secret", "/etc/passwd", "..", "",
                             "LevelConfigs\\..\\..\\secret"}) {
        EXPECT_EQ(resources.LoadText(name), std::nullopt) << name;
        EXPECT_EQ(resources.Path(name, ".wav"), std::nullopt) << name;
    }
    // The extension is joined to the name, so it can lead out of the folder just as a name can.
    EXPECT_EQ(resources.Path("sounds/move", "/../../x"), std::nullopt);
    auto lines = log.TakeRecent();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("refused"), std::string::npos);
}

TEST_F(ResourcesTest, PathPointsIntoTheAssetsFolder) {
    EXPECT_EQ(resources.Path("sounds/move", ".wav"), dir.path() / "assets" / "sounds" / "move.wav");
    // Path equality compares the parts as written, so the harmless dot must come back unchanged
    // rather than be tidied away.
    EXPECT_EQ(resources.Path("LevelConfigs/./12", ".json"),
              dir.path() / "assets" / "LevelConfigs/./12.json");
}

// A folder delivered after the start is asked for once the platform is told to, once while its
// download runs, and again only after a failure; every other folder is always here.
TEST_F(ResourcesTest, LateFolderIsComingUntilDeliveredAndAskedForAgainAfterAFailure) {
    int fetches = 0;
    // Registering starts no download, as the count of 0 in the first step shows.
    resources.DeliverLater("LevelConfigs", [&] { ++fetches; });
    struct Step {
        const char* what;
        void (*act)(Resources&);
        Delivery expected;
        int fetches;
    };
    // The count rises only on the first request and on the one after the failure: 0, 1, 1, 1, 2,
    // 2, 2.
    for (const Step& step : {
             Step{"registered", [](Resources&) {}, Delivery::Coming, 0},
             Step{"asked", [](Resources& r) { r.RequestDeliveries(); }, Delivery::Coming, 1},
             Step{"asked while coming", [](Resources& r) { r.RequestDeliveries(); },
                  Delivery::Coming, 1},
             Step{"failed", [](Resources& r) { r.Delivered("LevelConfigs", false); },
                  Delivery::Failed, 1},
             Step{"asked again", [](Resources& r) { r.RequestDeliveries(); }, Delivery::Coming, 2},
             Step{"arrived", [](Resources& r) { r.Delivered("LevelConfigs", true); },
                  Delivery::Here, 2},
             Step{"asked once in", [](Resources& r) { r.RequestDeliveries(); }, Delivery::Here, 2},
         }) {
        SCOPED_TRACE(step.what);
        step.act(resources);
        EXPECT_EQ(resources.DeliveryOf("LevelConfigs/12"), step.expected);
        EXPECT_EQ(resources.DeliveryOf("LevelConfigs"), step.expected);
        EXPECT_EQ(fetches, step.fetches);
        EXPECT_EQ(resources.DeliveryOf("Level"), Delivery::Here);
        // This name merely begins with the same letters, so a delivery must match whole folder
        // names, not a text prefix.
        EXPECT_EQ(resources.DeliveryOf("LevelConfigsOld/1"), Delivery::Here);
    }
    const auto lines = log.TakeRecent();
    // Only the failure and the arrival are logged; requests leave no line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"LevelConfigs\" could not be downloaded"), std::string::npos);
    EXPECT_NE(lines[1].find("\"LevelConfigs\" arrived"), std::string::npos);
}

}  // namespace
}  // namespace engine
