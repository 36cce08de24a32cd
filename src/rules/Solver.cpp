/*
 * Searches depth first for an order of picks that clears the board without filling the tray. The
 * constructor turns a position into dense indexes and flat arrays, and Expand lists the moves
 * worth trying from the current state. Run applies them with Pick and takes them back with Unpick,
 * all on one shared state, so the two must pair up in reverse order. States with no way to win are
 * remembered by hash, and the stack survives between calls, so a search can pause and go on.
 */
#include "rules/Solver.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "engine/core/Random.h"

namespace tessera {

namespace {
constexpr uint64_t kZobristSeed = 0x7e55e7a5017e7ull;
}

Solver::Position Solver::Position::Of(const LevelModel& level) {
    Position position;
    const BoardModel& board = level.Board();
    position.capacity = level.Tray().Capacity();
    for (const TrayModel::Slot& slot : level.Tray().Tiles()) position.tray.push_back(slot.id);
    if (level.Result() == LevelResult::Won) return position;
    for (int tile : board.BoardList()) {
        BoardTile entry{tile, board.Tile(tile).id, {}};
        for (int under : board.Covers(tile))
            if (board.Tile(under).place == TilePlace::Board) entry.covers.push_back(under);
        position.board.push_back(std::move(entry));
    }
    position.lost = level.Result() == LevelResult::Lost;
    return position;
}

Solver::Solver(const Position& position, int tableBits) : capacity_(position.capacity) {
    const int n = static_cast<int>(position.board.size());
    std::unordered_map<int, int> index;
    std::unordered_map<int, int> picture;
    auto pictureOf = [&](int id) {
        // Pictures are numbered in order of first sight, so ids 7, 3, 7 become 0, 1, 0 and can
        // index arrays. The size is read before the insertion.
        const auto [at, added] = picture.try_emplace(id, static_cast<int>(picture.size()));
        return at->second;
    };
    for (int i = 0; i < n; ++i) {
        index[position.board[static_cast<size_t>(i)].tile] = i;
        tile_.push_back(position.board[static_cast<size_t>(i)].tile);
        id_.push_back(pictureOf(position.board[static_cast<size_t>(i)].id));
    }
    std::vector<int> trayIds;
    for (int id : position.tray) trayIds.push_back(pictureOf(id));
    const int pictures = static_cast<int>(picture.size());

    // Tile i lies over the entries of coverList_ from coverStart_[i] up to, but not including,
    // coverStart_[i + 1]. coveredBy_ counts the opposite direction: how many tiles still lie over
    // one.
    coverStart_.assign(static_cast<size_t>(n) + 1, 0);
    coveredBy_.assign(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        for (int under : position.board[static_cast<size_t>(i)].covers) {
            const auto at = index.find(under);
            // Covers that point outside the position or back at the tile itself would block it for
            // good, so they are dropped.
            if (at == index.end() || at->second == i) continue;
            coverList_.push_back(at->second);
            ++coveredBy_[static_cast<size_t>(at->second)];
        }
        coverStart_[static_cast<size_t>(i) + 1] = static_cast<int>(coverList_.size());
    }
    // Groups the tiles by picture with a counting sort. Pictures 0, 1, 0 give starts 0, 2, 3 and
    // the list 0, 2, 1, so picture 0 owns the first two entries.
    sameStart_.assign(static_cast<size_t>(pictures) + 1, 0);
    for (int id : id_) ++sameStart_[static_cast<size_t>(id) + 1];
    for (size_t p = 1; p < sameStart_.size(); ++p) sameStart_[p] += sameStart_[p - 1];
    sameList_.resize(static_cast<size_t>(n));
    std::vector<int> fill(sameStart_.begin(), sameStart_.end() - 1);
    for (int i = 0; i < n; ++i)
        sameList_[static_cast<size_t>(fill[static_cast<size_t>(id_[i])]++)] = i;

    // The hash covers the board tiles alone. That is enough within one search: the tray's counts
    // follow from the starting tray and the tiles that have left the board, whatever the order of
    // the picks.
    engine::Random random(kZobristSeed);
    zobrist_.resize(static_cast<size_t>(n));
    for (uint64_t& z : zobrist_) z = random.Next();
    onBoard_.assign(static_cast<size_t>(n), 1);
    free_.assign((static_cast<size_t>(n) + 63) / 64, 0);
    for (int i = 0; i < n; ++i) {
        hash_ ^= zobrist_[static_cast<size_t>(i)];
        if (coveredBy_[static_cast<size_t>(i)] == 0)
            free_[static_cast<size_t>(i) / 64] |= uint64_t{1} << (i % 64);
    }
    boardLeft_ = n;
    trayCount_.assign(static_cast<size_t>(pictures), 0);
    for (int id : trayIds) ++trayCount_[static_cast<size_t>(id)];
    for (int& count : trayCount_) {
        count %= 3;  // a triple still in the tray is about to clear
        trayTotal_ += count;
    }
    // The size is a power of two so that the mask can stand in for a modulo.
    table_.assign(size_t{1} << tableBits, 0);
    tableMask_ = (uint64_t{1} << tableBits) - 1;

    if (Won()) {
        verdict_ = Verdict::Won;
        return;
    }
    // A tray that would be full once its triples clear has lost already.
    if (position.lost || trayTotal_ >= capacity_) {
        verdict_ = Verdict::Lost;
        return;
    }
    Frame root;
    Expand(root);
    if (root.movesBegin == root.movesEnd)
        verdict_ = Verdict::Lost;
    else
        stack_.push_back(root);
}

// Expects a free tile that is still on the board. Clears the triple in the same step, so a tray
// count stays between 0 and 2.
void Solver::Pick(int t) {
    const size_t at = static_cast<size_t>(t);
    onBoard_[at] = 0;
    free_[at / 64] &= ~(uint64_t{1} << (t % 64));
    --boardLeft_;
    hash_ ^= zobrist_[at];
    for (int k = coverStart_[at]; k < coverStart_[at + 1]; ++k) {
        const int x = coverList_[static_cast<size_t>(k)];
        if (--coveredBy_[static_cast<size_t>(x)] == 0 && onBoard_[static_cast<size_t>(x)])
            free_[static_cast<size_t>(x) / 64] |= uint64_t{1} << (x % 64);
    }
    int& count = trayCount_[static_cast<size_t>(id_[at])];
    // The third tile never adds to the total; its two partners leave, so a total of 5 becomes 3.
    if (count == 2) {
        count = 0;
        trayTotal_ -= 2;
    } else {
        ++count;
        ++trayTotal_;
    }
}

// Undoes the latest Pick exactly and must be called for that same tile, or the counts and free
// bits no longer match the board.
void Solver::Unpick(int t) {
    const size_t at = static_cast<size_t>(t);
    int& count = trayCount_[static_cast<size_t>(id_[at])];
    // A count of 0 can only mean that the pick completed a triple, as any other pick leaves at
    // least 1. The two partners come back.
    if (count == 0) {
        count = 2;
        trayTotal_ += 2;
    } else {
        --count;
        --trayTotal_;
    }
    for (int k = coverStart_[at]; k < coverStart_[at + 1]; ++k) {
        const int x = coverList_[static_cast<size_t>(k)];
        // The old count was 0, so x was free until now and t covers it again.
        if (coveredBy_[static_cast<size_t>(x)]++ == 0)
            free_[static_cast<size_t>(x) / 64] &= ~(uint64_t{1} << (x % 64));
    }
    hash_ ^= zobrist_[at];
    ++boardLeft_;
    onBoard_[at] = 1;
    free_[at / 64] |= uint64_t{1} << (t % 64);
}

// Completing a triple at once is not always safe: another tile u of the same picture may lie
// over tiles the winning line needs early, and clearing with t now leaves u's picture one short
// of a triple later, which can fill the tray. Exchanging the two is harmless exactly when u lies
// over nothing on the board that t does not also lie over: until t would have been picked, the
// tiles under u stay blocked by t anyway. So t is taken alone only when that holds for every
// other tile of its picture.
bool Solver::SafeTriple(int t) const {
    const size_t tAt = static_cast<size_t>(t);
    const int p = id_[tAt];
    for (int s = sameStart_[static_cast<size_t>(p)]; s < sameStart_[static_cast<size_t>(p) + 1];
         ++s) {
        const int u = sameList_[static_cast<size_t>(s)];
        if (u == t || !onBoard_[static_cast<size_t>(u)]) continue;
        // If t lies over tiles 4 and 5, a twin over 5 alone passes, while a twin over 6 makes the
        // answer false.
        for (int k = coverStart_[static_cast<size_t>(u)];
             k < coverStart_[static_cast<size_t>(u) + 1]; ++k) {
            const int x = coverList_[static_cast<size_t>(k)];
            if (!onBoard_[static_cast<size_t>(x)]) continue;
            const auto begin = coverList_.begin() + coverStart_[tAt];
            const auto end = coverList_.begin() + coverStart_[tAt + 1];
            if (std::find(begin, end, x) == end) return false;
        }
    }
    return true;
}

// Appends the moves of the current state to the end of moves_, best first, and sets the frame's
// range to them. An empty range means a dead end.
void Solver::Expand(Frame& frame) {
    frame.movesBegin = frame.movesEnd = frame.next = static_cast<int>(moves_.size());
    scratchFree_.clear();
    // Each pass drops the lowest set bit, so tiles come out in rising order; bit 3 of word 1 is
    // tile 67.
    for (size_t w = 0; w < free_.size(); ++w)
        for (uint64_t bits = free_[w]; bits; bits &= bits - 1)
            scratchFree_.push_back(static_cast<int>(w * 64) + std::countr_zero(bits));

    // Free copies of each picture, to prefer pictures whose partners are at hand.
    scratchScore_.assign(trayCount_.size(), 0);
    for (int t : scratchFree_) ++scratchScore_[static_cast<size_t>(id_[static_cast<size_t>(t)])];

    // With a capacity of 7 and 6 tiles in the tray, 6 + 1 is not below 7, so only picks that
    // complete a triple remain.
    const bool roomForMore = trayTotal_ + 1 < capacity_;
    std::vector<Move>& moves = scratchMoves_;
    moves.clear();
    leafSeen_.assign(trayCount_.size(), 0);
    for (int t : scratchFree_) {
        const size_t at = static_cast<size_t>(t);
        const int p = id_[at];
        const int count = trayCount_[static_cast<size_t>(p)];
        // A safe triple becomes the only move of this state. The candidates gathered so far are
        // still in the scratch list, so returning here discards them.
        if (count == 2 && SafeTriple(t)) {
            moves_.push_back(t);
            frame.movesEnd = static_cast<int>(moves_.size());
            return;
        }
        if (count < 2 && !roomForMore) continue;  // it would fill the tray without a triple
        int over = 0, frees = 0;
        for (int k = coverStart_[at]; k < coverStart_[at + 1]; ++k) {
            const size_t x = static_cast<size_t>(coverList_[static_cast<size_t>(k)]);
            if (!onBoard_[x]) continue;
            ++over;
            // Counts the tiles for which t is the last cover, which this pick would set free.
            frees += coveredBy_[x] == 1;
        }
        // Free tiles of one picture that lie over nothing lead to the same states.
        if (over == 0) {
            if (leafSeen_[static_cast<size_t>(p)]) continue;
            leafSeen_[static_cast<size_t>(p)] = 1;
        }
        const int partners = std::min(scratchScore_[static_cast<size_t>(p)] - 1, 2);
        // One copy in the tray, three free copies, and two tiles below of which one comes free:
        // 1000 + 300 + 40 + 8 = 1348.
        const int score = count * 1000 + partners * 150 + frees * 40 + over * 4;
        moves.push_back({t, score});
    }
    // The stable sort keeps equal scores in tile order, so the search order is repeatable.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move& a, const Move& b) { return a.score > b.score; });
    for (const Move& m : moves) moves_.push_back(m.tile);
    frame.movesEnd = static_cast<int>(moves_.size());
}

bool Solver::Dead(uint64_t key) const {
    key |= 1;  // 0 marks an empty slot
    for (uint64_t probe = 0; probe < 4; ++probe) {
        const uint64_t slot = table_[(key + probe) & tableMask_];
        if (slot == key) return true;
        // Bury takes the first empty slot and no slot is emptied during the search, so the key
        // cannot lie beyond one.
        if (slot == 0) return false;
    }
    return false;
}

void Solver::Bury(uint64_t key) {
    key |= 1;
    for (uint64_t probe = 0; probe < 4; ++probe) {
        uint64_t& slot = table_[(key + probe) & tableMask_];
        if (slot == 0 || slot == key) {
            slot = key;
            return;
        }
    }
    // A full neighbourhood forgets its first entry: that state may be searched again.
    table_[key & tableMask_] = key;
}

void Solver::Finish(Verdict verdict) {
    verdict_ = verdict;
    stack_.clear();
    moves_.clear();
    // Swapping with an empty vector gives the memory back, which clear would not. Dead and Bury
    // need the table, so neither may run after this.
    std::vector<uint64_t>().swap(table_);
}

// Tries at most `nodes` picks and returns Searching when they run out; the next call resumes at
// the same place. Going back up the stack costs nothing from that allowance.
Solver::Verdict Solver::Run(int64_t nodes) {
    if (verdict_ != Verdict::Searching) return verdict_;
    for (int64_t spent = 0; !stack_.empty();) {
        // Fetched anew on each pass, since the push at the end of the loop may move the frames.
        Frame& frame = stack_.back();
        if (frame.next == frame.movesEnd) {
            // All moves from here have failed. The state is buried before Unpick, while hash_
            // still describes it.
            Bury(hash_);
            moves_.resize(static_cast<size_t>(frame.movesBegin));
            const int entered = frame.entered;
            stack_.pop_back();
            if (entered >= 0) Unpick(entered);
            continue;
        }
        if (spent >= nodes) return verdict_;
        const int t = moves_[static_cast<size_t>(frame.next++)];
        Pick(t);
        ++nodes_;
        ++spent;
        if (Won()) {
            // The first frame is the starting position and has no pick of its own. The later
            // frames give the picks in order, translated back to the caller's tile numbers, and t
            // ends the line.
            for (size_t f = 1; f < stack_.size(); ++f)
                line_.push_back(tile_[static_cast<size_t>(stack_[f].entered)]);
            line_.push_back(tile_[static_cast<size_t>(t)]);
            Finish(Verdict::Won);
            return verdict_;
        }
        // Reached before by another order of picks and found hopeless. The frame stays on the
        // stack and goes on with its next move.
        if (Dead(hash_)) {
            Unpick(t);
            continue;
        }
        Frame next;
        next.entered = t;
        Expand(next);
        if (next.movesBegin == next.movesEnd) {
            Bury(hash_);
            Unpick(t);
            continue;
        }
        stack_.push_back(next);
    }
    // The stack is empty, so each move that Expand offered has been tried or ruled out.
    Finish(Verdict::Lost);
    return verdict_;
}

}  // namespace tessera
