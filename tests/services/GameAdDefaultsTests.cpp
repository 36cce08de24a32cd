#include <gtest/gtest.h>

#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "services/GameAdDefaults.h"

namespace {

// The built-in copy is what a player gets when assets/ads.json is damaged: it must say what the
// shipped file says, field by field.
TEST(GameAdDefaults, AreWhatTheShippedAdSettingsSay) {
    engine::Log log;
    log.SetEchoToStderr(false);
    const engine::AdSettings shipped =
        engine::LoadAdSettings(engine::Resources(TESSERA_ASSETS_DIR, log), log, {});
    EXPECT_EQ(engine::ToJson(shipped), engine::ToJson(tessera::GameAdDefaults()));
}

}  // namespace
