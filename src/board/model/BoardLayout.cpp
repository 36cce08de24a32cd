/*
 * Converts board layouts between their stored text and BoardLayout. Parse first runs the text
 * through Rewrite, which turns bare coordinate triples into objects with a "p" key, then checks
 * the JSON piece by piece and gives up at the first error. Write puts out the bare form again,
 * without spaces, because Rewrite matches exact bracket pairs.
 */
#include "board/model/BoardLayout.h"

#include <nlohmann/json.hpp>

namespace tessera {
namespace {

// Searches the original text and builds the result apart, so text just put in is never matched
// again. `from` must not be empty, or the search would stay at the same place forever.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

// Numbers after the third are ignored. On failure `out` may already hold the first one or two
// values, so callers drop it.
bool ReadTriple(const nlohmann::json& value, std::array<int, 3>& out) {
    if (!value.is_array() || value.size() < 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number_integer()) return false;
        out[i] = value[i].get<int>();
    }
    return true;
}

// Lets Parse report and return in one statement; `error` may be null when the caller doesn't want
// the reason.
std::optional<BoardLayout> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

void AppendTriple(std::string& out, const std::array<int, 3>& v) {
    out += '[';
    out += std::to_string(v[0]);
    out += ',';
    out += std::to_string(v[1]);
    out += ',';
    out += std::to_string(v[2]);
    out += ']';
}

}  // namespace

int BoardLayout::TileCount() const {
    int count = 0;
    for (const Board& board : boards) count += static_cast<int>(board.tiles.size());
    return count;
}

// For example, [[1,2,3],[4,5,6]] becomes [{"p": [1,2,3]},{"p":[4,5,6]}]. An empty tile list has
// none of the three patterns and passes unchanged, as do tiles already written as objects.
std::string BoardLayout::Rewrite(std::string_view stored) {
    std::string text(stored);
    ReplaceAll(text, "[[", "[{\"p\": [");
    ReplaceAll(text, "],[", "]},{\"p\":[");
    ReplaceAll(text, "]]", "]}]");
    return text;
}

std::optional<BoardLayout> BoardLayout::Parse(std::string_view stored, std::string* error) {
    // With exceptions switched off, broken text gives a discarded value, which the next line turns
    // into an ordinary failure.
    const nlohmann::json root = nlohmann::json::parse(Rewrite(stored), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return Fail(error, "not a JSON object");
    BoardLayout layout;
    // The top-level "p" is optional: without it the layout keeps its default position, and with it
    // the default is cleared first.
    if (auto p = root.find("p"); p != root.end()) {
        if (!p->is_array()) return Fail(error, "top-level p is not an array");
        layout.position.clear();
        for (const auto& v : *p) {
            if (!v.is_number_integer()) return Fail(error, "top-level p holds a non-integer");
            layout.position.push_back(v.get<int>());
        }
    }
    const auto l = root.find("l");
    if (l == root.end() || !l->is_array()) return Fail(error, "no board array l");
    for (const auto& boardJson : *l) {
        const size_t index = layout.boards.size();
        if (!boardJson.is_object())
            return Fail(error, "board " + std::to_string(index) + " is not an object");
        Board board;
        const auto p = boardJson.find("p");
        if (p == boardJson.end() || !ReadTriple(*p, board.origin))
            return Fail(error,
                        "board " + std::to_string(index) + " has no origin of three integers");
        const auto t = boardJson.find("t");
        if (t == boardJson.end() || !t->is_array())
            return Fail(error, "board " + std::to_string(index) + " has no tile array");
        for (const auto& posJson : *t) {
            std::array<int, 3> offset{};
            // A tile that isn't an object is given end(), so it takes the same error path as an
            // object without "p".
            const auto pp = posJson.is_object() ? posJson.find("p") : posJson.end();
            if (pp == posJson.end() || !ReadTriple(*pp, offset))
                return Fail(error, "board " + std::to_string(index) + " tile " +
                                       std::to_string(board.tiles.size()) + " is malformed");
            board.tiles.push_back(offset);
        }
        layout.boards.push_back(std::move(board));
    }
    return layout;
}

std::string BoardLayout::Write() const {
    std::string out = "{\"p\":[";
    for (size_t i = 0; i < position.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(position[i]);
    }
    out += "],\"l\":[";
    for (size_t b = 0; b < boards.size(); ++b) {
        if (b) out += ',';
        out += "{\"p\":";
        AppendTriple(out, boards[b].origin);
        out += ",\"t\":[";
        for (size_t i = 0; i < boards[b].tiles.size(); ++i) {
            if (i) out += ',';
            AppendTriple(out, boards[b].tiles[i]);
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

}  // namespace tessera
