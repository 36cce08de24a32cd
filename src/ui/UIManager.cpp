/*
 * Builds the screens from their JSON files and decides which are visible. Game states and the
 * static openers end in ShowPopup, whose routine hides what is in the way, waits for part of its
 * fade and then shows the target. Popups is the shared stack of weak references, top at the back,
 * that the routine, Back and HideAllPopups work on. Toasts and notices come from pools instead;
 * notices join the stack, toasts do not. Awake must have loaded the screens before any of this has
 * an effect.
 */
#include "ui/UIManager.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/data/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILoader.h"
#include "scene/PoolExtention.h"
#include "scene/Prefab.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "ui/UIComponentTypes.h"
#include "ui/UILoading.h"
#include "ui/UINoticePopup.h"
#include "ui/UIRaisedWorld.h"
#include "ui/UITip.h"
#include "ui/UIToast.h"
#include "ui/UIWaiting.h"

namespace tessera {

// What the pools build toasts and notices from: the parsed screen files and the loader that
// turns them into trees. Lives as long as the manager, so as long as its pools.
struct UIManager::Templates {
    // Declared before the loader that is built on it, so it is destroyed after the loader.
    engine::UIComponentRegistry registry;
    std::unique_ptr<engine::UILoader> loader;
    nlohmann::json toastDocument;
    nlohmann::json noticeDocument;
    std::unique_ptr<Prefab<UIToast>> toast;
    std::unique_ptr<Prefab<UINoticePopup>> notice;
};

// Constructor and destructor are defined here because Templates is complete only in this file, and
// destroying the owned object needs the full type.
UIManager::UIManager() = default;
UIManager::~UIManager() = default;

UILoading* UIManager::Loading() {
    // Null while no manager is registered, and also when the loading screen could not be built, so
    // callers have to check.
    auto* self = Instance();
    return self ? self->uiLoading : nullptr;
}

void UIManager::Awake() {
    // A second manager stops here: it neither subscribes nor loads screens, and its templates stay
    // null.
    if (!RegisterSingleton()) return;
    gameStateSubscription = GameManager::OnGameStateChanged.Subscribe(
        [this](GameState state) { OnGameStateChanged(state); });
    Popups.clear();
    LoadScreens();
    ResetUI(true);
    isDoing = false;
}

void UIManager::OnDestroy() {
    // The pools are keyed by the addresses of these prefabs, so they are removed while the prefabs
    // still exist. A manager that is not the registered one leaves the pools alone.
    if (templates && Instance() == this) {
        if (templates->toast) PoolExtention::RemovePool(templates->toast.get(), 0);
        if (templates->notice) PoolExtention::RemovePool(templates->notice.get(), 0);
    }
    gameStateSubscription.Reset();
    BaseSingleton<UIManager>::OnDestroy();
}

namespace {

// The parsed file "ui/<name>.json", or null (logged) when it is missing or broken.
nlohmann::json ReadScreen(engine::Engine& engine, const std::string& name) {
    const auto text = engine.resources.LoadText("ui/" + name);
    if (!text) return nullptr;
    std::string problem;
    // The parser reports failure through an empty optional and the reason through problem; the
    // caller sees just a null document.
    std::optional<nlohmann::json> document = engine::ParseJson(*text, &problem);
    if (!document) {
        engine.log.Error("UI: ui/" + name + ".json is not valid JSON: " + problem);
        return nullptr;
    }
    return std::move(*document);
}

// Under `parent` with its local values kept, drawn over its siblings.
void PlaceOnTop(engine::Node& node, engine::Node& parent) {
    node.SetParent(&parent, false);
    node.SetSiblingIndex(static_cast<int>(parent.Children().size()));
}

}  // namespace

void UIManager::LoadScreens() {
    engine::Engine& engine = GetEngine();
    templates = std::make_unique<Templates>();
    RegisterUIComponentTypes(templates->registry);
    templates->loader = std::make_unique<engine::UILoader>(templates->registry, engine.log);
    engine::UILoader& loader = *templates->loader;

    engine::Node& canvas = engine.scene.CreateNode("UI", &GetNode());
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();

    // Tree order is drawing order: screens, then popups over them, then the loading screen,
    // notices and toasts, and the waiting overlay over everything. Tiles in flight are drawn
    // right over the HUD.
    auto load = [&](const std::string& name) -> UIBase* {
        const nlohmann::json document = ReadScreen(engine, name);
        // A missing or broken file gives a null screen and loading goes on, which is why the
        // screen fields are tested before they are used directly.
        if (document.is_null()) return nullptr;
        engine::Node* root = loader.Build(engine.scene, document, "ui/" + name + ".json", &canvas);
        UIBase* element = root ? root->GetComponent<UIBase>() : nullptr;
        if (root && !element)
            engine.log.Error("UI: ui/" + name + ".json has no UI element at its root");
        return element;
    };
    uiMainMenu = load("MainMenu");
    uiGameplay = load("Gameplay");
    engine::Node& flights = engine.scene.CreateNode("Flights", &canvas);
    flights.AddComponent<engine::RectTransform>();
    flights.AddComponent<UIRaisedWorld>();
    // The cast gives null both for a screen that did not load and for one whose root element has
    // another type.
    uiTip = dynamic_cast<UITip*>(load("Tip"));
    uiSetting = load("Setting");
    uiPause = load("Pause");
    uiGameOver = load("GameOver");
    uiGameComplete = load("GameComplete");
    uiRate = load("Rate");
    uiDailyReward = load("DailyReward");
    uiThemes = load("Themes");
    uiOptions = load("Options");
    uiHowToPlay = load("HowToPlay");
    uiLoading = dynamic_cast<UILoading*>(load("Loading"));

    engine::Node& toasts = engine.scene.CreateNode("Toasts", &canvas);
    toastParent = &toasts.AddComponent<engine::RectTransform>();

    // These two documents are kept in templates, unlike those of the other screens, because the
    // pools build further copies from them later.
    templates->noticeDocument = ReadScreen(engine, "NoticePopup");
    templates->toastDocument = ReadScreen(engine, "Toast");
    // Copies of this lambda live on in the prefab factories. The captured engine is the engine
    // object itself, not a local of LoadScreens, so it stays valid after this function returns.
    auto buildFrom = [this, &engine](const nlohmann::json& document, const char* source,
                                     engine::Node* parent) -> engine::Node* {
        return templates->loader->Build(engine.scene, document, source, parent);
    };
    if (engine::Node* root = buildFrom(templates->noticeDocument, "ui/NoticePopup.json", &toasts))
        noticePrefab = root->GetComponent<UINoticePopup>();
    if (engine::Node* root = buildFrom(templates->toastDocument, "ui/Toast.json", &toasts))
        toastPrefab = root->GetComponent<UIToast>();
    // The templates themselves are never shown; pooled copies are.
    if (toastPrefab) toastPrefab->GetNode().SetActive(false);
    if (noticePrefab) {
        templates->notice = std::make_unique<Prefab<UINoticePopup>>(
            "NoticePopup",
            [this, buildFrom](engine::Scene&, engine::Node* parent) -> UINoticePopup& {
                // The result is dereferenced without a check because this factory exists only if
                // the same document has already built a tree with a UINoticePopup at its root.
                return *buildFrom(templates->noticeDocument, "ui/NoticePopup.json", parent)
                            ->GetComponent<UINoticePopup>();
            });
    }
    if (toastPrefab) {
        templates->toast = std::make_unique<Prefab<UIToast>>(
            "Toast", [this, buildFrom](engine::Scene&, engine::Node* parent) -> UIToast& {
                return *buildFrom(templates->toastDocument, "ui/Toast.json", parent)
                            ->GetComponent<UIToast>();
            });
    }

    uiWait = dynamic_cast<UIWaiting*>(load("Waiting"));
    // Over everything, so it stays usable whatever screen is up.
    if (engine.Config().debugTools) {
        // The tools are built straight onto the canvas and kept in no field, so ResetUI and the
        // popup stack do not touch them.
        const nlohmann::json document = ReadScreen(engine, "AdminTools");
        if (!document.is_null())
            loader.Build(engine.scene, document, "ui/AdminTools.json", &canvas);
    }
    InitPopups();
}

void UIManager::InitPopups() {}

void UIManager::ResetUI(bool isForce) {
    // The casts give the braced list one element type, which the loop needs to deduce it. Screens
    // that failed to load are null and skipped.
    for (UIBase* element :
         {static_cast<UIBase*>(uiLoading), uiMainMenu, uiGameplay, uiSetting, uiGameOver,
          uiGameComplete, static_cast<UIBase*>(uiWait), uiPause, uiRate, uiDailyReward, uiThemes,
          uiOptions, uiHowToPlay, static_cast<UIBase*>(uiTip)})
        if (element) element->Hide({}, isForce);
    if (noticePrefab) noticePrefab->GetNode().SetActive(false);
}

void UIManager::OnGameStateChanged(GameState state) {
    switch (state) {
        case GameState::LoadGame:
            // The prefabs were made in Awake, so by the time this state arrives there is something
            // to pool; without a template the pool is left out, and Toast and ShowNotice then do
            // nothing.
            if (templates && templates->toast) PoolExtention::AddPool(templates->toast.get(), 1);
            if (templates && templates->notice) PoolExtention::AddPool(templates->notice.get(), 1);
            break;
        case GameState::MainMenu:
            ShowPopup(uiMainMenu);
            break;
        case GameState::InitLevel:
            HideAllPopups();
            break;
        case GameState::GameReady:
        case GameState::Continue:
            ShowPopup(uiGameplay);
            break;
        case GameState::Pause:
            ShowPopup(uiPause);
            break;
        case GameState::GameComplete:
            ShowPopup(uiGameComplete);
            break;
        case GameState::GameOver:
            ShowPopup(uiGameOver);
            break;
        case GameState::Restart:
            // This hides the screen directly and leaves the stack as it is, while the other cases
            // go through ShowPopup or HideAllPopups.
            if (uiGameOver) uiGameOver->Hide({}, false);
            break;
        default:
            break;
    }
}

UIBase* UIManager::PopTop() {
    // Null means either an empty stack or an entry whose element has died. Loops therefore test
    // Popups.empty() and skip nulls, so that a dead entry does not end them early.
    if (Popups.empty()) return nullptr;
    UIBase* top = Popups.back().Get();
    Popups.pop_back();
    return top;
}

void UIManager::Push(UIBase* element) {
    if (element) Popups.emplace_back(element);
}

bool UIManager::InStack(const UIBase* element) const {
    for (const auto& entry : Popups)
        if (entry.Get() == element) return true;
    return false;
}

double UIManager::WaitAfter(const UIBase* element) const {
    // Waiting for a fraction of the duration lets the next element start before the last has
    // finished. If prePopup were 0.5, a duration of 0.4 would give 0.2 seconds; a null element or
    // a duration of 0 gives no wait.
    return element && element->duration > 0 ? element->duration * prePopup : 0.0;
}

void UIManager::ShowPopup(UIBase* uIBase) {
    // A request made during a running transition is dropped, not queued, so two routines do not
    // change the stack at once.
    if (isDoing) return;
    GetEngine().routines.Start(IEShowpopup(uIBase), *this);
}

engine::Routine UIManager::IEShowpopup(UIBase* uIBase) {
    isDoing = true;
    // The target's node may die while the routine waits; a weak reference notices.
    const engine::Ref<UIBase> target = uIBase;
    // A scene screen replaces everything: the stack is emptied from the top, popups are hidden by
    // force without a wait, and other elements fade with one. The target then ends up as the only
    // entry this routine has pushed.
    if (uIBase && uIBase->type == UIObjectType::SceneUI) {
        while (!Popups.empty()) {
            UIBase* p = PopTop();
            if (!p) continue;
            if (p->type == UIObjectType::Popup) {
                p->Hide({}, true);
                continue;
            }
            p->Hide({}, false);
            // The wait is worked out before the routine suspends, and p is not used afterwards,
            // since a raw pointer may have died by then.
            if (const double wait = WaitAfter(p); wait > 0) co_await engine::WaitRealtime{wait};
        }
        if (UIBase* t = target.Get()) {
            t->Show({}, false);
            Push(t);
        }
    } else if (uIBase && InStack(uIBase)) {
        while (!Popups.empty()) {
            UIBase* p = PopTop();
            if (!p) continue;
            if (p != target.Get()) {
                p->Hide({}, false);
                if (const double wait = WaitAfter(p); wait > 0) co_await engine::WaitRealtime{wait};
                continue;
            }
            if (p->State() == UIObjectState::Hide || p->State() == UIObjectState::HideComplete) {
                p->Show({}, false);
                Push(p);
            }
            break;
        }
    } else {
        if (UIBase* p = PopTop()) {
            if (p->type == UIObjectType::SceneUI) {
                // A scene on top goes straight back and stays visible beneath the new popup.
                Push(p);
            } else {
                // A popup with overide keeps its place in the stack though it is hidden, so Back
                // can show it again. With a scene and such a popup open, a new popup makes three
                // entries; without overide the old one is dropped and there are two.
                if (p->overide) Push(p);
                p->Hide({}, false);
                if (const double wait = WaitAfter(p); wait > 0) co_await engine::WaitRealtime{wait};
            }
        }
        if (UIBase* t = target.Get()) {
            t->Show({}, false);
            Push(t);
        }
    }
    // Cleared before the last frame wait, so a ShowPopup call during that frame is accepted.
    isDoing = false;
    co_await engine::WaitFrame{};
}

// With hide set, this closes the top popup and then shows the one below it again. Starting from a
// scene, a kept popup and a top popup, the first pass hides the top, hide turns false, and the
// second pass shows the kept one and puts it back. If a scene comes next, it is returned
// untouched.
void UIManager::Back(bool hide) {
    while (!Popups.empty()) {
        UIBase* p = PopTop();
        if (!p) continue;
        // The entry has already been popped, so each early return pushes it back; otherwise a
        // refused back press would lose the screen from the stack.
        if (p->type == UIObjectType::SceneUI || !p->backable) {
            Push(p);
            return;
        }
        if (!hide) {
            p->Show({}, false);
            Push(p);
            return;
        }
        // A popup that is still fading in or out ignores the press, so a quick double press does
        // not close two levels.
        if (p->State() != UIObjectState::ShowComplete) {
            Push(p);
            return;
        }
        p->Hide({}, false);
        hide = false;
    }
}

void UIManager::HideAllPopups() {
    while (!Popups.empty())
        if (UIBase* p = PopTop()) p->Hide({}, true);
}

void UIManager::Toast(std::string text, ToastType type, float showTime) {
    if (!templates || !templates->toast || !toastParent) return;
    UIToast* toast = PoolExtention::Create(templates->toast.get());
    if (!toast) return;
    engine::Node& node = toast->GetNode();
    PlaceOnTop(node, toastParent->GetNode());
    // A pooled toast may still sit where its last use left it, so position and scale are reset
    // from the template's position and a scale of 1.
    node.localPosition = toastPrefab->GetNode().localPosition;
    node.localScale = {1, 1, 1};
    // Type and text are set before the state changes, so the restart below works with this toast's
    // values.
    toast->toatType = type;
    toast->showText = std::move(text);
    // Through None, so a fresh toast that already is in Init restarts as well.
    toast->SetState(UIObjectState::None);
    toast->SetState(UIObjectState::Init);
    GetEngine()
        .tweens
        .DelayedCall(
            showTime, [toast] { toast->Hide({}, false); }, /*ignoreTimeScale=*/true)
        .SetTarget(*toast);
}

void UIManager::ShowToast(std::string text, ToastType type, float showTime) {
    if (auto* self = Instance()) self->Toast(std::move(text), type, showTime);
}

void UIManager::ShowNotice(NoticeType itemType, ResponseType response, std::string tile,
                           std::string description, std::function<void()> actionYes,
                           std::function<void()> actionNo) {
    auto* self = Instance();
    if (!self || !self->templates || !self->templates->notice || !self->toastParent) return;
    UINoticePopup* notice = PoolExtention::Create(self->templates->notice.get());
    if (!notice) return;
    engine::Node& node = notice->GetNode();
    PlaceOnTop(node, self->toastParent->GetNode());
    node.localScale = {1, 1, 1};
    notice->Show(itemType, response, std::move(tile), std::move(description), std::move(actionYes),
                 std::move(actionNo));
    // The notice goes on the stack directly, not through ShowPopup: the popup beneath is not
    // hidden, and a running transition does not block it. Being on the stack lets Back and
    // HideAllPopups reach it.
    self->Push(notice);
}

void UIManager::ShowVideoPopup(NoticeType itemType, std::string tile, std::string description,
                               std::function<void()> success, int amount) {
    // The video starts only from the yes button. When it succeeds, success runs first and a second
    // notice confirms the amount, "Get x3" for 3; when it fails, success is not called and a
    // one-second toast says so.
    auto watch = [itemType, success = std::move(success), amount] {
        AdsManager::ShowVideo(
            [itemType, success, amount] {
                // The callback may be empty, and calling an empty std::function throws.
                if (success) success();
                ShowNotice(itemType, ResponseType::Confirm, "Success!",
                           "Get x" + std::to_string(amount));
            },
            [] { ShowToast("Load Video Failed!", ToastType::Warning, 1); });
    };
    ShowNotice(itemType, ResponseType::YesNo, std::move(tile), std::move(description),
               std::move(watch));
}

void UIManager::ShowUIWait(bool b) {
    auto* self = Instance();
    if (!self || !self->uiWait) return;
    if (b)
        self->uiWait->Show({}, false);
    else
        // An answer quicker than the overlay's fade-in would see a plain hide dropped, and the
        // overlay would then block every tap for good.
        self->uiWait->Hide({}, self->uiWait->IsBusy());
}

void UIManager::Setting() {
    // Like the openers below, this does nothing without a manager, and its request is dropped
    // while another transition runs.
    if (auto* self = Instance()) self->ShowPopup(self->uiSetting);
}

void UIManager::Rate() {
    if (auto* self = Instance()) self->ShowPopup(self->uiRate);
}

void UIManager::DailyReward() {
    if (auto* self = Instance()) self->ShowPopup(self->uiDailyReward);
}

void UIManager::Themes() {
    if (auto* self = Instance()) self->ShowPopup(self->uiThemes);
}

void UIManager::Options() {
    if (auto* self = Instance()) self->ShowPopup(self->uiOptions);
}

void UIManager::HowToPlay() {
    if (auto* self = Instance()) self->ShowPopup(self->uiHowToPlay);
}

void UIManager::BackPress() {
    // The click answers the press even if Back then leaves the stack unchanged, as it does with a
    // scene on top.
    SoundManager::Play("button-click");
    if (auto* self = Instance()) self->Back(true);
}

}  // namespace tessera
