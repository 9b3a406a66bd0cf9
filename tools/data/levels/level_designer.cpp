/*
 * Designs career levels. fPlanLevel turns a pack and level number into a plan: a shape family from
 * careerFamilies, a target tile count, layers, difficulty, and counts of specials, candidates,
 * bonus tiles and tasks. fDesignLevel asks that family for every size, normalises, evens and
 * centres each board, orders the boards by closeness to the target, and hands them to finishLevel
 * until one deals clean. finishLevel marks special and bonus tiles, deals every choice of specials
 * (or seeded deals when there are too many choices), and sets suits and tasks from the largest
 * move count. fReadBalance and fEstimatePoints supply the scoring the money task needs.
 */
#include "tools/data/levels/level_designer.h"

#include "engine/math/int_saturation.h"
#include "tools/data/levels/board_geometry.h"
#include "tools/data/levels/deal_check.h"
#include "tools/data/levels/level_file.h"
#include "tools/data/levels/level_shapes.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace QOR {

namespace {

using TILES = std::vector<QS_GRID_TILE>;

constexpr int kMaxTiles = 144;  // a full tile set
// Every family is asked for each size from 0 to this value, so up to 25 boards per family.
constexpr int kLargestSize = 24;
// Above this many special choices, fSpecialChoices returns none and finishLevel falls back to
// seeded deals.
constexpr std::size_t kMaxChoices = 400;

// Board sizes through the career: first and last level of each pack.
constexpr int kFirstTiles[kPackCount] = {24, 40, 56, 68, 80, 92};
constexpr int kLastTiles[kPackCount] = {76, 96, 112, 124, 136, 144};
// The layer limit is handed to each family's make, both in careerFamilies and when a level is
// designed.
constexpr int kMaxLayers[kPackCount] = {3, 3, 4, 4, 5, 5};

// Suit choices from the smallest to the largest set; every set has flowers and seasons.
struct SUIT_SET {
  std::array<bool, SUIT_COUNT> suits;
};
// chooseSuits relies on this order: index 0 is the tutorial's set, and back() is the fallback with
// every suit.
const std::vector<SUIT_SET>& suitSets() {
  // digits, dots, bamboo, dragons, winds, flowers, seasons
  static const std::vector<SUIT_SET> kSets = {
      {{false, true, false, false, false, true, true}},   // 44
      {{false, false, true, true, false, true, true}},    // 56
      {{true, false, false, false, true, true, true}},    // 60
      {{false, true, false, true, true, true, true}},     // 72
      {{false, true, true, false, false, true, true}},    // 80
      {{true, false, true, true, false, true, true}},     // 92
      {{true, true, false, false, true, true, true}},     // 96
      {{false, true, true, true, true, true, true}},      // 108
      {{true, true, true, true, false, true, true}},      // 128
      {{true, true, true, true, true, true, true}},       // 144
  };
  return kSets;
}

// Removes repeats and tiles that nothing holds up; false when two tiles of one layer overlap.
bool normalise(TILES& tiles) {
  // Keyed by layer, x and y, so the first of any repeated tile is the one kept.
  std::set<std::tuple<int, int, int>> seen;
  TILES unique;
  for (const QS_GRID_TILE& t : tiles)
    if (seen.insert({t.layer, t.x, t.y}).second) unique.push_back(t);
  // Any overlap on one layer rejects the whole board before anything is removed.
  for (std::size_t a = 0; a < unique.size(); ++a)
    for (std::size_t b = a + 1; b < unique.size(); ++b)
      if (isOverlapping(unique[a], unique[b])) return false;
  // A removal can leave a tile above the removed one unheld, so the scan restarts after each one.
  // A layer-2 tile resting only on a dropped layer-1 tile goes on the next pass.
  bool changed = true;
  while (changed) {
    changed = false;
    for (std::size_t i = 0; i < unique.size(); ++i) {
      const QS_GRID_TILE& t = unique[i];
      if (t.layer == 0) continue;
      // isCovering(t, o) asks whether t lies one layer above o and within half a tile, so a tile
      // is held only by a tile on the layer directly below.
      const bool held =
          std::any_of(unique.begin(), unique.end(), [&](const QS_GRID_TILE& o) { return isCovering(t, o); });
      if (!held) {
        unique.erase(unique.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  // The stable sort orders tiles by layer and keeps their order within each layer.
  std::stable_sort(unique.begin(), unique.end(),
                   [](const QS_GRID_TILE& a, const QS_GRID_TILE& b) { return a.layer < b.layer; });
  tiles = unique;
  return !tiles.empty();
}

// The grid position of the board's middle (fGridCentre), in whole half tiles.
std::pair<int, int> centreCell() {
  const GRID_POSITION centre = fGridCentre();
  return {static_cast<int>(centre.x), static_cast<int>(centre.y)};
}

bool fits(const TILES& tiles) {
  for (const QS_GRID_TILE& t : tiles) {
    if (!isInsideGrid(t)) return false;
    if (!isTileClearOfPanel(t)) return false;
  }
  return true;
}

// Centres the shape on the grid; when the panel's corners are in the way, tries it a little higher.
bool place(TILES& tiles) {
  int minX = tiles[0].x, maxX = tiles[0].x, minY = tiles[0].y, maxY = tiles[0].y;
  for (const QS_GRID_TILE& t : tiles) {
    minX = std::min(minX, t.x);
    maxX = std::max(maxX, t.x);
    minY = std::min(minY, t.y);
    maxY = std::max(maxY, t.y);
  }
  const auto [centreX, centreY] = centreCell();
  // The shape's middle is floored, e.g. minX 3 and maxX 8 give 5.5, which floors to 5, so dx =
  // centreX - 5.
  const int dx = centreX - static_cast<int>(std::floor((minX + maxX) / 2.0));
  const int baseDy = centreY - static_cast<int>(std::floor((minY + maxY) / 2.0));
  // Offsets are tried in order (no shift, one step up, one step down, two steps up), and the first
  // that fits wins. On failure, tiles is left as given.
  for (int lift : {0, -1, 1, -2}) {
    TILES moved = tiles;
    for (QS_GRID_TILE& t : moved) t.x += dx, t.y += baseDy + lift;
    if (fits(moved)) {
      tiles = moved;
      return true;
    }
  }
  return false;
}

// Tiles above a tile (any layer higher, within half a tile) plus one when both sides are taken.
int depthOf(const TILES& tiles, const QS_GRID_TILE& t) {
  int depth = 0;
  bool left = false;
  bool right = false;
  for (const QS_GRID_TILE& o : tiles) {
    // Every tile on any higher layer within half a tile counts, not just the one directly above.
    if (isOver(o, t)) ++depth;
    const int side = fSideNeighbour(o, t);
    left = left || side < 0;
    right = right || side > 0;
  }
  return depth + (left && right ? 1 : 0);
}

bool isCovered(const TILES& tiles, const QS_GRID_TILE& t) {
  return std::any_of(tiles.begin(), tiles.end(), [&](const QS_GRID_TILE& o) { return isOver(o, t); });
}

// An odd board loses the top tile nearest the grid's middle (the shape is not centred yet).
void makeEven(TILES& tiles) {
  // An even board is left unchanged.
  if (tiles.size() % 2 == 0) return;
  const std::pair<int, int> centre = centreCell();
  int best = -1;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (isCovered(tiles, tiles[i])) continue;
    // The tuple prefers the highest layer, then the smallest Manhattan distance to the centre,
    // then the smaller y and x. A layer-3 tile at distance 5 beats a layer-2 tile at distance 0.
    const auto score = [&](const QS_GRID_TILE& t) {
      return std::make_tuple(-t.layer, std::abs(t.x - centre.first) + std::abs(t.y - centre.second), t.y, t.x);
    };
    if (best < 0 || score(tiles[i]) < score(tiles[best])) best = static_cast<int>(i);
  }
  tiles.erase(tiles.begin() + best);
}

// The value depends only on position, layer and salt, so the same board and variant always give
// the same preferences.
unsigned mix(int x, int y, int layer, int salt) {
  unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^
               static_cast<unsigned>(layer) * 83492791u ^ static_cast<unsigned>(salt) * 2654435761u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

// Picks up to count tiles by a preference (lower first), keeping them apart from each other.
std::vector<int> pickSpread(const TILES& tiles, int count, const std::vector<long>& preference,
                            const std::vector<bool>& allowed) {
  std::vector<int> order;
  for (std::size_t i = 0; i < tiles.size(); ++i)
    if (allowed[i]) order.push_back(static_cast<int>(i));
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return preference[a] < preference[b]; });
  std::vector<int> chosen;
  // The first pass only takes tiles at Chebyshev distance 5 or more from all chosen tiles, the
  // next 3 or more, the last any. A count left short by the wider spacing is filled by the
  // narrower one.
  for (int spacing : {5, 3, 0}) {
    for (int index : order) {
      if (static_cast<int>(chosen.size()) >= count) break;
      if (std::find(chosen.begin(), chosen.end(), index) != chosen.end()) continue;
      const bool apart = std::all_of(chosen.begin(), chosen.end(), [&](int c) {
        return std::max(std::abs(tiles[c].x - tiles[index].x), std::abs(tiles[c].y - tiles[index].y)) >= spacing;
      });
      if (apart) chosen.push_back(index);
    }
  }
  return chosen;
}

// Special candidates sit deeper the harder the level; bonus tiles lie open on top.
void markTiles(const QS_LEVEL_PLAN& plan, TILES& tiles, int variant) {
  std::vector<int> depth(tiles.size());
  int deepest = 0;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    depth[i] = depthOf(tiles, tiles[i]);
    deepest = std::max(deepest, depth[i]);
  }
  // The tutorial's special tiles lie deepest: the level ends with them, after all its steps.
  const bool tutorial = plan.pack == 1 && plan.level == 1;
  // For a wanted depth that grows with difficulty, e.g. deepest 5 at difficulty 0.5 gives 1 + 0.5
  // * 4 = 3. A board with nothing over or between anything wants 0.
  const float wanted = deepest == 0  ? 0.0f
                       : tutorial    ? static_cast<float>(deepest)
                                     : 1.0f + plan.difficulty * static_cast<float>(deepest - 1);
  std::vector<long> preference(tiles.size());
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    // Distance from the wanted depth, in quarter steps, dominates, and the mixed value (below
    // 100000) only breaks ties. Depth 2 against a wanted 3 gives off 4, i.e. 400000 plus the mix.
    const long off = std::lround(std::fabs(static_cast<float>(depth[i]) - wanted) * 4.0f);
    preference[i] = off * 100000L + static_cast<long>(mix(tiles[i].x, tiles[i].y, tiles[i].layer, variant) % 100000u);
  }
  // A special tile lies under or between others, so no level can be won by its very first pair.
  std::vector<bool> allowed(tiles.size(), true);
  std::vector<int> all(tiles.size());
  for (std::size_t i = 0; i < tiles.size(); ++i) all[i] = static_cast<int>(i);
  // Tiles already free on the full board are excluded from the special candidates.
  const std::vector<bool> free = fFreeFlags(tiles, all);
  for (std::size_t i = 0; i < tiles.size(); ++i) allowed[i] = !free[i];
  for (int index : pickSpread(tiles, plan.candidates, preference, allowed)) {
    tiles[index].special = true;
  }
  // Bonus tiles are chosen only among tiles that are not special.
  for (std::size_t i = 0; i < tiles.size(); ++i) allowed[i] = !tiles[i].special;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    // Shallow tiles come first, then higher layers (the layer is subtracted), then the mix. Depth
    // outweighs the layer term while layers stay below 10.
    preference[i] = static_cast<long>(depth[i]) * 1000000L - static_cast<long>(tiles[i].layer) * 100000L +
                    static_cast<long>(mix(tiles[i].x, tiles[i].y, tiles[i].layer, variant + 7) % 100000u);
  }
  for (int index : pickSpread(tiles, plan.bonusTiles, preference, allowed)) tiles[index].bonus = true;
}

