// The career's level files: they load by the game's rules, fit the screen, carry what the game
// needs (an even count, specials, suits, tasks) and deal without degradation for many seeds.
#include "tests/data/data_fixture.h"

#include "tools/data/levels/board_geometry.h"
#include "tools/data/levels/deal_check.h"
#include "tools/data/levels/level_designer.h"
#include "tools/data/levels/level_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using QOR::QS_GRID_TILE;
using QOR::QS_LEVEL;

// Only the special flag is chosen by callers; the fourth field is always false here, and tests
// that need it set it on the tile afterwards.
QS_GRID_TILE tile(int x, int y, int layer, bool special = false) { return QS_GRID_TILE{x, y, layer, false, special}; }

// Reads every career level once, on the first call, and keeps it for all later tests; a level that
// fails to read is still pushed, so indices stay in step with nameOf, and the failure is reported
// in whichever test called this first.
const std::vector<QS_LEVEL>& careerLevels() {
  static const std::vector<QS_LEVEL> kLevels = [] {
    std::vector<QS_LEVEL> levels;
    // Levels are stored pack by pack, so index = (pack - 1) * kLevelsPerPack + (number - 1); the
    // size check in EveryLevelFollowsTheLevelFileRules expects 120 of them.
    for (int pack = 1; pack <= QOR::kPackCount; ++pack)
      for (int number = 1; number <= QOR::kLevelsPerPack; ++number) {
        QS_LEVEL level;
        std::string why;
        const std::string name = QOR::fLevelFileName(pack, number);
        EXPECT_TRUE(QOR::fReadLevel(qor_test::fResourceBytes(name), level, why)) << name << ": " << why;
        levels.push_back(level);
      }
    return levels;
  }();
  return kLevels;
}

// Inverts the storage order of careerLevels: with 20 levels per pack, index 25 gives pack 25 / 20
// + 1 = 2 and number 25 % 20 + 1 = 6.
std::string nameOf(std::size_t index) {
  return QOR::fLevelFileName(static_cast<int>(index) / QOR::kLevelsPerPack + 1,
                             static_cast<int>(index) % QOR::kLevelsPerPack + 1);
}

// Coordinates count half tiles, so a tile spans two units: tiles at x 2, 4 and 6 sit side by side.
TEST(DataLevelRules, FreeRuleInGridUnits) {
  // One layer up within half a tile covers; a whole tile aside, or two layers up, does not.
  EXPECT_TRUE(QOR::isCovering(tile(11, 11, 1), tile(10, 10, 0)));
  // x differs by 2, a whole tile, so the upper tile no longer lies over the lower one.
  EXPECT_FALSE(QOR::isCovering(tile(12, 10, 1), tile(10, 10, 0)));
  // Covering is only checked one layer apart; two layers up is handled by the corner rule tested
  // below.
  EXPECT_FALSE(QOR::isCovering(tile(10, 10, 2), tile(10, 10, 0)));
  EXPECT_FALSE(QOR::isCovering(tile(11, 11, 6), tile(10, 10, 0)));
  // +1 marks a neighbour touching the right side (x + 2, y within one unit), -1 the left side, and
  // 0 when y is off by a whole tile.
  EXPECT_EQ(QOR::fSideNeighbour(tile(12, 11, 0), tile(10, 10, 0)), 1);
  EXPECT_EQ(QOR::fSideNeighbour(tile(8, 10, 0), tile(10, 10, 0)), -1);
  EXPECT_EQ(QOR::fSideNeighbour(tile(12, 12, 0), tile(10, 10, 0)), 0);
  const std::vector<QS_GRID_TILE> row = {tile(2, 2, 0), tile(4, 2, 0), tile(6, 2, 0)};
  // The second argument lists the indices still on the board: the middle tile has a neighbour on
  // both sides, so only the ends are free.
  EXPECT_EQ(QOR::fFreeFlags(row, {0, 1, 2}), (std::vector<bool>{true, false, true}));
  // With index 2 left out the middle tile has only one side blocked and becomes free.
  EXPECT_EQ(QOR::fFreeFlags(row, {0, 1}), (std::vector<bool>{true, true}));
  // A face wholly under the tiles two layers up half a tile beside it in its row and the next is
  // not free; with one of them gone a corner shows, and it is.
  const std::vector<QS_GRID_TILE> hidden = {tile(10, 10, 0), tile(9, 10, 2), tile(11, 10, 2), tile(9, 12, 2),
                                            tile(11, 12, 2)};
  // The four layer-2 tiles sit half a tile to each side in x and in y, together covering every
  // corner of tile 0.
  EXPECT_FALSE(QOR::fFreeFlags(hidden, {0, 1, 2, 3, 4})[0]);
  // Dropping index 4 uncovers one corner, which is enough to free tile 0.
  EXPECT_TRUE(QOR::fFreeFlags(hidden, {0, 1, 2, 3})[0]);
}

