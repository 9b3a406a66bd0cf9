// The solvable deal, checked by playing its own solution back. For many seeds and generated boards
// (rows, pyramids, towers, bridges, half-offset rows, lone stacks) with random special candidates,
// special counts, suits and fixed faces, the deal's pair order is replayed on a fresh board with
// the real free rule: every pair must be free and matching when taken, every tile taken once,
// every special tile cleared within the deal's move count, exactly when the deal says it did not
// degrade. The level check's verdict (the fixed-order deal) is the same whatever the draws, and a
// board it accepts is dealt to the end for every seed; a lone stack is never accepted. On small
// random heaps the check accepts exactly what an exhaustive search clears.
#include "engine/platform/qc_random.h"
#include "game/board/mahjong_board.h"
#include "game/board/mahjong_chip.h"
#include "game/board/playable_level.h"
#include "game/board/tile_faces.h"
#include "tests/game/board/board_test_kit.h"
#include "tests/kit/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

using board_test::CELL;

namespace {

using CELLS = std::vector<CELL>;
using RNG = std::mt19937;

int Pick(RNG& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// Rows of whole tiles side by side on layer 0, a second floor over part of them.
CELLS Rows(RNG& rng) {
  CELLS cells;
  const int rows = Pick(rng, 1, 4);
  const int columns = Pick(rng, 2, 10);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) cells.push_back({2 * c, 2 * r, 0});
  const int upper = Pick(rng, 0, columns - 1);
  for (int c = 0; c < upper; ++c) cells.push_back({2 * c + 2, 0, 1});
  return cells;
}

// Each layer half a tile in from the one below in x and y, so every upper tile covers four.
CELLS Pyramid(RNG& rng) {
  CELLS cells;
  const int rows = Pick(rng, 2, 5);
  const int columns = Pick(rng, 2, 8);
  for (int layer = 0; layer < std::min(rows, columns); ++layer)
    for (int r = 0; r < rows - layer; ++r)
      for (int c = 0; c < columns - layer; ++c) cells.push_back({2 * c + layer, 2 * r + layer, layer});
  return cells;
}

// A row with stacks standing straight on some of its tiles.
CELLS Towers(RNG& rng) {
  CELLS cells;
  const int columns = Pick(rng, 3, 9);
  for (int c = 0; c < columns; ++c) {
    cells.push_back({4 * c, 0, 0});
    const int height = Pick(rng, 0, 4);
    for (int layer = 1; layer <= height; ++layer) cells.push_back({4 * c, 0, layer});
  }
  return cells;
}

// Two pillars with a span on top, over a floor that runs under both.
CELLS Bridge(RNG& rng) {
  CELLS cells;
  const int span = Pick(rng, 2, 6);
  for (int c = 0; c <= span; ++c) cells.push_back({2 * c, 0, 0});
  cells.push_back({0, 0, 1});
  cells.push_back({2 * span, 0, 1});
  for (int c = 0; c <= span; ++c) cells.push_back({2 * c, 0, 2});
  const int deck = Pick(rng, 0, span - 1);
  for (int c = 0; c < deck; ++c) cells.push_back({2 * c + 1, 0, 3});
  return cells;
}

// Rows shifted by half a tile from one to the next, with a half-offset floor on top.
CELLS HalfOffsetRows(RNG& rng) {
  CELLS cells;
  const int rows = Pick(rng, 2, 5);
  const int columns = Pick(rng, 2, 7);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) cells.push_back({2 * c + (r % 2), 2 * r, 0});
  for (int c = 0; c + 1 < columns; ++c) cells.push_back({2 * c + 1, 1, 1});
  return cells;
}

// One stack of two to six tiles standing alone: no one can clear it.
CELLS LoneStack(RNG& rng) {
  CELLS cells;
  const int height = Pick(rng, 2, 6);
  for (int layer = 0; layer < height; ++layer) cells.push_back({6, 4, layer});
  return cells;
}