std::array<bool, SUIT_COUNT> chooseSuits(const QS_LEVEL_PLAN& plan, int tileCount) {
  if (plan.pack == 1 && plan.level == 1) return suitSets()[0].suits;  // the tutorial: dots, flowers, seasons
  std::vector<int> fitting;
  // The slack grows from 30 at difficulty 0 to 90 at difficulty 1, and a set fits when its
  // capacity lies from tileCount to tileCount + slack.
  const int slack = 30 + static_cast<int>(plan.difficulty * 60.0f);
  for (std::size_t i = 0; i < suitSets().size(); ++i) {
    const int capacity = fSuitCapacity(suitSets()[i].suits);
    if (capacity >= tileCount && capacity <= tileCount + slack) fitting.push_back(static_cast<int>(i));
  }
  if (fitting.empty()) return suitSets().back().suits;
  // Among the fitting sets, the pick rotates with pack + level.
  return suitSets()[fitting[static_cast<std::size_t>(plan.level + plan.pack) % fitting.size()]].suits;
}

// Rounds up to a multiple of step, e.g. roundUp(47, 5) = 50 and roundUp(50, 5) = 50.
int roundUp(int value, int step) { return (value + step - 1) / step * step; }

void setTasks(const QS_LEVEL_PLAN& plan, const QS_BALANCE& balance, int maxMoves, QS_LEVEL& level) {
  const int pairs = static_cast<int>(level.tiles.size()) / 2;
  // With maxMoves 10: ceil(15) + 2 = 17 pairs, capped at the board's pair count.
  const int expectedPairs = std::min(pairs, static_cast<int>(std::ceil(maxMoves * 1.5)) + 2);
  // With maxMoves 10: ceil(13) + 2 = 15 moves.
  const int movesTarget = static_cast<int>(std::ceil(maxMoves * 1.3)) + 2;
  // A moves target that every clearance meets would be no task: such a level gets another kind.
  std::vector<QE_TASK> kinds;
  static const QE_TASK kOrder[3] = {TASK_MOVES, TASK_TIME, TASK_MONEY};
  for (int k = 0; k < 3; ++k) {
    const QE_TASK type = kOrder[(plan.pack + plan.level + k) % 3];
    // A moves task is kept only when its target is below pairs - 1. On a 20-pair board, a target
    // of 19 drops it.
    if (type != TASK_MOVES || movesTarget < pairs - 1) kinds.push_back(type);
  }
  // At most two tasks, and never more than the kinds left after the moves filter.
  for (int t = 0; t < plan.taskCount && t < 2 && t < static_cast<int>(kinds.size()); ++t) {
    const QE_TASK type = kinds[static_cast<std::size_t>(t)];
    int value = 0;
    if (type == TASK_MOVES) value = movesTarget;
    // With 17 expected pairs: 20 + 68 = 88, which rounds up to 90.
    if (type == TASK_TIME) value = roundUp(20 + 4 * expectedPairs, 5);
    if (type == TASK_MONEY) {
      const int points = fEstimatePoints(balance, plan.pack, expectedPairs,
                                         static_cast<int>(level.tiles.size()) - 2 * expectedPairs, 3.0f);
      // Seventy percent of the estimate, floored to tens and at least 10.
      value = std::max(10, static_cast<int>(points * 0.7) / 10 * 10);
    }
    level.tasks[t] = {type, value};
  }
}

