#include "tools/data/levels/deal_check.h"

#include "game/board/deal_passes.h"
#include "game/board/tile_geometry.h"
#include "game/board/tile_relations.h"
#include "tools/data/levels/board_geometry.h"

#include <algorithm>
#include <optional>
#include <random>

namespace QOR {

namespace {

// The relations of a board's tiles, in the order of its list, made once for the boards dealt one
// after the other (a level dealt for many seeds, or with many choices of special tiles); each
// thread keeps its own.
struct BOARD {
  std::vector<FREE_RULE::PLACED> placed;
  TILE_RELATIONS relations;
};

const BOARD& boardOf(const std::vector<QS_GRID_TILE>& tiles) {
  thread_local std::vector<QS_GRID_TILE> last;
  thread_local std::optional<BOARD> board;
  const auto samePlace = [](const QS_GRID_TILE& a, const QS_GRID_TILE& b) {
    return a.x == b.x && a.y == b.y && a.layer == b.layer;
  };
  if (!board || last.size() != tiles.size() || !std::equal(tiles.begin(), tiles.end(), last.begin(), samePlace)) {
    std::vector<FREE_RULE::PLACED> placed;
    for (const QS_GRID_TILE& tile : tiles) placed.push_back(FREE_RULE::PLACED{fTilePlace(tile), tile.layer});
    board.emplace(BOARD{placed, TILE_RELATIONS(fFreeRule(), placed)});
    last = tiles;
  }
  return *board;
}

// The free rule for the tiles of list, counting only the tiles marked present.
std::vector<bool> freeFlags(const TILE_RELATIONS& relations, const std::vector<int>& list,
                            const std::vector<char>& present) {
  const auto isOn = [&present](int t) { return present[static_cast<std::size_t>(t)] != 0; };
  std::vector<bool> flags;
  for (int tile : list) flags.push_back(relations.isFree(static_cast<std::size_t>(tile), isOn));
  return flags;
}

// The level's special candidates (indices into its tiles) in that order, and how many of them a
// deal makes special (DEAL_PASSES::SpecialTilesWanted).
std::vector<int> candidatesOf(const QS_LEVEL& level, const std::vector<int>& order, int& wanted) {
  std::vector<int> candidates;
  for (int index : order)
    if (level.tiles[static_cast<std::size_t>(index)].special) candidates.push_back(index);
  wanted = DEAL_PASSES::SpecialTilesWanted(level.specsTotal, static_cast<int>(candidates.size()));
  return candidates;
}

// Chooses the special tiles; empty, or why not (the level asks for more than it has candidates).
std::string scatterSpecials(const QS_LEVEL& level, const std::vector<int>& order, std::mt19937& random,
                            std::vector<bool>& special) {
  int wanted = 0;
  std::vector<int> candidates = candidatesOf(level, order, wanted);
  special.assign(level.tiles.size(), false);
  if (wanted < 0) return DEAL_PASSES::TooManySpecials(level.specsTotal, static_cast<int>(candidates.size()));
  for (int n = 0; n < wanted; ++n) {
    std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
    const std::size_t chosen = pick(random);
    special[candidates[chosen]] = true;
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(chosen));
  }
  return std::string();
}

// The deal's dealer on our levels: no tile has a fixed face, so every pair takes one; the log is
// not kept (the deal's result says why it degrades).
class PLAIN_DEALER final : public DEAL_PASSES::DEALER {
 public:
  int TakeOneFace(int /*first*/, int /*second*/) override { return 0; }
  void Log(const std::string& /*line*/) override {}
};

}  // namespace

std::vector<bool> fFreeFlags(const std::vector<QS_GRID_TILE>& tiles, const std::vector<int>& list) {
  std::vector<char> present(tiles.size(), 0);
  for (int index : list) present[static_cast<std::size_t>(index)] = 1;
  return freeFlags(boardOf(tiles).relations, list, present);
}

