#pragma once
// The player's on/off switches for the game's optional helps and looks, each one plain integer
// of the preference store (1 on, 0 off) under "option-" + key + "-", written the moment it
// changes. The store is the only copy, so a value set by any writer is what the next read sees.
// While no instance lives, IsOn gives the switch's default and Set does nothing.
//
// One switch is the platform's rather than the store's: full screen, which the player can also
// leave by the system's means; it reads and asks the engine's FullScreen, and is offered only
// where the platform has one.
//
// A new switch is one entry of the list in GameOptions.cpp; the options page shows a row for
// every offered entry in list order, and game code asks `GameOptions::IsOn("key")`.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseSingleton.h"
#include "engine/core/Event.h"

namespace tessera {

struct GameOption {
    std::string_view key;     // stable: part of the stored key, and the row's name on the page
    std::string_view label;   // what the options page shows
    bool defaultOn;           // before the player ever touches it
    bool fullScreen = false;  // the platform's full screen, not a stored choice
};

class GameOptions : public BaseSingleton<GameOptions> {
  public:
    // Every switch, in the order the options page shows them.
    static std::span<const GameOption> All();
    // The entry for `key`, or null.
    static const GameOption* Find(std::string_view key);
    static std::string StoreKey(std::string_view key);
    // Whether this platform can honour `option` (full screen only where it has one); the
    // options page leaves out the others.
    static bool Offered(const GameOption& option);

    // The player's choice, else the default. A key not in the list is off, with one error line.
    static bool IsOn(std::string_view key);
    // Stores the choice and raises OnChanged when it differs from what was stored.
    static void Set(std::string_view key, bool on);

    // Raised with the key and its new state.
    static inline engine::Event<std::string_view, bool> OnChanged;

  protected:
    void Awake() override;

  private:
    std::vector<std::optional<bool>> cached_;  // by list index; empty until first asked
    std::uint64_t readAtChange_ = 0;
    engine::Subscription fullScreenSubscription_;
};

}  // namespace tessera