struct SHAPE {
  const char* name;
  CELLS (*make)(RNG&);
  bool impossible;
};
const SHAPE kShapes[] = {{"rows", Rows, false},     {"pyramid", Pyramid, false},
                         {"towers", Towers, false}, {"bridge", Bridge, false},
                         {"half-offset rows", HalfOffsetRows, false}, {"lone stack", LoneStack, true}};

// Random special candidates, a random special count (0 = every candidate), a random suit set and
// a few fixed faces (matching or not, flowers and seasons among them); on one board in eight, one
// fixed type that names no face (a hand-edited level's).
std::string Decorate(RNG& rng, CELLS& cells, int& wanted) {
  int candidates = 0;
  constexpr int kFixedFaces[] = {3, 4, 35, 39};
  constexpr int kNoFaces[] = {-1, -3, 42, 50};
  for (CELL& cell : cells) {
    cell.special = Pick(rng, 0, 3) == 0;
    cell.bonus = Pick(rng, 0, 7) == 0;
    if (Pick(rng, 0, 9) == 0) cell.fixedType = kFixedFaces[Pick(rng, 0, 3)];
    candidates += cell.special ? 1 : 0;
  }
  if (Pick(rng, 0, 7) == 0) {
    CELL& cell = cells[static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(cells.size()) - 1))];
    cell.fixedType = kNoFaces[Pick(rng, 0, 3)];
  }
  wanted = Pick(rng, 0, candidates);
  std::string suits;
  const int mask = Pick(rng, 0, 127);
  for (int s = 0; s < MAHJONG_FACES::kSuitCount; ++s)
    if (mask & (1 << s)) suits += std::string(MAHJONG_FACES::kSuits[s].name) + "=\"true\" ";
  return suits;
}

struct TALLY {
  int deals = 0;
  int degraded = 0;
  int dealtAgain = 0;  // deals that needed more than one run and ended clean
  int accepted = 0;    // boards the level check accepts
  int noFace = 0;      // boards with a fixed type that names no face
};