// Tries one drawn board: marks it, deals it with every seed and sets suits and tasks.
bool finishLevel(const QS_LEVEL_PLAN& plan, const QS_BALANCE& balance, TILES tiles, QS_LEVEL& level) {
  // Each variant salts mix differently, so marking picks other tiles for the same board.
  for (int variant = 0; variant < 4; ++variant) {
    QS_LEVEL candidate;
    candidate.tiles = tiles;
    markTiles(plan, candidate.tiles, variant);
    const int marked = static_cast<int>(
        std::count_if(candidate.tiles.begin(), candidate.tiles.end(), [](const QS_GRID_TILE& t) { return t.special; }));
    candidate.specsTotal = std::min(plan.specsTotal, marked);
    // With no marked special, the board is refused outright rather than tried with another
    // variant.
    if (candidate.specsTotal < 1) return false;
    candidate.suits = chooseSuits(plan, static_cast<int>(tiles.size()));
    // Every choice of special tiles the game can make is dealt; when there are too many, a large
    // sample of them.
    int maxMoves = 0;
    bool clean = true;
    const std::vector<std::vector<int>> choices = fSpecialChoices(candidate, kMaxChoices);
    for (std::size_t c = 0; c < choices.size() && clean; ++c) {
      const QS_DEAL_REPORT report = fSimulateDealWith(candidate, choices[c]);
      clean = report.isClean();
      maxMoves = std::max(maxMoves, report.moveCount);
    }
    // Seeded deals run only when fSpecialChoices gave no choices, and the seed depends on pack and
    // level so each level deals the same way every run.
    for (int seed = 0; choices.empty() && seed < kDealSeeds && clean; ++seed) {
      const QS_DEAL_REPORT report =
          fSimulateDeal(candidate, static_cast<std::uint32_t>(seed * 7919 + plan.pack * 101 + plan.level));
      clean = report.isClean();
      maxMoves = std::max(maxMoves, report.moveCount);
    }
    // Any degraded deal sends the board to the next variant.
    if (!clean) continue;
    setTasks(plan, balance, maxMoves, candidate);
    level = candidate;
    return true;
  }
  return false;
}

}  // namespace

