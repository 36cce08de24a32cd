#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "board/BoardFixture.h"
#include "core/GameManager.h"
#include "data/SaveWarning.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UINoticePopup.h"

namespace tessera::testing {

namespace {

// The save file stops taking writes in the middle of a level: no file may grow by a byte.
class SaveWarningTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &signalBefore_);
        getrlimit(RLIMIT_FSIZE, &limit_);
        normal_ = limit_.rlim_cur;
    }
    void TearDown() override {
        SetLimit(normal_);
        sigaction(SIGXFSZ, &signalBefore_, nullptr);
        BoardFixture::TearDown();
    }
    void SetLimit(rlim_t bytes) {
        limit_.rlim_cur = bytes;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit_), 0);
    }

    // How many notices on the stack carry the warning's title.
    static int WarningsShown() {
        int count = 0;
        for (const auto& entry : UIManager::Instance()->Popups)
            if (auto* notice = dynamic_cast<UINoticePopup*>(entry.Get()))
                count += notice->textTile && notice->textTile->text == SaveWarning::kTitle;
        return count;
    }

    rlim_t normal_ = 0;

  private:
    struct sigaction signalBefore_ {};
    rlimit limit_{};
};

}  // namespace

TEST_F(SaveWarningTest, AFailedSaveDuringALevelIsToldOnceAtItsEnd) {
    engine.Step(60);
    EXPECT_EQ(WarningsShown(), 0);
    ASSERT_TRUE(StartLevel(1));

    SetLimit(0);
    // Larger than any room the journal already has, so the write must grow it.
    EXPECT_FALSE(engine->prefs.SetString("probe", std::string(1 << 20, 'x')));
    engine.Step(60);
    EXPECT_EQ(GameManager::State(), GameState::Play);
    EXPECT_EQ(WarningsShown(), 0);

    GameManager::GameOver();
    engine.Wait(3);
    EXPECT_EQ(WarningsShown(), 1);
    UIManager::BackPress();
    engine.Wait(1);
    EXPECT_EQ(WarningsShown(), 0);

    GameManager::MainMenu();
    engine.Wait(3);
    EXPECT_EQ(WarningsShown(), 0);

    SetLimit(normal_);
    engine.Wait(3);
    EXPECT_TRUE(engine->prefs.CanSave());
    EXPECT_EQ(engine->prefs.GetString("probe").size(), 1u << 20);
}

}  // namespace tessera::testing