// One board, one seed: the deal and every property of it.
void CheckDeal(const SHAPE& shape, std::uint32_t seed, TALLY& tally) {
  RNG rng(seed);
  CELLS cells = shape.make(rng);
  int wanted = 0;
  const std::string suits = Decorate(rng, cells, wanted);
  const int candidates =
      static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const CELL& c) { return c.special; }));
  SCOPED_TRACE(std::string(shape.name) + " seed " + std::to_string(seed) + " suits " + suits);

  const std::string level = board_test::LevelText(cells, wanted, suits.c_str());
  // The level check's verdict: the tiles its fixed-order deal leaves unpaired, whatever the draws.
  int unpaired = -2;
  for (std::uint32_t draws : {seed, seed + 7777u, ~seed}) {
    MAHJONG_BOARD check;
    check.SetTileMetrics(tileMetrics);
    QOR::QC_RANDOM random(draws);
    check.SetRandom(&random);
    ASSERT_TRUE(board_test::Load(check, level));
    const int left = check.FixedOrderDeal();
    if (unpaired != -2) {
      ASSERT_EQ(left, unpaired) << "the verdict follows a draw";
    }
    unpaired = left;
    if (left == 0) {
      const board_test::REPLAY replay = board_test::Replay(check);
      ASSERT_TRUE(replay.complete && replay.illegalPairs == 0) << "a fixed-order deal it calls paired is not";
    }
  }
  if (shape.impossible) {
    EXPECT_NE(unpaired, 0) << "a lone stack accepted";
  }
  // No order pairs a tile whose fixed type names no face.
  const auto namesNoFace = [](const CELL& c) { return c.fixedType && !MAHJONG_FACES::isFace(*c.fixedType); };
  if (std::any_of(cells.begin(), cells.end(), namesNoFace)) {
    EXPECT_NE(unpaired, 0) << "a board with a fixed type that names no face accepted";
    ++tally.noFace;
  }
  const bool accepted = unpaired == 0;
  tally.accepted += accepted ? 1 : 0;

  MAHJONG_BOARD board;
  board.SetTileMetrics(tileMetrics);
  QOR::QC_RANDOM random(seed * 2654435761u);
  board.SetRandom(&random);
  ASSERT_TRUE(board_test::Load(board, level));
  ASSERT_EQ(board.GetChips().size(), cells.size());
  const bool anySuit = !suits.empty();
  board.AlternBuildPath(false);
  ++tally.deals;
  if (accepted) {
    EXPECT_FALSE(board.isDealDegraded()) << "a board the check accepts degraded";
    EXPECT_EQ(board.GetUnpairedTiles(), 0);
  }

  // Only fixed faces it could not pair stay on the board beside the deal's order.
  const board_test::REPLAY replay = board_test::Replay(board);
  const bool fixedLeft = std::any_of(board.GetChips().begin(), board.GetChips().end(), [&](const MAHJONG_CHIP* c) {
    return std::find(board.GetDealOrder().begin(), board.GetDealOrder().end(), c) == board.GetDealOrder().end();
  });
  EXPECT_TRUE(replay.complete || fixedLeft) << "the deal's order does not name every chip once";
  if (replay.complete) {
    EXPECT_EQ(replay.specialsLeft, 0);
  }
  if (board.isDealDegraded()) {
    ++tally.degraded;
    // Degraded means a pair was forced, a special tile was left out of the move count, or fixed
    // faces were left without a pair: the replay must find one of them.
    EXPECT_TRUE(replay.illegalPairs > 0 || replay.lastSpecialPair > board.m_dealMoveCount || fixedLeft)
        << "a deal reported as degraded replays cleanly";
    EXPECT_GT(board.GetUnpairedTiles(), 1);
    return;
  }
  EXPECT_LE(board.GetUnpairedTiles(), 1) << "only the odd tile may be left";
  if (board.GetDealRuns() > 1) ++tally.dealtAgain;
  EXPECT_EQ(replay.illegalPairs, 0) << replay.firstProblem;
  if (accepted) {
    EXPECT_TRUE(replay.complete && board.GetChips().size() == cells.size());
  }
  EXPECT_EQ(replay.lastSpecialPair, board.m_dealMoveCount) << "the move count is the pairs up to the last special";
  const int specials = static_cast<int>(std::count_if(board.GetChips().begin(), board.GetChips().end(),
                                                      [](const MAHJONG_CHIP* c) { return c->m_isSpecial; }));
  // The odd chip dropped may have been one of the specials.
  const int expected = wanted == 0 ? candidates : wanted;
  EXPECT_TRUE(specials == expected || (cells.size() % 2 == 1 && specials == expected - 1)) << specials;
  // Faces: every chip has one, of an enabled suit (all when none is) unless the level fixed it
  // for the pair, and the pairs of the order are two different faces of their group for flowers
  // and seasons.
  const MAHJONG_BOARD::CHIP_LIST& order = board.GetDealOrder();
  for (std::size_t k = 0; k + 1 < order.size(); k += 2) {
    const bool fixedPair = order[k]->m_fixed || order[k + 1]->m_fixed;
    for (const MAHJONG_CHIP* chip : {order[k], order[k + 1]}) {
      ASSERT_GE(chip->m_type, 0);
      ASSERT_LT(chip->m_type, MAHJONG_FACES::kFaceCount);
      if (anySuit && !fixedPair) {
        EXPECT_TRUE(board.isSuitEnabled(MAHJONG_FACES::SuitOfFace(chip->m_type))) << chip->m_type;
      }
    }
    if (MAHJONG_FACES::isFlower(order[k]->m_type) || MAHJONG_FACES::isSeason(order[k]->m_type)) {
      EXPECT_NE(order[k]->m_type, order[k + 1]->m_type);
    }
  }
}

TEST(DealProperty, EveryGeneratedBoardReplaysItsOwnSolution) {
  board_test::UseShippedMetrics();
  qor_test::LogCapture quiet;
  TALLY tally;
  for (const SHAPE& shape : kShapes) {
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
      CheckDeal(shape, seed, tally);
      quiet.clear();
      if (HasFatalFailure()) return;
    }
  }
  // Most boards deal cleanly; a bare stack, or a board with a type that names no face, cannot be
  // cleared by anyone and degrades.
  EXPECT_LT((tally.degraded - tally.noFace) * 4, tally.deals) << tally.degraded << " of " << tally.deals;
  EXPECT_GT(tally.noFace * 10, tally.deals) << "few boards with a fixed type that names no face";
  EXPECT_GT(tally.dealtAgain, 0) << "no deal was dealt again after degrading";
  EXPECT_GT(tally.accepted * 3, tally.deals) << tally.accepted << " of " << tally.deals;
}

