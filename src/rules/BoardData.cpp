/*
 * Turns stored layout text into boards and tiles, and back again. Parse first widens the bare
 * [x,y,z] tile lists into objects through Rewrite, then reads the result as JSON and checks it
 * piece by piece, so a caller gets a whole layout or a reason, not a partial one. Write emits the
 * bare form that Rewrite expects. Parse limits the number of tiles but accepts an empty layout or
 * a count such as 4; Unplayable is the separate test for those.
 */
#include "rules/BoardData.h"

#include <nlohmann/json.hpp>

namespace tessera {
namespace {

// The search runs over the old text while the result grows in `out`, so inserted text is not
// scanned again in the same call. `from` must not be empty, or `start` would not move on.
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

// Reads the first three entries of `value`; on failure says why, after `what`.
bool ReadTriple(const nlohmann::json& value, std::array<int, 3>& out, const std::string& what,
                std::string* error) {
    if (!value.is_array() || value.size() < 3) {
        if (error) *error = what + " has fewer than three numbers";
        return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number_integer()) {
            if (error) *error = what + " holds a number that is not an integer";
            return false;
        }
        // Each entry is stored as soon as it is read, so a failure at a later one leaves `out`
        // partly filled; Parse then drops the whole layout.
        out[i] = value[i].get<int>();
    }
    return true;
}

std::optional<BoardData> Fail(std::string* error, std::string why) {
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

// Hundredths to units: a raw 150 becomes 1.5.
engine::Vec3 ToWorld(const std::array<int, 3>& raw) {
    return {raw[0] * 0.01f, raw[1] * 0.01f, raw[2] * 0.01f};
}

}  // namespace

engine::Vec3 BoardData::Pos::GetPosition() const {
    return ToWorld(p);
}

engine::Vec3 BoardData::BoardConfig::GetPosition() const {
    return ToWorld(p);
}

int BoardData::TileCount() const {
    int count = 0;
    for (const BoardConfig& board : l) count += board.Count();
    return count;
}

std::string BoardData::Unplayable() const {
    const int count = TileCount();
    // Zero needs its own test, because 0 % 3 is 0 and would pass the last one.
    if (count == 0) return "it has no tiles";
    if (count > kMaxTiles)
        return "its " + std::to_string(count) + " tiles are more than the " +
               std::to_string(kMaxTiles) + " a board may hold";
    if (count % 3 != 0) return "its " + std::to_string(count) + " tiles are not a multiple of 3";
    return {};
}

// For example, [[1,2,3],[4,5,6]] becomes [{"p": [1,2,3]},{"p":[4,5,6]}]. The match is literal, so
// a space between two brackets keeps them from being rewritten.
std::string BoardData::Rewrite(std::string_view stored) {
    std::string text(stored);
    ReplaceAll(text, "[[", "[{\"p\": [");
    ReplaceAll(text, "],[", "]},{\"p\":[");
    ReplaceAll(text, "]]", "]}]");
    return text;
}

std::optional<BoardData> BoardData::Parse(std::string_view stored, std::string* error) {
    if (stored.size() > kMaxTextBytes)
        return Fail(error, "its " + std::to_string(stored.size()) + " bytes are more than the " +
                               std::to_string(kMaxTextBytes) + " a layout may hold");
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // line tests.
    const nlohmann::json root = nlohmann::json::parse(Rewrite(stored), nullptr, false);
    if (root.is_discarded()) return Fail(error, "it does not parse");
    if (!root.is_object()) return Fail(error, "it is not a layout object");
    BoardData layout;
    if (auto p = root.find("p"); p != root.end()) {
        if (!p->is_array()) return Fail(error, "its p is not an array");
        // Drops the default 0,0,0, which stays only when the text has no p; without this the
        // numbers read would follow it.
        layout.p.clear();
        for (const auto& v : *p) {
            if (!v.is_number_integer()) return Fail(error, "its p holds a non-integer");
            layout.p.push_back(v.get<int>());
        }
    }
    const auto l = root.find("l");
    if (l == root.end() || !l->is_array()) return Fail(error, "it has no board array l");
    size_t tiles = 0;
    for (const auto& boardJson : *l) {
        const std::string board = "board " + std::to_string(layout.l.size());
        if (!boardJson.is_object()) return Fail(error, board + " is not an object");
        BoardConfig read;
        const auto p = boardJson.find("p");
        if (p == boardJson.end()) return Fail(error, board + " has no origin p");
        // ReadTriple has already written the reason, so Fail is not called here.
        if (!ReadTriple(*p, read.p, board, error)) return std::nullopt;
        const auto t = boardJson.find("t");
        if (t == boardJson.end() || !t->is_array())
            return Fail(error, board + " has no tile array");
        // A running total over the boards, tested before this board's memory is reserved: 2000 and
        // then 1000 tiles pass, 2000 and then 1001 fail.
        tiles += t->size();
        if (tiles > static_cast<size_t>(kMaxTiles))
            return Fail(error, "it holds more than the " + std::to_string(kMaxTiles) +
                                   " tiles a board may hold");
        read.t.reserve(t->size());
        for (const auto& posJson : *t) {
            const std::string tile = "tile " + std::to_string(read.t.size()) + " of " + board;
            Pos pos;
            // A tile that is not an object takes the same failure path as one without p.
            const auto pp = posJson.is_object() ? posJson.find("p") : posJson.end();
            if (pp == posJson.end()) return Fail(error, tile + " is not a position");
            if (!ReadTriple(*pp, pos.p, tile, error)) return std::nullopt;
            read.t.push_back(pos);
        }
        layout.l.push_back(std::move(read));
    }
    return layout;
}

std::string BoardData::Write() const {
    std::string out = "{\"p\":[";
    for (size_t i = 0; i < p.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(p[i]);
    }
    out += "],\"l\":[";
    for (size_t b = 0; b < l.size(); ++b) {
        if (b) out += ',';
        out += "{\"p\":";
        AppendTriple(out, l[b].p);
        // The tile triples sit directly inside this array, which yields the bracket pairs Rewrite
        // looks for. A board without tiles gives [], which none of the replacements match.
        out += ",\"t\":[";
        for (size_t i = 0; i < l[b].t.size(); ++i) {
            if (i) out += ',';
            AppendTriple(out, l[b].t[i].p);
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

}  // namespace tessera
