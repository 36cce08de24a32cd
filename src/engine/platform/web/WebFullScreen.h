#pragma once
// Full screen in the browser, through the page's script: the whole page goes full screen (the
// canvas fills it), portrait locked where the browser can lock it. A browser grants it only to a
// player's gesture; a request from the frame that handled a tap still counts as that tap's, and
// one made without a gesture (the choice stored at the last visit, applied at the start) waits
// for the player's next tap or key. Whatever ends it (Esc, a back gesture) is reported and
// stored, so a player who left full screen is not taken back into it.
#include <memory>

#include "engine/core/Log.h"
#include "engine/data/PrefStore.h"
#include "engine/services/FullScreen.h"

namespace engine {

class WebFullScreen final : public FullScreen {
  public:
    // Null where the page cannot go full screen (a browser without the API, a frame that is not
    // allowed it). One at a time; `prefs` and `log` must outlive it.
    static std::unique_ptr<WebFullScreen> Create(PrefStore& prefs, Log& log);
    ~WebFullScreen() override;

    void Restore() override;
    // Also true while a request waits for the player's next gesture.
    bool IsOn() const override;
    void Set(bool on) override;

    // The page's report: the browser entered or left full screen, or refused a request.
    void Changed(bool on);

  private:
    WebFullScreen(PrefStore& prefs, Log& log) : prefs_(prefs), log_(log) {}

    PrefStore& prefs_;
    Log& log_;
};

}  // namespace engine
