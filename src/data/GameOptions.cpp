/*
 * Looks a switch up in one fixed table and sends it one of two ways: full screen to the platform,
 * the others to the preference store. Reads of stored switches pass through a cache that is
 * dropped when the store's change count moves. Both ways end in OnChanged: Set raises it after a
 * store write, while a full screen change is relayed by the subscription made in Awake.
 */
#include "data/GameOptions.h"

#include <array>
#include <set>

#include "engine/Engine.h"
#include "rules/WinnableDeal.h"

namespace tessera {

namespace {

// Shared by the table entry and the relay in Awake, which must report the same key.
constexpr std::string_view kFullScreen = "fullScreen";

// One entry a switch: key, label, default. Keys are stored: never rename one.
constexpr std::array kOptions = {
    GameOption{"trayWarning", "Tray warning", true},
    GameOption{"coverGlow", "Show what covers a tile", true},
    GameOption{"copiesLeft", "Copies left on tray tiles", true},
    GameOption{"tips", "Tips", true},
    GameOption{"largeTiles", "Large tiles", false},
    GameOption{"winnableDeals", "Winnable deals", WinnableDeal::kOnByDefault},
    GameOption{"highContrast", "High contrast", false},
    GameOption{"matchEffects", "Match effects", true},
    GameOption{kFullScreen, "Full screen", false, true},
};

// Null when no instance lives or the platform has no full screen, so callers test it before use.
engine::FullScreen* PlatformFullScreen() {
    GameOptions* self = GameOptions::Instance();
    return self ? self->GetEngine().fullScreen : nullptr;
}

}  // namespace

void GameOptions::Awake() {
    // An instance that does not register stops here and so never relays the platform's changes a
    // second time.
    if (!RegisterSingleton()) return;
    if (engine::FullScreen* fullScreen = GetEngine().fullScreen)
        fullScreenSubscription_ =
            fullScreen->OnChanged.Subscribe([](bool on) { OnChanged.Raise(kFullScreen, on); });
}

std::span<const GameOption> GameOptions::All() {
    return kOptions;
}

const GameOption* GameOptions::Find(std::string_view key) {
    for (const GameOption& option : kOptions)
        if (option.key == key) return &option;
    return nullptr;
}

std::string GameOptions::StoreKey(std::string_view key) {
    return "option-" + std::string(key) + "-";
}

bool GameOptions::Offered(const GameOption& option) {
    return !option.fullScreen || PlatformFullScreen();
}

bool GameOptions::IsOn(std::string_view key) {
    const GameOption* option = Find(key);
    GameOptions* self = Instance();
    if (!option) {
        // Once a key: a caller asking every frame would otherwise flood the log.
        static std::set<std::string, std::less<>> told;
        // A key is remembered only while an instance lives, so one first asked for earlier still
        // gets its error line later.
        if (self && told.insert(std::string(key)).second)
            self->GetEngine().log.Error("GameOptions: no switch named " + std::string(key));
        return false;
    }
    if (!self) return option->defaultOn;
    if (option->fullScreen) return PlatformFullScreen() && PlatformFullScreen()->IsOn();
    // Asked per frame and per pick: the store is read again only after something wrote to it.
    engine::PrefStore& prefs = self->GetEngine().prefs;
    // The count does not tell which key was written, so a write to the store empties all entries,
    // and each is read again when next asked for.
    if (self->cached_.empty() || self->readAtChange_ != prefs.Changes()) {
        self->cached_.assign(kOptions.size(), std::nullopt);
        self->readAtChange_ = prefs.Changes();
    }
    // Find returns a pointer into kOptions, so the difference is the list index: 3 for "tips".
    std::optional<bool>& cached = self->cached_[static_cast<size_t>(option - kOptions.data())];
    // An unset switch reads as its default, and a stored number other than 0 counts as on.
    if (!cached) cached = prefs.GetInt(StoreKey(key), option->defaultOn ? 1 : 0) != 0;
    return *cached;
}

void GameOptions::Set(std::string_view key, bool on) {
    GameOptions* self = Instance();
    const GameOption* option = Find(key);
    if (!self || !option) return;
    if (option->fullScreen) {
        // The platform answers on its OnChanged, which is relayed as this switch's change.
        if (engine::FullScreen* fullScreen = PlatformFullScreen()) fullScreen->Set(on);
        return;
    }
    // Choosing the state already in force writes and raises nothing, so picking the default on an
    // untouched switch leaves it unset.
    if (IsOn(key) == on) return;
    self->GetEngine().prefs.SetInt(StoreKey(key), on ? 1 : 0);
    // Raised after the write, so a handler calling IsOn already gets the new state.
    OnChanged.Raise(key, on);
}

}  // namespace tessera
