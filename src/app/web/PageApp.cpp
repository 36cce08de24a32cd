#include "app/web/PageApp.h"

#include "app/Driver.h"
#include "board/LevelManager.h"
#include "data/ThemeManager.h"
#include "engine/platform/web/WebMainLoop.h"
#include "engine/platform/web/WebPage.h"
#include "engine/platform/web/WebSaveFolder.h"
#include "scene/Background.h"

namespace tessera {

namespace {

struct Game {
    std::unique_ptr<App> app;
    std::unique_ptr<Driver> driver;
    std::unique_ptr<engine::WebSaveFolder> saves;
    engine::Subscription theme;
};

Game& TheGame() {
    static Game game;
    return game;
}

}  // namespace

int RunInPage(std::unique_ptr<App> app) {
    Game& game = TheGame();
    game.app = std::move(app);
    game.driver = std::make_unique<Driver>(*game.app);
    game.saves =
        std::make_unique<engine::WebSaveFolder>(game.app->GetEngine().prefs.File().parent_path());
    game.saves->Check();
    // Around the canvas and in the browser's bar the page shows the theme the player chose.
    game.theme = ThemeManager::OnChanged.Subscribe([](ThemeItem* current, ThemeItem*) {
        if (!current) return;
        const auto picture = ThemePictureFile(*current, TheGame().app->GetEngine().resources);
        if (picture) engine::web::TellPageBackdrop(picture->string());
    });
    // The layouts are most of the game's data and no first screen needs them: the page
    // downloads them once the first frame is on the screen.
    auto& resources = game.app->GetEngine().resources;
    resources.DeliverLater(LevelManager::kLayoutFolder, [&resources] {
        engine::web::FetchFolder(LevelManager::kLayoutFolder,
                                 (resources.Root() / LevelManager::kLayoutFolder).string());
    });
    engine::web::SetPageHandlers({
        .command =
            [](std::string_view line) {
                Game& g = TheGame();
                std::string answer = g.driver->Execute(line);
                g.saves->Check();
                // A press or a touch may start a transition: its frames must come.
                engine::web::WakeMainLoop();
                return answer;
            },
        // The page is hidden (another tab, the home screen, closing): the game loses focus,
        // which saves what it keeps for that moment (the volumes), and the folder goes to
        // IndexedDB at once.
        .hidden =
            [] {
                Game& g = TheGame();
                g.app->GetEngine().SetFocus(false);
                g.saves->Check();
            },
        .shown = [] { TheGame().app->GetEngine().SetFocus(true); },
        .delivered =
            [](std::string_view folder, bool ok) {
                TheGame().app->GetEngine().resources.Delivered(folder, ok);
                engine::web::WakeMainLoop();  // a level may be waiting for it
            },
    });
    engine::web::RunMainLoop([] {
        Game& g = TheGame();
        const engine::NextFrame next = g.app->WindowFrame();
        if (!next.onDisplay) g.app->GetPlatform().WaitForEvents(next.sleep);  // marks its start
        g.saves->Check();
        if (g.app->Quitting()) engine::web::StopMainLoop();
        return next;
    });
    engine::web::TellPageStarted();
    return 0;
}

}  // namespace tessera