bool fReadBalance(const std::string& text, QS_BALANCE& balance, std::string& error) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) {
    error = "balance.xml does not parse";
    return false;
  }
  const pugi::xml_node multiplier = document.child("multiplier");
  // An absent node or attribute reads as 0 in pugixml, which the positivity check below rejects.
  balance.multiPair = multiplier.attribute("multi_pair").as_int();
  balance.multiIncrAp = multiplier.attribute("multi_incr_ap").as_int();
  balance.multiTimeDecr = multiplier.attribute("multi_time_decr").as_int();
  if (balance.multiPair <= 0 || balance.multiIncrAp <= 0 || balance.multiTimeDecr <= 0) {
    error = "balance.xml: multiplier values must be positive";
    return false;
  }
  for (int p = 0; p < kPackCount; ++p) {
    // Packs are looked up under packs by an id attribute of 1 to kPackCount.
    const pugi::xml_node pack = document.child("packs").find_child_by_attribute("id", std::to_string(p + 1).c_str());
    balance.scorePair[p] = pack.attribute("score_pair").as_int();
    balance.scoreEndLevel[p] = pack.attribute("score_end_level").as_int();
    if (!pack || balance.scorePair[p] <= 0 || balance.scoreEndLevel[p] < 0) {
      error = "balance.xml: pack " + std::to_string(p + 1) + " has no positive score_pair";
      return false;
    }
  }
  return true;
}

