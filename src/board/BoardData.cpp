/*
 * Decodes stored board positions, totals tiles over the boards, and rewrites nested-array layout
 * text as arrays of objects.
 */
#include "board/BoardData.h"

namespace tessera {

namespace {
// Stored numbers are hundredths and missing entries read as 0: {150, -50} gives (1.5, -0.5, 0).
engine::Vec3 FromRaw(const std::vector<int32_t>& p) {
    auto at = [&](size_t i) { return i < p.size() ? static_cast<float>(p[i]) * 0.01f : 0.0f; };
    return {at(0), at(1), at(2)};
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    size_t start = 0;
    for (size_t found; (found = text.find(from, start)) != std::string::npos; start = found + from.size()) {
        out.append(text, start, found - start);
        out.append(to);
    }
    out.append(text, start);
    text = std::move(out);
}
}  // namespace

engine::Vec3 BoardData::Pos::GetPosition() const { return FromRaw(p); }
engine::Vec3 BoardData::BoardConfig::GetPosition() const { return FromRaw(p); }

int BoardData::TileCount() const {
    int count = 0;
    for (const auto& board : l) count += board.Count();
    return count;
}

// Matches only brackets written without spaces between them: `[[1,2],[3]]` becomes `[{"p":
// [1,2]},{"p":[3]}]`.
std::string BoardData::RewriteStoredText(std::string text) {
    ReplaceAll(text, "[[", "[{\"p\": [");
    ReplaceAll(text, "],[", "]},{\"p\":[");
    ReplaceAll(text, "]]", "]}]");
    return text;
}

}  // namespace tessera
