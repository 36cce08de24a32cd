#include "app/DriverState.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <variant>
#include <vector>

#include "app/App.h"
#include "board/BoardFocus.h"
#include "board/CopiesLeft.h"
#include "board/CoverGlow.h"
#include "board/LevelManager.h"
#include "board/Tile.h"
#include "board/TileContrast.h"
#include "board/TileHover.h"
#include "board/TileTray.h"
#include "board/TrayDanger.h"
#include "core/GameManager.h"
#include "core/ItemType.h"
#include "data/ConfigStatistic.h"
#include "data/GameOptions.h"
#include "data/SkinManager.h"
#include "data/ThemeManager.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/platform/headless/HeadlessHaptics.h"
#include "engine/platform/headless/HeadlessUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scene/WorldView.h"
#include "services/GameConfigs.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"
#include "ui/PlayTips.h"
#include "ui/UIBase.h"
#include "ui/UIDailyItem.h"
#include "ui/UIGameComplete.h"
#include "ui/UIItemReward.h"
#include "ui/UILoading.h"
#include "ui/UIManager.h"
#include "ui/UINoticePopup.h"
#include "ui/UIPopupDailyReward.h"
#include "ui/UITheme.h"
#include "ui/UIThumbButton.h"
#include "ui/UIToast.h"