TEST(DataLevelRules, TimeTasksReadAsMinutesAndSeconds) {
  // The expected 149, not 150, pins the game's own reading of this text.
  EXPECT_EQ(QOR::fTimeTaskSeconds("2.3"), 149);  // the float rounding the game lives with
  EXPECT_EQ(QOR::fTimeTaskSeconds("2.31"), 150);
  // A single digit after the point counts tens of seconds: one minute and fifty seconds.
  EXPECT_EQ(QOR::fTimeTaskSeconds("1.5"), 110);
  EXPECT_EQ(QOR::fTimeTaskSeconds("nonsense"), 0);
  // Every second count up to fifteen minutes must survive text and back, so writer and reader
  // agree.
  for (int seconds = 0; seconds <= 900; ++seconds)
    EXPECT_EQ(QOR::fTimeTaskSeconds(QOR::fTimeTaskText(seconds)), seconds) << QOR::fTimeTaskText(seconds);
}

TEST(DataLevelRules, DealerFindsDegradedBoards) {
  QS_LEVEL clean;
  clean.tiles = {tile(2, 2, 0), tile(4, 2, 0), tile(6, 2, 0, true), tile(8, 2, 0)};
  clean.specsTotal = 1;
  // One special candidate and specsTotal 1 leave only tile 2 to be chosen as the special.
  const QOR::QS_DEAL_REPORT report = QOR::fSimulateDeal(clean, 1);
  EXPECT_TRUE(report.isClean());
  EXPECT_EQ(report.specials, (std::vector<int>{2}));
  std::string why;
  // The pairs the simulation took must also pass the independent clearance check, step by step
  // under the free rule.
  EXPECT_TRUE(QOR::isLegalClearance(clean, report.takenPairs, why)) << why;

  QS_LEVEL tower;  // one free tile at a time: the builder must give up
  tower.tiles = {tile(2, 2, 0, true), tile(2, 2, 1), tile(2, 2, 2), tile(2, 2, 3)};
  // Only the top of the stack is ever free, so no two free tiles can be paired.
  EXPECT_FALSE(QOR::fSimulateDeal(tower, 1).isClean());

  QS_LEVEL greedy = clean;
  greedy.specsTotal = 3;  // more specials than candidates
  EXPECT_FALSE(QOR::fSimulateDeal(greedy, 1).isClean());
  // Taking 0 and 1 first fails because tile 1 has tiles 0 and 2 on both sides at the start.
  EXPECT_FALSE(QOR::isLegalClearance(clean, {{0, 1}, {2, 3}}, why)) << "tile 1 is blocked at first";
}

