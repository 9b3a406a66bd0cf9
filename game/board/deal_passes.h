// The solvable deal's greedy passes over plain values: tiles given by their cell and layer, in the
// order the deal goes through them. The game's deal (deal_builder.cpp) runs them on its chips, and
// the data builder runs them on the levels it makes, so both take the same pairs.
//
// The passes play the board backwards: they take two tiles free on the board as it would look at
// that moment (the free rule, every tile still on it counted as drawn after the one it frees, as
// it will be once the deal's order is the board's: TILE_RELATIONS), have the dealer give the two
// one face, and take them off. Special tiles come first: each is freed by taking off the free tile
// nearest to it (with the first free tile that takes a face with it) until it is free, then paired;
// the pairs taken in the passes that ended with a special pair make the deal's move count. The rest
// is paired in list order. Nothing here draws at random: the dealer's faces are its own.
//
// The order of every step is the order the move count and the shipped levels were made with; do
// not reorder. Where the original passes could only repeat themselves (nothing changes between
// them), they stop early with the same result.
#pragma once

#include "game/board/free_rule.h"
#include "game/board/tile_relations.h"

#include <cstddef>
#include <string>
#include <vector>

class DEAL_PASSES {
 public:
  // The deal's limits: passes of the special phase, attempts to free one special tile, passes of
  // the rest phase.
  static constexpr int kSpecialPasses = 2500;
  static constexpr int kFreeAttempts = 2501;
  static constexpr int kRestPasses = 2501;

  // Which tiles the passes free before the rest: the special tiles, every special candidate (only
  // the special tiles count for the move count), or none.
  enum ORDER { kSpecialFirst, kEveryCandidateFirst, kPlain };

  // What the passes ask of whoever deals.
  class DEALER {
   public:
    virtual ~DEALER() = default;
    // Gives the two tiles (by their index) one face: 0, or -1 when they cannot take one (nothing
    // dealt then).
    virtual int TakeOneFace(int first, int second) = 0;
    // One line of the deal's log.
    virtual void Log(const std::string& line) = 0;
  };

  // What a deal came to.
  struct DEALT {
    bool counted = false;  // the move count was worked out (and logged)
    int moveCount = 0;     // the pairs up to the last special pair
    bool degraded = false;  // a special tile paired while covered or beyond the move count, or tiles left
    int unpaired = 0;       // tiles not paired legally: forced into pairs while blocked, or left over
    std::string cause;      // the first sign of degradation, as the log says it
  };

  // The tiles of a board (their relations made of them, in the same order) and those of them to
  // pair, by their index, in the order the passes go through them; the others are off the board.
  // The relations and the dealer must outlive the passes.
  DEAL_PASSES(const TILE_RELATIONS& relations, const std::vector<FREE_RULE::PLACED>& tiles, std::vector<int> order,
              DEALER& dealer);

  // The special phase in that order, then the rest phase. special and candidates flag tiles by their
  // index (empty: none). The move count of the special-first order is the sum of its passes' pairs,
  // worked out when countSpecialFirst says so; a fixed order's is the number of its last special
  // pair. A special tile taken off beyond the move count degrades the deal.
  DEALT Deal(ORDER order, const std::vector<bool>& special, const std::vector<bool>& candidates,
             bool countSpecialFirst);

  // The tiles in the order taken off, two by two, and those left.
  const std::vector<int>& GetTaken() const { return m_taken; }
  const std::vector<int>& GetRemaining() const { return m_remaining; }
  // The tile's free flag as the passes last worked it out (false for a tile never to pair).
  bool isFree(std::size_t t) const { return m_free[t] != 0; }

  // The order the passes take a board's tiles in, unless a re-deal draws one: the list given
  // (indices into tiles) with its top layers first, each layer in the list's order.
  static void TopLayersFirst(std::vector<int>& order, const std::vector<FREE_RULE::PLACED>& tiles);

  // The 1-based number of the last pair holding a special tile (0: none), given whether each tile
  // taken off, in order, was special.
  static std::size_t LastSpecialPair(const std::vector<bool>& takenSpecial);
  // The deal's log line of its move count.
  static std::string MoveCountLine(int moves);

  // How many of a level's special candidates a deal makes special: the level's count (specsTotal)
  // when it gives one above 0, else every candidate; none without candidates; -1 when it asks for
  // more than there are, which no deal can give (TooManySpecials says so). The game's deal, the
  // level check and the data builder all choose by it.
  static int SpecialTilesWanted(int specsTotal, int candidates);
  static std::string TooManySpecials(int specsTotal, int candidates);

 private:
  // Each pass that ends with its special pair appends its pairs.
  std::vector<int> SpecialPhase(const std::vector<bool>& first);
  void RestPhase();
  // The first free tile of the list other than t that takes a face with it, or -1 (noFree: there
  // was no other free tile at all).
  int PairPartner(int t, const char* failureLog, bool& noFree);
  void Take(int first, int second);
  // The free flags of the tiles left.
  void Refresh();
  void Degrade(const std::string& cause);
  float Distance(int a, int b) const;

  const TILE_RELATIONS& m_relations;
  std::vector<FREE_RULE::PLACED> m_tiles;
  DEALER& m_dealer;
  std::vector<int> m_remaining;
  std::vector<int> m_taken;
  std::vector<char> m_on;    // by tile: still on the board
  std::vector<char> m_free;  // by tile
  DEALT m_dealt;
};