int fEstimatePoints(const QS_BALANCE& balance, int pack, int pairs, int tilesLeft, float pace) {
  // Counted as the game counts: the multiplier values in tenths and the progress kept within the
  // int range, the progress a multiplier needs worked out in 64 bits.
  const std::int64_t step = fClampToInt(static_cast<std::int64_t>(balance.multiIncrAp) * 10);
  const int progressPerPair = fClampToInt(static_cast<std::int64_t>(balance.multiPair) * 10);
  const float decay = static_cast<float>(balance.multiTimeDecr) / 10.0f;
  // Decay steps per pair are pace divided by the decay, truncated, e.g. pace 3.0 and decay 1.0
  // give 3.
  const int decaySteps = decay > 0.0f ? static_cast<int>(pace / decay) : 0;
  int multiplier = 1;
  int progress = 0;
  long points = 0;
  for (int p = 0; p < pairs; ++p) {
    for (int d = 0; d < decaySteps; ++d) {
      // Progress above the current multiplier's floor, (multiplier - 1) * step, loses one per
      // step. At the floor, the multiplier drops instead. With step 30, multiplier 2, progress 31
      // and 3 steps: 30, then multiplier 1, then 29.
      if (progress > (multiplier - 1) * step) --progress;
      else if (multiplier > 1) --multiplier;
    }
    points += static_cast<long>(balance.scorePair[pack - 1]) * multiplier;
    progress = fAddSaturated(progress, progressPerPair);
    // Progress is added after the pair scores, so a raised multiplier first counts on the next
    // pair.
    if (multiplier * step <= progress) ++multiplier;
  }
  points += static_cast<long>(tilesLeft) * balance.scoreEndLevel[pack - 1];
  return static_cast<int>(std::min(points, 100000000L));
}