TEST(DataLevelRules, WrittenLevelsReadBackAsWritten) {
  QS_LEVEL level;
  level.tiles = {tile(3, 5, 0, true), tile(5, 5, 0), tile(4, 6, 1)};
  level.tiles[2].bonus = true;
  level.suits[QOR::SUIT_DOTS] = true;
  level.specsTotal = 1;
  level.tasks[0] = {QOR::TASK_TIME, 149};
  level.tasks[1] = {QOR::TASK_MONEY, 1200};
  QS_LEVEL read;
  std::string why;
  ASSERT_TRUE(QOR::fReadLevel(QOR::fWriteLevel(level), read, why)) << why;
  ASSERT_EQ(read.tiles.size(), 3u);
  EXPECT_TRUE(read.tiles[0].special && read.tiles[2].bonus && !read.tiles[1].bonus);
  EXPECT_EQ(read.tiles[2].layer, 1);
  EXPECT_EQ(read.suits, level.suits);
  EXPECT_EQ(read.tasks[0].value, 149);
  EXPECT_EQ(read.tasks[1].type, QOR::TASK_MONEY);
  // Truncated XML must be refused rather than read as a partial level.
  EXPECT_FALSE(QOR::fReadLevel("<tiles><tile", read, why));
  // No suits element enables all seven, as in the game.
  ASSERT_TRUE(QOR::fReadLevel("<tiles specsTotal=\"1\"/>", read, why));
  EXPECT_EQ(std::count(read.suits.begin(), read.suits.end(), true), QOR::SUIT_COUNT);
}

TEST(DataLevels, EveryLevelFollowsTheLevelFileRules) {
  ASSERT_EQ(careerLevels().size(), 120u);
  for (std::size_t i = 0; i < careerLevels().size(); ++i) {
    const QS_LEVEL& level = careerLevels()[i];
    const std::string name = nameOf(i);
    // Eight is the smallest board these rules accept.
    EXPECT_GE(level.tiles.size(), 8u) << name;
    EXPECT_EQ(level.tiles.size() % 2, 0u) << name << " has an odd tile count";
    const auto candidates = std::count_if(level.tiles.begin(), level.tiles.end(), [](const QS_GRID_TILE& t) { return t.special; });
    EXPECT_GE(level.specsTotal, 1) << name;
    // The special count must be one or more and can't exceed the tiles marked as candidates.
    EXPECT_LE(level.specsTotal, candidates) << name;
    std::vector<int> all(level.tiles.size());
    for (std::size_t t = 0; t < all.size(); ++t) all[t] = static_cast<int>(t);
    // Every index is passed, so the flags describe the full starting board.
    const std::vector<bool> free = QOR::fFreeFlags(level.tiles, all);
    for (std::size_t t = 0; t < all.size(); ++t)
      EXPECT_FALSE(level.tiles[t].special && free[t]) << name << ": special candidate " << t << " is free at the start";
    EXPECT_LE(static_cast<int>(level.tiles.size()), QOR::fSuitCapacity(level.suits))
        << name << " holds more tiles than its suits have";
    for (const QOR::QS_LEVEL_TASK& task : level.tasks)
      if (task.type != QOR::TASK_NONE) {
        EXPECT_GT(task.value, 0) << name;
      }
    // Pairs are compared once each (b > a), so an overlap is reported once.
    for (std::size_t a = 0; a < level.tiles.size(); ++a) {
      const QS_GRID_TILE& t = level.tiles[a];
      EXPECT_TRUE(QOR::isInsideGrid(t)) << name << " tile " << a << " lies outside the board";
      EXPECT_TRUE(QOR::isTileClearOfPanel(t)) << name << " tile " << a << " lies under the panel";
      EXPECT_GE(t.layer, 0);
      for (std::size_t b = a + 1; b < level.tiles.size(); ++b)
        EXPECT_FALSE(QOR::isOverlapping(t, level.tiles[b])) << name << " tiles " << a << " and " << b << " overlap";
      if (t.layer > 0) {
        EXPECT_TRUE(std::any_of(level.tiles.begin(), level.tiles.end(), [&](const QS_GRID_TILE& o) {
          // Support means a tile one layer down within one unit in x and in y, i.e. partly under
          // it.
          return o.layer == t.layer - 1 && std::abs(o.x - t.x) <= 1 && std::abs(o.y - t.y) <= 1;
        })) << name << " tile " << a << " floats";
      }
    }
  }
}

