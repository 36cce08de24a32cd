#pragma once

#include <string>
#include <vector>

#include "../common/Font.h"
#include "Confusability.h"
#include "EmojiPicture.h"

namespace tessera::tools {

// Writes a PNG showing every picture of a skin on a tile face, numbered in list order, and under
// it the `pairCount` closest pairs side by side with their distance. `labelFont` may be null
// (no numbers then). Returns false and logs when the file cannot be written.
bool WriteContactSheet(const std::string& path, const std::vector<EmojiPicture>& pictures,
                       const std::vector<PairDistance>& closest, std::size_t pairCount,
                       const Font* labelFont);

}  // namespace tessera::tools