namespace {

int targetTiles(int pack, int level) {
  // Interpolates over levels 1 to 20. Pack 1, level 10: 24 + 52 * 9 / 19 = 24 + 24 = 48, and level
  // 20 gives 76.
  return kFirstTiles[pack - 1] + (kLastTiles[pack - 1] - kFirstTiles[pack - 1]) * (level - 1) / 19;
}

// The families of every pack's levels: each family at most once in a pack, so that the boards grow
// with the pack's target sizes. Starts from a rotation and swaps families between levels (or with
// an unused family) while that brings the boards closer to their targets.
using PACK_FAMILIES = std::array<int, kLevelsPerPack>;
const std::array<PACK_FAMILIES, kPackCount>& careerFamilies() {
  static const std::array<PACK_FAMILIES, kPackCount> kCareer = [] {
    std::array<PACK_FAMILIES, kPackCount> career{};
    const int families = static_cast<int>(fShapeFamilies().size());
    for (int pack = 1; pack <= kPackCount; ++pack) {
      std::vector<std::vector<int>> sizes(static_cast<std::size_t>(families));
      // Every family is built at every size for each pack, once, since the result is kept in the
      // static.
      for (int f = 0; f < families; ++f) sizes[f] = fFamilyBoardSizes(f, kMaxLayers[pack - 1]);
      // Cost is the distance from the family's nearest reachable size to the level's target, plus
      // 4 when the previous pack used the same family on the same level.
      const auto cost = [&](int level, int family) {
        int best = 1000000;
        for (int count : sizes[family]) best = std::min(best, std::abs(count - targetTiles(pack, level + 1)));
        const bool repeated = pack > 1 && career[pack - 2][level] == family;
        return best + (repeated ? 4 : 0);
      };
      PACK_FAMILIES& chosen = career[pack - 1];
      // The starting rotation gives level L of pack P the family (5L + 3(P - 1)) mod families.
      for (int level = 0; level < kLevelsPerPack; ++level) chosen[level] = (5 * level + 3 * (pack - 1)) % families;
      // With a = 1 and b > a, level 1 of pack 1 is never swapped or replaced.
      const int fixed = pack == 1 ? 1 : 0;  // the tutorial level keeps its small pyramid
      // Each change strictly lowers the summed integer cost, so the loop ends once no swap or
      // replacement helps.
      for (bool better = true; better;) {
        better = false;
        for (int a = fixed; a < kLevelsPerPack; ++a) {
          for (int b = a + 1; b < kLevelsPerPack; ++b)
            if (cost(a, chosen[b]) + cost(b, chosen[a]) < cost(a, chosen[a]) + cost(b, chosen[b])) {
              std::swap(chosen[a], chosen[b]);
              better = true;
            }
          for (int f = 0; f < families; ++f)
            if (std::find(chosen.begin(), chosen.end(), f) == chosen.end() && cost(a, f) < cost(a, chosen[a])) {
              chosen[a] = f;
              better = true;
            }
        }
      }
    }
    return career;
  }();
  return kCareer;
}

}  // namespace