// Six to ten tiles heaped on a small patch, each on the layer above the highest tile within half a
// tile of its cell; random special marks and, now and then, a fixed face, at times a fixed type
// that names no face (a hand-edited level's).
CELLS SmallHeap(RNG& rng) {
  constexpr int kFixedFaces[] = {3, 4, 35, 39, 3, 4, 35, 39, -1, -2, -3, 42, 50};
  CELLS cells;
  const std::size_t count = 2 * static_cast<std::size_t>(Pick(rng, 3, 5));
  while (cells.size() < count) {
    CELL cell{Pick(rng, 0, 8), Pick(rng, 0, 4), 0};
    for (const CELL& other : cells) {
      if (std::abs(other.gx - cell.gx) <= 1 && std::abs(other.gy - cell.gy) <= 1) {
        cell.layer = std::max(cell.layer, other.layer + 1);
      }
    }
    cell.special = Pick(rng, 0, 2) == 0;
    if (Pick(rng, 0, 5) == 0) cell.fixedType = kFixedFaces[Pick(rng, 0, static_cast<int>(std::size(kFixedFaces)) - 1)];
    cells.push_back(cell);
  }
  return cells;
}

// Whether two chips may go in one pair: a fixed type names a face, and two fixed faces match.
bool MayPair(const MAHJONG_CHIP& a, const MAHJONG_CHIP& b) {
  const auto faceOrFree = [](const MAHJONG_CHIP& c) { return !c.m_fixed || (c.m_type >= 0 && c.m_type <= 41); };
  return faceOrFree(a) && faceOrFree(b) && (!a.m_fixed || !b.m_fixed || a.isMatch(&b));
}

// Whether some order takes every chip of the mask off: each pair free by the board's own rule
// among the chips left (all of them drawn after it, as that order would draw them), and one that
// may take one face. Every order is tried.
bool Clearable(MAHJONG_BOARD& board, std::uint32_t mask, std::set<std::uint32_t>& dead) {
  if (mask == 0) return true;
  if (dead.count(mask) != 0) return false;
  const MAHJONG_BOARD::CHIP_LIST& chips = board.GetChips();
  MAHJONG_BOARD::CHIP_LIST left;
  for (std::size_t i = 0; i < chips.size(); ++i)
    if (mask >> i & 1u) left.push_back(chips[i]);
  std::vector<std::size_t> free;
  for (std::size_t i = 0; i < chips.size(); ++i)
    if ((mask >> i & 1u) && board.UpdateChipFree(chips[i], left, MAHJONG_BOARD::kTakenLater)) free.push_back(i);
  for (std::size_t a = 0; a < free.size(); ++a) {
    for (std::size_t b = a + 1; b < free.size(); ++b) {
      const MAHJONG_CHIP* first = chips[free[a]];
      const MAHJONG_CHIP* second = chips[free[b]];
      if (!MayPair(*first, *second)) continue;
      if (Clearable(board, mask & ~(1u << free[a]) & ~(1u << free[b]), dead)) return true;
    }
  }
  dead.insert(mask);
  return false;
}

bool Clearable(MAHJONG_BOARD& board) {
  std::set<std::uint32_t> dead;
  return Clearable(board, (1u << board.GetChips().size()) - 1u, dead);
}

