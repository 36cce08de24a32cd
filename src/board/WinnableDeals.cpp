/*
 * Reads the switch from the game options at each call and keeps no copy of its own.
 */
#include "board/WinnableDeals.h"

#include "data/GameOptions.h"

namespace tessera {

bool WinnableDeals::IsOn() {
    return GameOptions::IsOn(kOptionKey);
}

}  // namespace tessera