QS_LEVEL_PLAN fPlanLevel(int pack, int level) {
  QS_LEVEL_PLAN plan;
  plan.pack = pack;
  plan.level = level;
  plan.family = careerFamilies()[pack - 1][level - 1];
  plan.targetTiles = targetTiles(pack, level);
  plan.maxLayers = kMaxLayers[pack - 1];
  // Difficulty runs from 0 at pack 1 level 1 and reaches 1 when (pack - 1) * kLevelsPerPack +
  // level - 1 equals 119.
  plan.difficulty = static_cast<float>((pack - 1) * kLevelsPerPack + (level - 1)) / 119.0f;
  // Rounded to the nearest integer: difficulty 0.5 gives 1 + 3 = 4 special tiles.
  plan.specsTotal = 1 + static_cast<int>(plan.difficulty * 6.0f + 0.5f);
  // Pack 3 with 4 specials gets 4 + 1 + 1 = 6 candidates.
  plan.candidates = plan.specsTotal + 1 + (pack - 1) / 2;
  plan.bonusTiles = 2 + (pack - 1) / 2;
  if (pack == 1) plan.taskCount = level <= 3 ? 0 : 1;
  else if (pack == 2) plan.taskCount = level <= 10 ? 1 : 2;
  else plan.taskCount = 2;
  return plan;
}

std::vector<int> fFamilyBoardSizes(int family, int maxLayers) {
  std::vector<int> sizes;
  for (int size = 0; size <= kLargestSize; ++size) {
    TILES tiles = fShapeFamilies()[static_cast<std::size_t>(family)].make(size, maxLayers);
    if (tiles.empty() || !normalise(tiles)) continue;
    makeEven(tiles);
    // Same pipeline as fDesignLevel, but only the sizes that end between 8 and 144 tiles and can
    // be placed are kept.
    if (tiles.size() >= 8 && tiles.size() <= kMaxTiles && place(tiles)) sizes.push_back(static_cast<int>(tiles.size()));
  }
  return sizes;
}

bool fDesignLevel(const QS_LEVEL_PLAN& plan, const QS_BALANCE& balance, QS_LEVEL& level, std::string& error) {
  const QS_SHAPE_FAMILY& family = fShapeFamilies()[static_cast<std::size_t>(plan.family)];
  std::vector<TILES> boards;
  for (int size = 0; size <= kLargestSize; ++size) {
    TILES tiles = family.make(size, plan.maxLayers);
    if (tiles.empty() || !normalise(tiles)) continue;
    makeEven(tiles);
    if (tiles.size() < 8 || tiles.size() > kMaxTiles || !place(tiles)) continue;
    boards.push_back(tiles);
  }
  // Boards equally far from the target keep the order of the size asked.
  std::stable_sort(boards.begin(), boards.end(), [&](const TILES& a, const TILES& b) {
    return std::abs(static_cast<int>(a.size()) - plan.targetTiles) <
           std::abs(static_cast<int>(b.size()) - plan.targetTiles);
  });
  // The first board that finishLevel accepts fills level. The rest are not tried.
  for (const TILES& tiles : boards)
    if (finishLevel(plan, balance, tiles, level)) return true;
  error = std::string("no size of the family \"") + family.name + "\" gives a clean board for " +
          fLevelFileName(plan.pack, plan.level);
  return false;
}

}  // namespace QOR