// The check accepts a heap exactly when some order clears it, whichever tiles are special; it
// replays its own order then, the game deals it to its end, and a re-deal of what a player's pairs
// leave is paired to its end exactly when some order clears that. A heap with a fixed type that
// names no face is cleared by no order, and the level check says why.
TEST(DealProperty, TheCheckAcceptsExactlyTheHeapsSomeOrderClears) {
  board_test::UseShippedMetrics();
  qor_test::LogCapture quiet;
  int accepted = 0;
  int searched = 0;
  int redealt = 0;
  int refusedFaces = 0;
  const BOARD_VIEW view(tileMetrics, QOR::QS_POINT(BOARD_VIEW::kPlayWidth, BOARD_VIEW::kPlayHeight), {});
  for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
    RNG rng(seed);
    const CELLS cells = SmallHeap(rng);
    const std::string level = board_test::LevelText(cells, 0);
    SCOPED_TRACE(level);
    const auto faceless = [](const CELL& c) { return c.fixedType && (*c.fixedType < 0 || *c.fixedType > 41); };
    if (std::any_of(cells.begin(), cells.end(), faceless)) {
      ++refusedFaces;
      pugi::xml_document document;
      ASSERT_TRUE(document.load_string(level.c_str()));
      const std::string problem = MAHJONG_LEVELS::PlayProblem(document, view);
      ASSERT_NE(problem.find(": a fixed face "), std::string::npos) << problem;
      ASSERT_NE(problem.find(" names no tile face"), std::string::npos) << problem;
    }
    MAHJONG_BOARD model;
    model.SetTileMetrics(tileMetrics);
    ASSERT_TRUE(board_test::Load(model, level));
    const bool clearable = Clearable(model);

    MAHJONG_BOARD check;
    check.SetTileMetrics(tileMetrics);
    QOR::QC_RANDOM random(seed);
    check.SetRandom(&random);
    ASSERT_TRUE(board_test::Load(check, level));
    const int unpaired = check.FixedOrderDeal();
    ASSERT_NE(check.GetDealSearch(), MAHJONG_BOARD::kSearchUndecided);
    ASSERT_EQ(unpaired == 0, clearable) << "unpaired " << unpaired;
    if (!clearable) continue;
    ++accepted;
    searched += check.GetDealSearch() == MAHJONG_BOARD::kSearchFound ? 1 : 0;
    board_test::REPLAY replay = board_test::Replay(check);
    ASSERT_TRUE(replay.complete && replay.illegalPairs == 0) << replay.firstProblem;

    MAHJONG_BOARD game;
    game.SetTileMetrics(tileMetrics);
    game.SetRandom(&random);
    ASSERT_TRUE(board_test::Load(game, level));
    game.AlternBuildPath(false);
    replay = board_test::Replay(game);
    ASSERT_FALSE(game.isDealDegraded());
    ASSERT_TRUE(replay.complete && replay.illegalPairs == 0) << replay.firstProblem;
    ASSERT_EQ(replay.specialsLeft, 0);
    ASSERT_EQ(replay.lastSpecialPair, game.m_dealMoveCount);

    // A player takes some free matching pairs, then shuffles.
    for (int pairs = Pick(rng, 0, 3); pairs > 0; --pairs) {
      game.UpdateAllFree();
      std::vector<std::pair<MAHJONG_CHIP*, MAHJONG_CHIP*>> free;
      const MAHJONG_BOARD::CHIP_LIST& chips = game.GetChips();
      for (std::size_t a = 0; a < chips.size(); ++a)
        for (std::size_t b = a + 1; b < chips.size(); ++b)
          if (chips[a]->isAvailable() && chips[b]->isAvailable() && chips[a]->isMatch(chips[b]))
            free.emplace_back(chips[a], chips[b]);
      if (free.size() <= 1) break;
      const auto pair = free[static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(free.size()) - 1))];
      game.DeleteChip(pair.first);
      game.DeleteChip(pair.second);
    }
    const bool restClearable = Clearable(game);
    game.AlternBuildPath(true);
    ++redealt;
    replay = board_test::Replay(game);
    ASSERT_EQ(!game.isDealDegraded(), restClearable);
    if (restClearable) {
      ASSERT_TRUE(replay.complete && replay.illegalPairs == 0) << replay.firstProblem;
    }
  }
  // The greedy passes alone leave some of these unpaired; some heaps no order clears.
  EXPECT_GT(searched, 0);
  EXPECT_GT(3000 - accepted - refusedFaces, 0);
  EXPECT_GT(refusedFaces, 100);
  EXPECT_GT(redealt, 0);
}

}  // namespace
