#pragma once
// Decides which screen is on display: follows the game state, keeps the stack of open elements
// (Popups) with its rules for opening over and going back, and offers toasts, notices, video
// offers and the waiting overlay. Its creation step builds every screen from assets/ui/*.json
// under one canvas; the screens live as long as the manager's node. The stack only borrows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseSingleton.h"
#include "core/GameState.h"
#include "core/NoticeType.h"
#include "core/ResponseType.h"
#include "core/ToastType.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIBase.h"

namespace tessera {

class UILoading;
class UIWaiting;
class UIToast;
class UINoticePopup;
class UITip;

class UIManager : public BaseSingleton<UIManager> {
  public:
    UIManager();
    ~UIManager() override;

    UILoading* uiLoading = nullptr;
    UIBase* uiMainMenu = nullptr;
    UIBase* uiGameplay = nullptr;
    UIBase* uiSetting = nullptr;
    UIBase* uiPause = nullptr;
    UIBase* uiGameOver = nullptr;
    UIBase* uiGameComplete = nullptr;
    UIBase* uiRate = nullptr;
    UIBase* uiDailyReward = nullptr;
    UIBase* uiThemes = nullptr;
    UIBase* uiOptions = nullptr;
    UIBase* uiHowToPlay = nullptr;
    // The one-line tip over play; outside the stack.
    UITip* uiTip = nullptr;
    // Top = back(). Entries read null once their element is gone.
    std::vector<engine::Ref<UIBase>> Popups;
    UIWaiting* uiWait = nullptr;
    // Fraction of an outgoing element's duration waited before the next one shows.
    float prePopup = 0.7f;
    UIToast* toastPrefab = nullptr;
    UINoticePopup* noticePrefab = nullptr;
    bool isDoing = false;
    engine::RectTransform* toastParent = nullptr;

    // The singleton's loading screen, or null.
    static UILoading* Loading();

    static void ShowToast(std::string text, ToastType type, float showTime);
    static void ShowNotice(NoticeType itemType, ResponseType response, std::string tile,
                           std::string description, std::function<void()> actionYes = {},
                           std::function<void()> actionNo = {});
    // A yes/no offer of `amount` items for a rewarded video; `success` runs on the reward.
    static void ShowVideoPopup(NoticeType itemType, std::string tile, std::string description,
                               std::function<void()> success, int amount);
    static void ShowUIWait(bool b);
    static void Setting();
    static void Rate();
    static void DailyReward();
    static void Themes();
    static void Options();
    static void HowToPlay();
    // Plays "button-click", then closes the top element if it is fully shown and backable.
    static void BackPress();

    // Dropped while a show routine runs.
    void ShowPopup(UIBase* uIBase);
    void Back(bool hide);
    void HideAllPopups();
    void ResetUI(bool isForce);
    void Toast(std::string text, ToastType type, float showTime);
    void InitPopups();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnGameStateChanged(GameState state);
    engine::Routine IEShowpopup(UIBase* uIBase);
    void LoadScreens();

    // Pops the top entry; null when the stack is empty or the entry's element is gone.
    UIBase* PopTop();
    void Push(UIBase* element);
    bool InStack(const UIBase* element) const;
    // Seconds to wait after hiding `element` before the next one shows.
    double WaitAfter(const UIBase* element) const;

    struct Templates;
    std::unique_ptr<Templates> templates;
    engine::Subscription gameStateSubscription;
};

}  // namespace tessera
