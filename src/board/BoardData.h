#pragma once
// The layout of the level being played, as the rules read it from its stored text.
#include "rules/BoardLayout.h"

namespace tessera {

using BoardData = BoardLayout;

}  // namespace tessera
