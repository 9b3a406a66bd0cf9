// The deal's passes on plain values, phase by phase: the special phase frees a covered special tile
// by taking off the free tile nearest to it, goes on to the next pass after one that took pairs but
// could not pair its special tile, and counts only the passes that ended with a special pair; the
// rest phase pairs in list order and leaves the odd tile of an odd board without degrading.
#include "game/board/deal_passes.h"
#include "tests/game/board/board_test_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

// Gives every pair a face but those holding a tile that refuses every face; keeps the log.
class DEALER final : public DEAL_PASSES::DEALER {
 public:
  explicit DEALER(std::vector<int> refusing) : m_refusing(std::move(refusing)) {}
  int TakeOneFace(int first, int second) override {
    const auto refuses = [this](int t) { return std::count(m_refusing.begin(), m_refusing.end(), t) != 0; };
    return refuses(first) || refuses(second) ? -1 : 0;
  }
  void Log(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;

 private:
  std::vector<int> m_refusing;
};

struct ROW {
  const char* name;
  std::vector<board_test::CELL> cells;  // special: a special tile
  std::vector<int> refusing;
  DEAL_PASSES::ORDER order;
  std::vector<int> taken;
  int moveCount;
  int unpaired;
  std::string cause;  // empty: not degraded
};

TEST(DealPasses, EachPhaseTakesItsPairsAndCountsItsMoves) {
  board_test::UseShippedMetrics();
  const TILE_GEOMETRY geometry(tileMetrics);
  const ROW rows[] = {
      // The middle special tile of a row of four: the free tile nearest to it goes with the other
      // free one, then the special pair; both pairs count.
      {"row", {{0, 0, 0}, {2, 0, 0, true}, {4, 0, 0}, {6, 0, 0}}, {}, DEAL_PASSES::kSpecialFirst, {3, 0, 2, 1}, 2, 0,
       ""},
      // Tile 0, special, under tile 1, and neither takes a face; tile 3, special, under tile 2, and
      // tile 4 refuses too. The first pass takes 2 with 5, which frees 3, but cannot pair 0: the
      // next pass pairs 3 with 6 and counts that pass alone; 1, 0 and 4 stay.
      {"stuck special",
       {{0, 0, 0, true}, {0, 0, 1}, {6, 0, 1}, {7, 1, 0, true}, {0, 5, 0}, {20, 0, 0}, {24, 0, 0}},
       {0, 1, 4},
       DEAL_PASSES::kSpecialFirst,
       {5, 2, 6, 3},
       1,
       3,
       "3 tiles left without a legal pair"},
      // No special phase: the rest in list order, the odd tile left over; the move count runs to
      // the last special pair.
      {"plain", {{0, 0, 0}, {2, 0, 0}, {4, 0, 0, true}}, {}, DEAL_PASSES::kPlain, {0, 2}, 1, 1, ""},
  };
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<FREE_RULE::PLACED> tiles;
    std::vector<bool> special;
    for (const board_test::CELL& cell : row.cells) {
      tiles.push_back(FREE_RULE::PLACED{geometry.PlaceOf(cell.gx, cell.gy), cell.layer});
      special.push_back(cell.special);
    }
    const TILE_RELATIONS relations(FREE_RULE(tileMetrics), tiles);
    std::vector<int> order(tiles.size());
    std::iota(order.begin(), order.end(), 0);
    DEAL_PASSES::TopLayersFirst(order, tiles);
    DEALER dealer(row.refusing);
    DEAL_PASSES passes(relations, tiles, order, dealer);
    const DEAL_PASSES::DEALT dealt = passes.Deal(row.order, special, special, true);
    EXPECT_EQ(passes.GetTaken(), row.taken);
    EXPECT_TRUE(dealt.counted);
    EXPECT_EQ(dealt.moveCount, row.moveCount);
    EXPECT_NE(std::find(dealer.lines.begin(), dealer.lines.end(), DEAL_PASSES::MoveCountLine(row.moveCount)),
              dealer.lines.end());
    EXPECT_EQ(dealt.unpaired, row.unpaired);
    EXPECT_EQ(dealt.degraded, !row.cause.empty());
    EXPECT_EQ(dealt.cause, row.cause);
  }
}

}  // namespace
