#pragma once
// The options page, opened from the settings popup: one row with a switch for every entry of
// the options list the platform offers, in list order. The rows are copies of an authored row, made
// once when the page is built, and follow the stored choices for the page's whole life.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIBase.h"
#include "ui/UIOptionRow.h"

namespace tessera {

class UIOptions : public UIBase {
  public:
    std::vector<engine::Button*> BackBtn;
    // The rows hang here, laid out by its GridLayout.
    engine::RectTransform* list = nullptr;
    // Makes one row from the authored model under `parent`; null when it cannot.
    std::function<UIOptionRow*(engine::Node& parent)> copyRow;
    std::vector<UIOptionRow*> rows;

    // Hooks the present buttons up once; the screen file sets the links first.
    void WireButtons();
    // One row an option, once; the panel shrinks to its rows, or the rows to the panel.
    void BuildRows();

  protected:
    void Awake() override;
    void OnStateChange(UIObjectState state) override;

  private:
    void FitRows();
    bool isWired = false;
    engine::Subscription optionSubscription;
};

}  // namespace tessera