namespace tessera {

namespace {

using Json = nlohmann::ordered_json;

template <class T>
std::vector<T*> AllComponents(engine::Scene& scene) {
    std::vector<T*> found;
    for (engine::Node* root : scene.Roots()) root->GetComponentsInChildren(found);
    return found;
}

std::string TextOf(const engine::Text* text) {
    return text ? text->text : std::string();
}

Json Popups() {
    Json popups = Json::array();
    if (auto* ui = UIManager::Instance())
        for (const auto& popup : ui->Popups)
            if (UIBase* element = popup.Get())
                popups.push_back(
                    {{"name", element->GetNode().Name()}, {"state", ToString(element->State())}});
    return popups;
}

Json Elements(engine::Scene& scene) {
    Json ui = Json::object();
    for (UIBase* element : AllComponents<UIBase>(scene))
        ui[element->GetNode().Name()] = ToString(element->State());
    return ui;
}

Json Toasts(engine::Scene& scene) {
    Json toasts = Json::array();
    for (UIToast* toast : AllComponents<UIToast>(scene))
        if (toast->GetNode().ActiveInHierarchy())
            toasts.push_back(
                {{"text", TextOf(toast->toastText)},
                 {"type", toast->toatType == ToastType::Warning ? "Warning" : "Normal"},
                 {"state", ToString(toast->State())}});
    return toasts;
}

// The notice popup on top, if one is on screen.
Json Notice(engine::Scene& scene) {
    UINoticePopup* top = nullptr;
    if (auto* ui = UIManager::Instance())
        for (const auto& popup : ui->Popups)
            if (auto* notice = dynamic_cast<UINoticePopup*>(popup.Get())) top = notice;
    if (!top)
        for (UINoticePopup* notice : AllComponents<UINoticePopup>(scene))
            if (notice->GetNode().ActiveInHierarchy()) top = notice;
    if (!top) return nullptr;
    auto shown = [](const engine::Button* button) {
        return button && button->GetNode().ActiveInHierarchy();
    };
    return {{"title", TextOf(top->textTile)},
            {"description", TextOf(top->textDescription)},
            {"yes", shown(top->yesBtn)},
            {"no", shown(top->noBtn)},
            {"state", ToString(top->State())}};
}

// The loading screen's progress while it is on screen.
Json Loading() {
    UILoading* loading = UIManager::Loading();
    if (!loading || !loading->GetNode().ActiveInHierarchy()) return nullptr;
    return {{"text", TextOf(loading->textPercent)},
            {"progress", loading->slider ? loading->slider->Value() : 0.0f}};
}

// A UI node's place in its screen tree: the names from its canvas down, joined by '/'. A name
// repeated among earlier siblings gets "#n" (the n-th repeat), so every node has a path of its own.
std::string PathOf(const engine::Node& node) {
    std::string step = node.Name();
    const engine::Node* parent = node.Parent();
    if (parent && !node.GetComponent<engine::Canvas>()) {
        int repeats = 0;
        for (const engine::Node* sibling : parent->Children()) {
            if (sibling == &node) break;
            if (sibling->Name() == node.Name()) ++repeats;
        }
        if (repeats > 0) step += "#" + std::to_string(repeats);
        return PathOf(*parent) + "/" + step;
    }
    return step;
}

// The visible buttons, each `interactable` exactly when a tap on its centre would press it (what
// `press` does): a button under a popup or with its widget off is reported false. Its rectangle
// (pixels, origin top left) lets a test tap it.
Json Buttons(engine::Engine& engine) {
    struct Shown {
        const engine::Node* node;
        const engine::Button* button;
        engine::Rect rect;
    };
    std::vector<Shown> shown;
    engine.ui.VisitElements([&](const engine::UIElementInfo& info) {
        if (auto* button = info.node.GetComponent<engine::Button>(); button && info.visible)
            shown.push_back({&info.node, button, info.screenRect});
    });
    Json buttons = Json::array();
    for (const Shown& b : shown) {
        const engine::Vec2 centre{b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2};
        const bool reached = engine.ui.PressTargetAt(centre) == b.button;
        buttons.push_back({{"name", b.node->Name()},
                           {"interactable", reached},
                           {"rect", Json::array({b.rect.x, b.rect.y, b.rect.w, b.rect.h})}});
    }
    return buttons;
}

// The visible sliders and switches with their values and screen rectangles (pixels, origin top
// left), so a test can tap or drag them like a finger would.
Json Controls(engine::Engine& engine) {
    Json controls = Json::array();
    engine.ui.VisitElements([&](const engine::UIElementInfo& info) {
        if (!info.visible) return;
        const engine::Rect& r = info.screenRect;
        Json rect = Json::array({r.x, r.y, r.w, r.h});
        if (auto* slider = info.node.GetComponent<engine::Slider>())
            controls.push_back({{"name", info.node.Name()},
                                {"value", slider->Value()},
                                {"rect", std::move(rect)}});
        else if (auto* toggle = info.node.GetComponent<engine::Toggle>())
            controls.push_back(
                {{"name", info.node.Name()}, {"value", toggle->IsOn()}, {"rect", std::move(rect)}});
    });
    return controls;
}

// One tile as a player sees it: its board place, whether it is covered, and its rectangle on
// the screen (pixels, origin top left), so a test can tap it.
// How the tile is drawn: the tint of its tinted parts and which high-contrast part shows.
Json TileLookState(const Tile& tile) {
    Json tint = nullptr;
    for (const Tile::Part& part : tile.parts)
        if (part.tinted) {
            const engine::Color c = part.renderer->color;
            tint = Json::array({c.r, c.g, c.b, c.a});
            break;
        }
    const auto* contrast = tile.GetNode().GetComponent<TileContrast>();
    return {{"tint", std::move(tint)},
            {"outline", contrast && contrast->OutlineShown()},
            {"hatch", contrast && contrast->HatchShown()}};
}

Json TileState(const Tile& tile) {
    const std::array<float, 4> r = TileScreenRect(tile);
    Json rect = Json::array({r[0], r[1], r[2], r[3]});
    const engine::Vec3 p = tile.boardLocalPosition;
    return {{"id", tile.ID()},
            {"boardIndex", tile.boardIndex},
            {"pos", {p.x, p.y, p.z}},
            {"isLock", tile.isLock()},
            {"onTray", tile.onTray},
            {"rect", std::move(rect)},
            {"look", TileLookState(tile)}};
}

template <class T>
T* First(engine::Scene& scene) {
    const std::vector<T*> found = AllComponents<T>(scene);
    return found.empty() ? nullptr : found.front();
}

// The board tiles, each with whether it glows now as one covering a pressed tile.
Json Board(engine::Scene& scene) {
    const CoverGlow* glow = First<CoverGlow>(scene);
    Json board = Json::array();
    if (auto* levels = LevelManager::Instance())
        for (const Tile* tile : levels->Tiles())
            if (tile) {
                Json state = TileState(*tile);
                state["glow"] = glow && glow->IsGlowing(*tile);
                board.push_back(std::move(state));
            }
    return board;
}

// The tray tiles, each with the copies of its picture its pips show (null: no pips).
Json Tray(engine::Scene& scene) {
    const CopiesLeft* copies = First<CopiesLeft>(scene);
    Json tray = Json::array();
    if (auto* levels = LevelManager::Instance())
        if (TileTray* t = levels->tray.Get())
            for (const Tile* tile : t->Tiles())
                if (tile) {
                    Json state = TileState(*tile);
                    const CopiesLeft::Count* shown = copies ? copies->Shown(*tile) : nullptr;
                    state["copies"] =
                        shown ? Json{{"left", shown->left}, {"free", shown->free}} : Json(nullptr);
                    tray.push_back(std::move(state));
                }
    return tray;
}

// The visible texts of every screen, by node path.
Json Texts(engine::Engine& engine) {
    Json texts = Json::object();
    engine.ui.VisitElements([&](const engine::UIElementInfo& info) {
        if (!info.visible) return;
        if (auto* text = info.node.GetComponent<engine::Text>())
            texts[PathOf(info.node)] = text->text;
    });
    return texts;
}

template <class T>
T* Shown(engine::Scene& scene) {
    for (T* screen : AllComponents<T>(scene))
        if (screen->GetNode().ActiveInHierarchy()) return screen;
    return nullptr;
}

// The daily reward calendar on screen: every cell's display state, in calendar order.
Json Daily(engine::Scene& scene) {
    UIPopupDailyReward* popup = Shown<UIPopupDailyReward>(scene);
    if (!popup) return nullptr;
    Json cells = Json::array();
    for (const UIDailyItem* cell : popup->items) {
        if (!cell) continue;
        const int stt = cell->Stt();
        const char* state = stt == UIDailyItem::kPast             ? "past"
                            : stt == UIDailyItem::kToday          ? "today"
                            : stt == UIDailyItem::kTodayCollected ? "todayCollected"
                                                                  : "future";
        cells.push_back({{"id", cell->data.id},
                         {"name", cell->data.name},
                         {"amount", cell->data.Amount},
                         {"state", state}});
    }
    return cells;
}

// The level complete screen on screen: the stars it shows so far, the stars earned, and the
// reward tiles in view (item id, amount and bonus texts, screen rectangle), left to right.
Json Complete(engine::Engine& engine) {
    UIGameComplete* screen = Shown<UIGameComplete>(engine.scene);
    if (!screen) return nullptr;
    int stars = 0;
    for (const engine::Image* star : screen->Stars)
        if (star && star->GetNode().ActiveInHierarchy()) ++stars;
    std::vector<std::pair<float, Json>> tiles;
    engine.ui.VisitElements([&](const engine::UIElementInfo& info) {
        if (!info.visible) return;
        for (size_t i = 0; i < screen->uiItemRewards.size(); ++i) {
            const UIItemReward* tile = screen->uiItemRewards[i];
            if (!tile || &tile->GetNode() != &info.node) continue;
            const engine::Rect& r = info.screenRect;
            const bool bonus = tile->bonus && tile->bonus->ActiveInHierarchy();
            tiles.emplace_back(r.x, Json{{"id", static_cast<int>(i) + 1},
                                         {"amount", TextOf(tile->textValue)},
                                         {"bonus", bonus ? TextOf(tile->textBonusValue) : ""},
                                         {"rect", Json::array({r.x, r.y, r.w, r.h})}});
        }
    });
    std::sort(tiles.begin(), tiles.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    Json rewards = Json::array();
    for (auto& [x, tile] : tiles) rewards.push_back(std::move(tile));
    return {{"stars", stars}, {"levelStar", GameConfigs::levelStar()}, {"rewards", rewards}};
}

// The themes screen on screen: each page's items in order, with the current-item mark.
Json Themes(engine::Scene& scene) {
    UITheme* screen = Shown<UITheme>(scene);
    if (!screen) return nullptr;
    auto page = [](const std::vector<UIThumbButton*>& buttons) {
        Json items = Json::array();
        for (const UIThumbButton* button : buttons)
            if (button)
                items.push_back({{"id", button->id},
                                 {"selected", button->IsSelected()},
                                 {"colourBlindSafe", button->HasBadge()}});
        return items;
    };
    const std::string background = screen->background ? screen->background->textureFile : "";
    return {{"themes", page(screen->themeButtonList)},
            {"skins", page(screen->skinButtonList)},
            {"background", std::filesystem::path(background).filename().string()}};
}

// Where the keyboard focus is: a button (by name) or a board tile (its board place and
// rectangle), and whether its ring shows.
Json Focus(engine::Engine& engine) {
    engine::UIFocus& focus = engine.ui.Focus();
    const engine::Selectable* widget = focus.Focused();
    const BoardFocus* board = Shown<BoardFocus>(engine.scene);
    const Tile* tile = board ? board->Focused() : nullptr;
    return {{"visible", focus.Visible()},
            {"widget", widget ? Json(widget->GetNode().Name()) : Json(nullptr)},
            {"tile", tile ? TileState(*tile) : Json(nullptr)},
            {"tileRing", board && board->RingShown()}};
}

// What the mouse pointer rests on: the button it raises (by name) and the board tile it rings.
Json Hover(engine::Engine& engine) {
    const engine::Selectable* widget = engine.ui.Hovered();
    const TileHover* board = First<TileHover>(engine.scene);
    const Tile* tile = board ? board->Hovered() : nullptr;
    return {{"widget", widget ? Json(widget->GetNode().Name()) : Json(nullptr)},
            {"tile", tile ? TileState(*tile) : Json(nullptr)}};
}

Json Music(const engine::AudioRecorder& audio) {
    const auto music = audio.CurrentMusic();
    if (!music) return {{"clip", nullptr}, {"playing", false}};
    return {{"clip", music->clip}, {"playing", music->playing}};
}

// The full-screen ad on screen, if any.
Json Ad(const engine::AdsView& view) {
    if (!view.fullScreenShowing) return nullptr;
    const bool rewarded = view.fullScreenFormat == engine::AdFormat::Rewarded;
    Json ad = {
        {"format", std::string(engine::AdFormatName(view.fullScreenFormat))},
        {"state", std::string(engine::AdStateName(rewarded ? view.rewarded : view.interstitial))},
        {"secondsLeft", nullptr}};
    if (rewarded) {
        ad["secondsLeft"] = view.secondsLeft;
        ad["rewardEarned"] = view.rewardEarned;
    }
    return ad;
}

// Every switch of the options page with the player's choice.
Json OptionChoices() {
    Json options = Json::object();
    for (const GameOption& option : GameOptions::All())
        if (GameOptions::Offered(option))
            options[std::string(option.key)] = GameOptions::IsOn(option.key);
    return options;
}

// The tip on screen over the level, if any.
Json Tip(engine::Scene& scene) {
    const PlayTips* tips = First<PlayTips>(scene);
    if (!tips || tips->Showing() == PlayTips::Kind::None) return nullptr;
    return {{"kind", PlayTips::Name(tips->Showing())},
            {"text", tips->Line()},
            {"hand", tips->HandShown()}};
}

Json TrayWarning(engine::Scene& scene) {
    const TrayDanger* danger = First<TrayDanger>(scene);
    return danger ? Json(TrayDanger::Name(danger->GetLevel())) : Json(nullptr);
}

Json TrayPulse(engine::Scene& scene) {
    const TrayDanger* danger = First<TrayDanger>(scene);
    return danger && danger->Pulsing();
}

Json Analytics(engine::AnalyticsSink& analytics) {
    Json events = Json::array();
    for (const auto& event : analytics.TakeRecent()) {
        Json parameters = Json::object();
        for (const auto& parameter : event.parameters)
            std::visit([&](const auto& value) { parameters[parameter.name] = value; },
                       parameter.value);
        events.push_back({{"name", event.name}, {"parameters", parameters}});
    }
    return events;
}

}  // namespace

std::array<float, 4> TileScreenRect(const Tile& tile) {
    auto* view = WorldView::Instance();
    if (!view) return {0, 0, 0, 0};
    const engine::Affine2 world = tile.GetNode().LocalToWorld();
    const engine::Vec3 centre = world.Origin();
    const float halfW = world.ScaleX() / 2, halfH = world.ScaleY() / 2;
    const engine::Camera& camera = view->MainCamera();
    const engine::Vec2 a = camera.WorldToScreen({centre.x - halfW, centre.y + halfH, centre.z});
    const engine::Vec2 b = camera.WorldToScreen({centre.x + halfW, centre.y - halfH, centre.z});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

nlohmann::ordered_json DriverState(App& app) {
    auto& engine = app.GetEngine();
    Json state;
    state["state"] = ToString(GameManager::State());
    const engine::Vec2 screen = engine.renderer.OutputSize();
    state["screen"] = {screen.x, screen.y};  // pixels, the space of every rectangle below
    state["timeScale"] = engine.time.timeScale();
    state["level"] = ConfigStatistic::Level();
    state["stocks"] = {{"undo", ConfigStatistic::Undo()},
                       {"refresh", ConfigStatistic::Refresh()},
                       {"hint", ConfigStatistic::Hint()}};
    state["rebornRemain"] = GameConfigs::RebornRemain();
    state["popups"] = Popups();
    state["ui"] = Elements(engine.scene);
    state["toasts"] = Toasts(engine.scene);
    state["notice"] = Notice(engine.scene);
    state["loading"] = Loading();
    state["buttons"] = Buttons(engine);
    state["controls"] = Controls(engine);
    state["sounds"] = app.Audio().TakeStartedClips();
    state["music"] = Music(app.Audio());
    state["soundVolume"] = SoundManager::soundVolume();
    state["musicVolume"] = SoundManager::musicVolume();
    state["vibration"] = VibrationManager::isOn();
    state["options"] = OptionChoices();
    state["haptics"] = app.Haptics() ? app.Haptics()->TakeCalls() : std::vector<std::string>{};
    const engine::AdsView ads = engine.ads.View();
    state["ad"] = Ad(ads);
    state["banner"] = std::string(engine::AdStateName(ads.banner));
    state["url"] =
        app.Urls() && !app.Urls()->LastUrl().empty() ? Json(app.Urls()->LastUrl()) : Json(nullptr);
    state["analytics"] = Analytics(engine.analytics);
    state["now"] = engine.clock.Now().ToIso8601(engine.clock.UtcOffsetMinutes());
    auto* levels = LevelManager::Instance();
    state["board"] = Board(engine.scene);
    state["tray"] = Tray(engine.scene);
    state["trayWarning"] = TrayWarning(engine.scene);
    state["trayPulse"] = TrayPulse(engine.scene);
    state["tip"] = Tip(engine.scene);
    state["levelTime"] = levels ? levels->levelTime : 0.0f;
    state["levelStar"] = GameConfigs::levelStar();
    state["busy"] = levels ? levels->isDoAcction : false;
    const TileTray* tray = levels ? levels->tray.Get() : nullptr;
    state["combo"] = tray ? tray->Combo() : 0;
    state["sparks"] = tray ? tray->SparksAlive() : 0;
    state["levelRecord"] = levels ? levels->level.ID : 0;
    state["layout"] = levels ? levels->layoutNumber : 0;
    state["skin"] = SkinManager::CurrentItem() ? SkinManager::CurrentItem()->id : std::string();
    state["theme"] = ThemeManager::CurrentItem() ? ThemeManager::CurrentItem()->id : std::string();
    state["texts"] = Texts(engine);
    state["daily"] = Daily(engine.scene);
    state["complete"] = Complete(engine);
    state["themes"] = Themes(engine.scene);
    state["focus"] = Focus(engine);
    state["hover"] = Hover(engine);
    // Seconds until the next frame has work (null: nothing scheduled); the window build sleeps
    // that long on a still screen.
    const double nextWork = engine.SecondsUntilWork();
    state["nextWork"] = std::isinf(nextWork) ? Json(nullptr) : Json(nextWork);
    return state;
}

}  // namespace tessera
