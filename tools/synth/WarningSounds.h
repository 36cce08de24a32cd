#pragma once
// The quiet sounds that tell the player something is in the way: a covered tile refusing a
// press, and the tray one tile from full.
#include "Signal.h"

namespace synth {

// Two muted knocks, low and short: "that one is stuck", never a buzzer.
Signal Locked();
// One soft lub-dub, felt more than heard.
Signal Heartbeat();

}  // namespace synth
