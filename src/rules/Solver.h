#pragma once
// Whether a position can still be won without boosters, by exact search: picks of free tiles
// only, the tray cleared at once after each pick (as once every flight has landed). The tray's
// contents follow from which tiles have left the board, so a state is its set of board tiles:
// equal states are searched once (a transposition table of the states found lost, keyed by a
// Zobrist hash). Pruning keeps every verdict exact: equivalent free tiles (same picture, the
// same board tiles under them) are tried once, and a pick completing a triple is taken alone
// only when no other tile of its picture could be needed for what it uncovers (see Solver.cpp:
// completing a triple at once is not always safe). The search is resumable: Run spends a budget
// of nodes and can be called again, so the game spreads it over frames; the outcome depends on
// the nodes spent only, never on how they were sliced or on the clock.
#include <cstdint>
#include <vector>

#include "rules/LevelModel.h"

namespace tessera {

class Solver {
  public:
    // A position: the board tiles with their pictures and which board tiles each lies over,
    // and the tray's pictures. Tiles are named by their index in the level's rules.
    struct Position {
        struct BoardTile {
            int tile = -1;
            int id = 0;
            std::vector<int> covers;  // board tiles (by `tile`) this one lies over
        };
        std::vector<BoardTile> board;
        std::vector<int> tray;  // pictures in the tray, any order
        int capacity = 7;
        bool lost = false;  // the level has ended in a loss already

        // The position of `level` as it stands: board tiles with the cover relation of their
        // current places (after any refresh), the tray as it will be once its triples clear.
        static Position Of(const LevelModel& level);
    };

    enum class Verdict {
        Searching,  // the budget spent so far did not decide it; Run again
        Won,        // Line() wins
        Lost,       // no sequence of picks wins
    };

    // `tableBits`: the transposition table holds 2^tableBits states (8 bytes each).
    explicit Solver(const Position& position, int tableBits = 16);

    // Searches for at most `nodes` more picks; returns the verdict so far.
    Verdict Run(int64_t nodes);
    Verdict Result() const { return verdict_; }
    // The winning picks in order (tile indices of the rules), once Won.
    const std::vector<int>& Line() const { return line_; }
    // Picks tried so far.
    int64_t Nodes() const { return nodes_; }

  private:
    struct Frame {
        int movesBegin = 0;
        int movesEnd = 0;
        int next = 0;
        int entered = -1;  // the pick that led here (solver index), -1 at the root
    };

    void Pick(int t);
    void Unpick(int t);
    // Fills this state's picks into moves_ (best first); an empty range means lost.
    void Expand(Frame& frame);
    bool SafeTriple(int t) const;
    bool Won() const { return boardLeft_ == 0 && trayTotal_ == 0; }
    bool Dead(uint64_t key) const;
    void Bury(uint64_t key);
    void Finish(Verdict verdict);

    // The position, renumbered 0 .. n - 1.
    std::vector<int> tile_;  // rules index of each
    std::vector<int> id_;
    std::vector<int> coverStart_, coverList_;  // t lies over coverList_[coverStart_[t] ..]
    std::vector<int> sameStart_, sameList_;    // board tiles by picture
    std::vector<uint64_t> zobrist_;
    int capacity_ = 7;

    // The state being searched.
    std::vector<int> coveredBy_;  // board tiles lying over each tile
    std::vector<uint8_t> onBoard_;
    std::vector<uint64_t> free_;  // bit set of free board tiles
    std::vector<int> trayCount_;  // per picture, 0 .. 2
    int trayTotal_ = 0;
    int boardLeft_ = 0;
    uint64_t hash_ = 0;

    std::vector<Frame> stack_;
    std::vector<int> moves_;
    std::vector<uint64_t> table_;
    uint64_t tableMask_ = 0;
    struct Move {
        int tile;
        int score;
    };
    std::vector<int> scratchScore_, scratchFree_;
    std::vector<Move> scratchMoves_;
    std::vector<uint8_t> leafSeen_;

    Verdict verdict_ = Verdict::Searching;
    std::vector<int> line_;
    int64_t nodes_ = 0;
};

}  // namespace tessera
