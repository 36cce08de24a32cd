/*
 * Opens the guide from the settings popup twice and turns through its three pages, checking each
 * page's title, the label of its next button and whether a back button is there. The first opening
 * also saves a picture of every page and makes a detour back from the second page. The last press
 * of the next button closes the guide, and the settings underneath must still be showing, since
 * the second opening starts from there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;
using tessera::testing::ScreenshotFolder;
using tessera::testing::TextsNamed;

TEST(HowToPlay, TheSettingsGuideTurnsThroughThreeIllustratedPagesAndClosesOnTheLast) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--render", "--screen", "540x960", "--seed", "3", "--now",
                                  "2026-12-23T10:00:00+00:00"});
    game.Send("wait 3");
    ASSERT_EQ(game.Send("press settingBtn")["ok"], true) << game.LastLine();
    game.Send("wait 0.5");
    // The folder has to exist before the first screenshot command names a file in it.
    std::filesystem::create_directories(ScreenshotFolder());
    // What one page must show: its title, the text on the next button, and whether howPrevBtn is
    // among the listed buttons.
    struct Page {
        std::string title, next;
        bool back;
    };
    const std::vector<Page> pages = {{"Free and covered", "Next", false},
                                     {"The tray and triples", "Next", true},
                                     {"The boosters", "Got it", true}};
    // Opened twice: the guide starts on its first page every time.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_EQ(game.Send("press howBtn")["ok"], true) << game.LastLine();
        game.Send("wait 0.5");
        for (size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(pages[i].title);
            // After a page turn the state is read without a wait, so the new title and label must
            // be there at once.
            const auto state = game.Send("state");
            EXPECT_EQ(state["ui"]["HowToPlay"], "ShowComplete");
            EXPECT_THAT(TextsNamed(state, "PageTitle"), ::testing::ElementsAre(pages[i].title));
            EXPECT_THAT(TextsNamed(state, "NextLabel"), ::testing::ElementsAre(pages[i].next));
            const bool back = std::any_of(state["buttons"].begin(), state["buttons"].end(),
                                          [](const auto& b) { return b["name"] == "howPrevBtn"; });
            EXPECT_EQ(back, pages[i].back);
            // The second opening shows the same pages, so pictures are taken once, as guide-1.png
            // to guide-3.png.
            if (opening == 0) {
                const auto file = ScreenshotFolder() / ("guide-" + std::to_string(i + 1) + ".png");
                EXPECT_EQ(game.Send("screenshot " + file.string())["ok"], true) << game.LastLine();
            }
            // The detour ends on the page it began on, so the loop's own press below still leads
            // to the third page.
            if (i == 1 && opening == 0) {
                // Back turns to the page before, and next again to this one.
                game.Send("press howPrevBtn");
                EXPECT_THAT(TextsNamed(game.Send("state"), "PageTitle"),
                            ::testing::ElementsAre(pages[0].title));
                game.Send("press howNextBtn");
            }
            // On the last page this same button reads "Got it", and pressing it closes the guide.
            ASSERT_EQ(game.Send("press howNextBtn")["ok"], true) << game.LastLine();
        }
        game.Send("wait 0.5");
        const auto state = game.Send("state");
        // The guide must be fully hidden with the settings in front, or the next round's press of
        // howBtn would have nothing to act on.
        EXPECT_EQ(state["ui"]["HowToPlay"], "HideComplete");
        EXPECT_EQ(state["ui"]["Setting"], "ShowComplete");
    }
}