QS_DEAL_REPORT fSimulateDeal(const QS_LEVEL& level, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<bool> special;
  const std::string refused = scatterSpecials(level, fDrawOrder(level.tiles), random, special);
  if (!refused.empty()) {
    QS_DEAL_REPORT report;
    report.problems.push_back(refused);
    return report;
  }
  std::vector<int> chosen;
  for (std::size_t i = 0; i < special.size(); ++i)
    if (special[i]) chosen.push_back(static_cast<int>(i));
  return fSimulateDealWith(level, chosen);
}

QS_DEAL_REPORT fSimulateDealWith(const QS_LEVEL& level, const std::vector<int>& specials) {
  QS_DEAL_REPORT report;
  report.specials = specials;
  std::vector<bool> special(level.tiles.size(), false);
  for (int index : specials) special[static_cast<std::size_t>(index)] = true;
  // The deal takes the loaded list in its own order.
  const BOARD& board = boardOf(level.tiles);
  std::vector<int> order = fDrawOrder(level.tiles);
  DEAL_PASSES::TopLayersFirst(order, board.placed);
  PLAIN_DEALER dealer;
  DEAL_PASSES passes(board.relations, board.placed, order, dealer);
  const DEAL_PASSES::DEALT dealt = passes.Deal(DEAL_PASSES::kSpecialFirst, special, {}, true);
  report.moveCount = dealt.moveCount;
  if (dealt.degraded) report.problems.push_back(dealt.cause);
  const std::vector<int>& taken = passes.GetTaken();
  for (std::size_t k = 0; k + 1 < taken.size(); k += 2) report.takenPairs.emplace_back(taken[k], taken[k + 1]);
  return report;
}

std::vector<std::vector<int>> fSpecialChoices(const QS_LEVEL& level, std::size_t limit) {
  std::vector<int> all(level.tiles.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  int wantedCount = 0;
  const std::vector<int> candidates = candidatesOf(level, all, wantedCount);
  std::vector<std::vector<int>> choices;
  if (wantedCount < 0) return choices;
  const auto wanted = static_cast<std::size_t>(wantedCount);
  // Walk the subsets of size `wanted` in lexicographic order of their index lists.
  std::vector<std::size_t> pick(wanted);
  for (std::size_t i = 0; i < wanted; ++i) pick[i] = i;
  for (;;) {
    std::vector<int> choice;
    for (std::size_t p : pick) choice.push_back(candidates[p]);
    choices.push_back(choice);
    if (choices.size() > limit) return {};
    std::size_t i = wanted;
    while (i > 0 && pick[i - 1] == candidates.size() - wanted + i - 1) --i;
    if (i == 0) break;
    ++pick[i - 1];
    for (std::size_t j = i; j < wanted; ++j) pick[j] = pick[j - 1] + 1;
  }
  return choices;
}

bool isLegalClearance(const QS_LEVEL& level, const std::vector<std::pair<int, int>>& pairs, std::string& why) {
  const TILE_RELATIONS& relations = boardOf(level.tiles).relations;
  std::vector<char> present(level.tiles.size(), 1);
  std::size_t left = level.tiles.size();
  for (std::size_t step = 0; step < pairs.size(); ++step) {
    const auto [a, b] = pairs[step];
    const auto onBoard = [&](int t) { return t >= 0 && t < static_cast<int>(present.size()) && present[t] != 0; };
    if (a == b || !onBoard(a) || !onBoard(b)) {
      why = "pair " + std::to_string(step) + " takes a tile that is not on the board";
      return false;
    }
    const std::vector<bool> free = freeFlags(relations, {a, b}, present);
    if (!free[0] || !free[1]) {
      why = "pair " + std::to_string(step) + " takes a blocked tile";
      return false;
    }
    present[static_cast<std::size_t>(a)] = 0;
    present[static_cast<std::size_t>(b)] = 0;
    left -= 2;
  }
  if (left != 0) {
    why = std::to_string(left) + " tiles are never taken";
    return false;
  }
  return true;
}

}  // namespace QOR