// The designer checked its own seeds; these are others.
TEST(DataLevels, EveryLevelDealsCleanlyForManySeeds) {
  for (std::size_t i = 0; i < careerLevels().size(); ++i) {
    const QS_LEVEL& level = careerLevels()[i];
    for (std::uint32_t seed = 0; seed < 256; ++seed) {
      // Seeds differ per level as well as per round: level index 3 at seed 2 uses 100000 + 62 + 3
      // = 100065.
      const QOR::QS_DEAL_REPORT report = QOR::fSimulateDeal(level, 100000 + seed * 31 + static_cast<std::uint32_t>(i));
      // The streamed message is only built when the assertion fails, so problems.front() is read
      // only for an unclean report.
      ASSERT_TRUE(report.isClean()) << nameOf(i) << " seed " << seed << ": " << report.problems.front();
      std::string why;
      ASSERT_TRUE(QOR::isLegalClearance(level, report.takenPairs, why)) << nameOf(i) << ": " << why;
      for (const QOR::QS_LEVEL_TASK& task : level.tasks)
        if (task.type == QOR::TASK_MOVES) {
          // Every simulated clearance must fit within the level's move limit.
          EXPECT_GE(task.value, report.moveCount) << nameOf(i) << " seed " << seed;
        }
    }
  }
}

TEST(DataLevels, CareerGrowsInSizeAndDifficulty) {
  double previousTiles = 0;
  double previousSpecials = 0;
  int previousLayers = 0;
  // Packs are counted from 0 here, hence the pack + 1 in the messages.
  for (int pack = 0; pack < QOR::kPackCount; ++pack) {
    double tiles = 0;
    double specials = 0;
    int layers = 0;
    int tasks = 0;
    for (int number = 0; number < QOR::kLevelsPerPack; ++number) {
      const QS_LEVEL& level = careerLevels()[static_cast<std::size_t>(pack * QOR::kLevelsPerPack + number)];
      tiles += static_cast<double>(level.tiles.size());
      specials += level.specsTotal;
      // The layer count is the highest layer index plus one over the whole pack, so a pack with
      // tiles on layers 0 to 3 scores 4.
      for (const QS_GRID_TILE& t : level.tiles) layers = std::max(layers, t.layer + 1);
      for (const QOR::QS_LEVEL_TASK& task : level.tasks) tasks += task.type != QOR::TASK_NONE ? 1 : 0;
    }
    // Tiles and specials must rise strictly pack over pack, while layers may stay level; the first
    // pack is compared with zero.
    EXPECT_GT(tiles, previousTiles) << "pack " << pack + 1;
    EXPECT_GT(specials, previousSpecials) << "pack " << pack + 1;
    EXPECT_GE(layers, previousLayers) << "pack " << pack + 1;
    EXPECT_GT(tasks, 0) << "pack " << pack + 1;
    previousTiles = tiles;
    previousSpecials = specials;
    previousLayers = layers;
  }
  // The first level leads into the tutorial: no tasks, a small board with bonus tiles, and
  // seasons and flowers among few faces, so that their tutorial steps find their pairs.
  const QS_LEVEL& first = careerLevels()[0];
  // Only the first task slot is checked, which is enough to show the level has no task.
  EXPECT_EQ(first.tasks[0].type, QOR::TASK_NONE);
  EXPECT_LE(first.tiles.size(), 40u);
  EXPECT_TRUE(first.suits[QOR::SUIT_SEASONS] && first.suits[QOR::SUIT_FLOWERS]);
  // Limiting the suits' capacity to 44 keeps the faces few.
  EXPECT_LE(QOR::fSuitCapacity(first.suits), 44);
  EXPECT_TRUE(std::any_of(first.tiles.begin(), first.tiles.end(), [](const QS_GRID_TILE& t) { return t.bonus; }));
}

}  // namespace
