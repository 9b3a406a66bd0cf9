/*
 * Builds tile layouts for board shapes on a grid of half-tile steps, where a whole tile spans two
 * units: x + 2 is the next column and x + 1 sits half a tile over. Each shape function takes a
 * size and a layer limit and lays a base on layer 0 with fAddRect, fAddMask or add. It raises the
 * upper layers by hand or through stackUp, which repeats fRoofStacked (a tile straight above each
 * tile that has all four neighbours) or fRoofHalf (a tile centred over each two-by-two block).
 * Most shapes return an empty list once their width passes gridColumns, and some also cap the
 * size. fShapeFamilies pairs each function with its name in one static list.
 */
#include "tools/data/levels/level_shapes.h"

#include "tools/data/levels/board_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace QOR {

namespace {

using TILES = std::vector<QS_GRID_TILE>;

// The board's grid in whole tiles (TILE_GEOMETRY::GridArea): no shape is wider than its columns,
// and none has more rows than it less one, which leaves the designer room to lift a shape half a
// tile up or down past the panel's top band and lower corners (place, level_designer.cpp).
int gridColumns() { return fBoardGeometry().GetMetrics().columns; }
// Both query fBoardGeometry on each call rather than keeping the metrics.
int shapeRows() { return fBoardGeometry().GetMetrics().rows - 1; }

// x and y are in half-tile units, and each tile is built with both trailing flags false.
void add(TILES& tiles, int x, int y, int layer) { tiles.push_back(QS_GRID_TILE{x, y, layer, false, false}); }

void append(TILES& to, const TILES& from) { to.insert(to.end(), from.begin(), from.end()); }

// Puts roof after roof on a base layer until the roof is empty or the layer limit is reached.
TILES stackUp(const TILES& base, int maxLayers, TILES (*roof)(const TILES&)) {
  // The base stays as the first part of the result, and each roof is computed from the previous
  // roof alone.
  TILES all = base;
  TILES current = base;
  // Starting at 1 counts the base as one layer, so the result has at most maxLayers layers, and a
  // limit of 1 or less gives just the base. Example: a 4 by 3 base under fRoofHalf gives 3 by 2,
  // then 2 by 1, then nothing, so three layers when maxLayers is at least 3.
  for (int layer = 1; layer < maxLayers; ++layer) {
    current = roof(current);
    // An empty roof ends the stack early, since the roof of an empty layer is empty too.
    if (current.empty()) break;
    append(all, current);
  }
  return all;
}

// Tiles given by tile coordinates (i, j) -> (x + 2i, y + 2j).
TILES fromCells(const std::vector<std::pair<int, int>>& cells, int layer) {
  TILES tiles;
  // Negative i and j give negative coordinates, so shapes built this way are centred on (0, 0).
  for (const auto& [i, j] : cells) add(tiles, 2 * i, 2 * j, layer);
  return tiles;
}

TILES pyramid(int size, int maxLayers) {
  // Size 0 gives a 4 by 3 base and size 4 an 8 by 5 one, unless the board allows fewer rows.
  const int cols = 4 + size;
  const int rows = std::min(shapeRows(), 3 + size / 2);
  if (cols > gridColumns()) return {};
  TILES base;
  fAddRect(base, 0, 0, cols, rows, 0);
  // Each half roof is one tile smaller in both directions, so the last layer is one row or one
  // column deep.
  return stackUp(base, maxLayers, fRoofHalf);
}

TILES ziggurat(int size, int maxLayers) {
  const int cols = 5 + size;
  // Same rule as pyramid, but one column wider with rows rounded up: size 1 gives 6 by 4.
  const int rows = std::min(shapeRows(), 3 + (size + 1) / 2);
  if (cols > gridColumns()) return {};
  TILES base;
  fAddRect(base, 0, 0, cols, rows, 0);
  // Stacked roofs drop the outer ring, so each layer sits straight above the one below and is one
  // tile in on every side.
  return stackUp(base, maxLayers, fRoofStacked);
}

// A shell on a wide base with a head and a tail, shrinking towards a single cap.
TILES turtle(int size, int maxLayers) {
  const int width = 6 + size;
  const int height = std::min(shapeRows(), 4 + size / 2);
  if (width + 2 > gridColumns()) return {};  // with its head and tail
  TILES tiles;
  fAddRect(tiles, 0, 0, width, height, 0);
  // Head and tail lie one tile outside the shell's left and right edges at y = height - 1. That is
  // the middle of the shell's span from 0 to 2 * (height - 1), and it falls half a tile off the
  // rows when height is even.
  add(tiles, -2, height - 1, 0);
  add(tiles, 2 * width, height - 1, 0);
  int top = 0;
  // Stopping before maxLayers - 1 keeps a layer free for the cap. Layer k is inset 2k tiles left
  // and right and k tiles top and bottom. Size 0 (6 by 4) gets a 2 by 2 layer 1 and then stops.
  for (int k = 1; k < maxLayers - 1; ++k) {
    const int cols = width - 4 * k;
    const int rows = height - 2 * k;
    if (cols < 2 || rows < 2) break;
    fAddRect(tiles, width - cols, height - rows, cols, rows, k);
    top = k;
  }
  // The cap goes at the shell's centre. In the size 0 case that is (5, 3) on layer 2, centred over
  // the 2 by 2 block. If no inner layer fit, it lies on layer 1 when maxLayers allows.
  if (top + 1 < maxLayers) add(tiles, width - 1, height - 1, top + 1);
  return tiles;
}

// Towers standing between the row pairs of a wide base.
TILES towers(int size, int maxLayers) {
  const int count = 3 + size / 2;
  const int rowPairs = 1 + size / 5;
  // height is the tallest tower's top layer; a limit of one layer makes it 0 and the shape empty.
  const int height = std::min(maxLayers - 1, 2 + size / 3);
  if (2 * count + 1 > gridColumns() || 2 * rowPairs > shapeRows() + 1 || height < 1) return {};
  TILES tiles;
  fAddRect(tiles, 0, 0, 2 * count + 1, std::min(shapeRows(), 2 * rowPairs), 0);
  // Towers stand on tile columns 1, 3, 5 and so on, at y = 4 * pair + 1, so each rests on both
  // rows of its pair. Tops alternate in a chequer by (pair + i) % 2. Size 0 gives towers at x 2, 6
  // and 10 with tops on layers 2, 1 and 2 when maxLayers is at least 3.
  for (int pair = 0; pair < rowPairs; ++pair)
    for (int i = 0; i < count; ++i)
      for (int layer = 1; layer <= height - (pair + i) % 2; ++layer) add(tiles, 2 + 4 * i, 4 * pair + 1, layer);
  return tiles;
}

// Two piers joined by a deck, with a raised walkway.
TILES bridge(int size, int maxLayers) {
  const int length = 7 + size;
  if (length > gridColumns()) return {};
  // Piers widen from size 6 and the deck grows to three rows from size 4.
  const int pierCols = size >= 6 ? 3 : 2;
  const int pierRows = std::min(shapeRows(), 5 + size / 3);
  const int deckRows = size >= 4 ? 3 : 1;
  const int deckY = pierRows - 1 - (deckRows - 1);  // the deck runs at the piers' middle
  TILES tiles;
  for (int side = 0; side < 2; ++side) {
    TILES pier;
    // Each pier is stacked alone so its half roofs never reach across the gap. The right pier
    // starts at 2 * (length - pierCols) so it ends on the last column.
    fAddRect(pier, side == 0 ? 0 : 2 * (length - pierCols), 0, pierCols, pierRows, 0);
    append(tiles, stackUp(pier, maxLayers, fRoofHalf));
  }
  const int deckFrom = 2 * pierCols;
  const int deckCols = length - 2 * pierCols;
  // With pierRows 5 and deckRows 3, deckY is 2 and the deck rows sit at y 2, 4 and 6 around the
  // piers' middle at 4. An odd deckY puts the deck half a tile off the pier rows.
  fAddRect(tiles, deckFrom, deckY, deckCols, deckRows, 0);
  // The walkway lies on layer 1 over the deck's first row and, for a three-row deck, its third
  // row. Each tile is shifted half a tile right to span two deck tiles, so deckCols - 1 of them
  // fit.
  if (maxLayers > 1)
    for (int j = 0; j < deckRows; j += 2)
      for (int i = 0; i + 1 < deckCols; ++i) add(tiles, deckFrom + 1 + 2 * i, deckY + 2 * j, 1);
  return tiles;
}

TILES cross(int size, int maxLayers) {
  const int arm = 2 + size / 2;
  // The vertical arm stops at 3 tiles each way however long the horizontal arm grows.
  const int armY = std::min(3, arm);
  const int thick = size >= 3 ? 1 : 0;
  if (2 * arm + 1 > gridColumns()) return {};
  TILES tiles;
  // Each layer sits straight above layer 0 with both arms one tile shorter, while bar thickness
  // stays. Size 0 gives 9 tiles on layer 0, 5 on layer 1 and 1 on layer 2.
  for (int k = 0; k < maxLayers; ++k) {
    std::vector<std::pair<int, int>> cells;
    const int a = arm - k;
    const int b = armY - k;
    if (a < 0) break;
    // Looping to max(b, thick) keeps the thick bar's rows in range after b drops below thick. Once
    // b is negative, only the horizontal bar remains.
    for (int j = -std::max(b, thick); j <= std::max(b, thick); ++j)
      for (int i = -std::max(a, thick); i <= std::max(a, thick); ++i) {
        const bool horizontal = std::abs(j) <= thick && std::abs(i) <= a;
        const bool vertical = std::abs(i) <= thick && std::abs(j) <= b;
        if (horizontal || vertical) cells.emplace_back(i, j);
      }
    if (cells.empty()) break;
    append(tiles, fromCells(cells, k));
  }
  return tiles;
}

// Rows shrinking by one tile per row away from the middle, each row centred, so the edges step by
// half a tile.
TILES diamond(int size, int maxLayers) {
  const int widest = 5 + size;
  if (widest > gridColumns()) return {};
  TILES tiles;
  for (int k = 0; k < maxLayers; ++k) {
    // Row j has widest - 2k - |j| tiles, with at most three rows each side of the middle. Each
    // layer loses two tiles per row, so x parity is kept and tiles sit straight above. Widest 5
    // gives rows of 2,3,4,5,4,3,2, then 1,2,3,2,1, then one tile.
    const int rowsEachSide = std::min(3, widest - 2 * k - 1);
    if (widest - 2 * k < 1) break;
    for (int j = -rowsEachSide; j <= rowsEachSide; ++j) {
      const int length = widest - 2 * k - std::abs(j);
      // Starting at -(length - 1) centres each row on x = 0.
      for (int i = 0; i < length; ++i) add(tiles, -(length - 1) + 2 * i, 2 * j, k);
    }
  }
  return tiles;
}

// A walled yard with corner turrets and an island in the middle.
TILES frame(int size, int maxLayers) {
  const int width = 8 + size;
  // Shapes wider than 12 tiles take one row fewer than the board limit.
  const int height = std::min(width > 12 ? shapeRows() - 1 : shapeRows(), 5 + size / 3);
  if (width > gridColumns()) return {};
  TILES tiles;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      if (i == 0 || j == 0 || i == width - 1 || j == height - 1) add(tiles, 2 * i, 2 * j, 0);
  if (maxLayers > 1) {
    // Every other inner tile of the top and bottom walls gets a tile straight above on layer 1.
    for (int i = 1; i + 1 < width; i += 2) add(tiles, 2 * i, 0, 1), add(tiles, 2 * i, 2 * (height - 1), 1);
    // Corners rise to layer 2 at most, or lower when maxLayers is lower.
    for (int layer = 1; layer < std::min(maxLayers, 3); ++layer) {
      add(tiles, 0, 0, layer);
      add(tiles, 2 * (width - 1), 0, layer);
      add(tiles, 0, 2 * (height - 1), layer);
      add(tiles, 2 * (width - 1), 2 * (height - 1), layer);
    }
  }
  if (width >= 8 && height >= 5) {
    TILES island;
    // The island starts at tile (2, 2) and spans width - 4 by height - 4 tiles, leaving one empty
    // tile between it and the walls on every side.
    fAddRect(island, 4, 4, width - 4, height - 4, 0);
    append(tiles, stackUp(island, maxLayers, fRoofHalf));
  }
  return tiles;
}

// Block letters three tiles wide and five high.
const std::vector<std::string>& letter(char c) {
  // Each string is one row from top to bottom, and '#' marks a tile for fAddMask.
  static const std::vector<std::string> kG = {"###", "#..", "#.#", "#.#", "###"};
  static const std::vector<std::string> kO = {"###", "#.#", "#.#", "#.#", "###"};
  static const std::vector<std::string> kZ = {"###", "..#", ".#.", "#..", "###"};
  static const std::vector<std::string> kE = {"###", "#..", "##.", "#..", "###"};
  static const std::vector<std::string> kN = {"#.#", "###", "###", "#.#", "#.#"};
  static const std::vector<std::string> kJ = {"..#", "..#", "..#", "#.#", "###"};
  static const std::vector<std::string> kA = {".#.", "#.#", "###", "#.#", "#.#"};
  static const std::vector<std::string> kD = {"##.", "#.#", "#.#", "#.#", "##."};
  static const std::vector<std::string> kT = {"###", ".#.", ".#.", ".#.", ".#."};
  static const std::vector<std::string> kI = {"###", ".#.", ".#.", ".#.", "###"};
  static const std::vector<std::string> kL = {"#..", "#..", "#..", "#..", "###"};
  static const std::vector<std::string> kW = {"#.#", "#.#", "###", "###", "#.#"};
  static const std::vector<std::string> kX = {"#.#", "#.#", ".#.", "#.#", "#.#"};
  switch (c) {
    case 'G': return kG;
    case 'O': return kO;
    case 'Z': return kZ;
    case 'E': return kE;
    case 'N': return kN;
    case 'J': return kJ;
    case 'A': return kA;
    case 'D': return kD;
    case 'T': return kT;
    case 'I': return kI;
    case 'L': return kL;
    case 'W': return kW;
    // Any other character gets kX's shape.
    default: return kX;
  }
}

TILES letters(int size, int maxLayers) {
  struct WORD {
    const char* text;
    int layers;
  };
  // size indexes this table directly, so sizes 0 to 9 run from flat two-letter words to
  // four-letter words three layers tall.
  static const WORD kWords[] = {{"GO", 1}, {"ZEN", 1}, {"GO", 2}, {"JADE", 1}, {"ZEN", 2},
                                {"TILE", 2}, {"JADE", 2}, {"WIN", 3}, {"TILE", 3}, {"JADE", 3}};
  if (size >= static_cast<int>(std::size(kWords))) return {};
  const WORD& word = kWords[size];
  const int layers = std::min(word.layers, maxLayers);
  TILES tiles;
  int x = 0;
  // Letters sit 8 units apart: three tiles of glyph and one tile of gap.
  for (const char* c = word.text; *c != '\0'; ++c, x += 8)
    for (int layer = 0; layer < layers; ++layer) fAddMask(tiles, x, 0, layer, letter(*c));
  return tiles;
}

// Columns rising in steps from left to right, or to a peak in the middle.
TILES steps(int size, int maxLayers, bool peak) {
  const int cols = 6 + size;
  const int rows = std::min(shapeRows(), 3 + size / 3);
  if (cols > gridColumns()) return {};
  TILES tiles;
  for (int i = 0; i < cols; ++i) {
    // Stairs rise with the column index, and mountains with the distance to the nearer end.
    const int rise = peak ? std::min(i, cols - 1 - i) : i;
    // Height climbs one layer per two columns. With 6 columns, stairs top out at 0,0,1,1,2,2 and
    // mountain at 0,0,1,1,0,0.
    const int height = std::min(maxLayers - 1, rise / 2);
    for (int layer = 0; layer <= height; ++layer) fAddRect(tiles, 2 * i, 0, 1, rows, layer);
  }
  return tiles;
}

TILES stairs(int size, int maxLayers) { return steps(size, maxLayers, false); }
TILES mountain(int size, int maxLayers) { return steps(size, maxLayers, true); }

// Two wings that widen away from a raised body.
TILES butterfly(int size, int maxLayers) {
  const int span = 2 + size / 2;
  if (2 * span + 1 > gridColumns()) return {};
  TILES base;
  for (int j = -3; j <= 3; ++j) {
    // reach is span on the outer rows and shrinks towards the middle row, never below 1. With span
    // 2 it is 1 on the middle row and 2 elsewhere, since integer division drops the smaller cuts.
    const int reach = std::max(1, span - (3 - std::abs(j)) * span / 5);
    for (int i = 1; i <= reach; ++i) add(base, 2 * i, 2 * j, 0), add(base, -2 * i, 2 * j, 0);
    // The body column covers only the five middle rows, so the outer rows split into two wing
    // tips.
    if (std::abs(j) <= 2) add(base, 0, 2 * j, 0);
  }
  // The wings get at most one stacked roof layer.
  TILES tiles = stackUp(base, std::min(maxLayers, 2), fRoofStacked);
  // The body rises straight up over x = 0: the middle row to layer maxLayers - 1, and rows one
  // above and below to one layer less.
  for (int layer = 1; layer < maxLayers; ++layer)
    for (int j = -1; j <= 1; ++j)
      if (layer + std::abs(j) < maxLayers) add(tiles, 0, 2 * j, layer);
  return tiles;
}

// Walls, corner towers and a keep.
TILES fortress(int size, int maxLayers) {
  const int width = 9 + size;
  // Past 12 tiles wide, the height is fixed at one row under the board limit whatever the size.
  const int height = width > 12 ? shapeRows() - 1 : std::min(shapeRows(), 6 + size / 3);
  if (width > gridColumns()) return {};
  TILES tiles;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      if (i == 0 || j == 0 || i == width - 1 || j == height - 1) add(tiles, 2 * i, 2 * j, 0);
  const int towerTop = std::min(maxLayers - 1, 2);
  for (int layer = 1; layer <= towerTop; ++layer) {
    // Towers stand half a tile in from each corner, over the corner tile, its two wall neighbours
    // and the inner corner tile added at the end, rising to layer 2 at most.
    add(tiles, 1, 1, layer);
    add(tiles, 2 * width - 3, 1, layer);
    add(tiles, 1, 2 * height - 3, layer);
    add(tiles, 2 * width - 3, 2 * height - 3, layer);
  }
  TILES keep;
  // The keep starts at tile (3, 2) and is width - 6 by height - 4 tiles. That leaves two empty
  // columns to each side wall and one row to the top and bottom walls.
  fAddRect(keep, 6, 4, width - 6, height - 4, 0);
  append(tiles, stackUp(keep, maxLayers, fRoofHalf));
  // inner corners under the towers
  add(tiles, 2, 2, 0);
  add(tiles, 2 * width - 4, 2, 0);
  add(tiles, 2, 2 * height - 4, 0);
  add(tiles, 2 * width - 4, 2 * height - 4, 0);
  return tiles;
}

// An arrow pointing right: a shaft one or three rows thick and a triangular head.
TILES arrow(int size, int maxLayers) {
  const int half = std::min(3, 2 + size / 3);  // head rows above and below the middle row
  const int shaft = 3 + size;                  // shaft length in tiles
  const int thick = size >= 4 ? 1 : 0;         // shaft rows above and below the middle row
  if (shaft + half + 1 > gridColumns()) return {};
  // A set holds the cells, so base tiles come out sorted by column, then row.
  std::set<std::pair<int, int>> cells;
  for (int j = -thick; j <= thick; ++j)
    for (int i = 0; i < shaft; ++i) cells.insert({i, j});
  // Head column shaft + c keeps rows within half - c of the middle, so the point is one tile at
  // column shaft + half, matching the width check. Size 0 gives head columns of 5, 3 and 1 tiles.
  for (int c = 0; c <= half; ++c)
    for (int j = -(half - c); j <= half - c; ++j) cells.insert({shaft + c, j});
  TILES base;
  for (const auto& [i, j] : cells) add(base, 2 * i, 2 * j, 0);
  // Even sizes take stacked roofs, odd sizes half roofs.
  return stackUp(base, maxLayers, size % 2 == 0 ? fRoofStacked : fRoofHalf);
}

TILES heart(int size, int maxLayers) {
  static const std::vector<std::vector<std::string>> kMasks = {
      {".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."},
      {".###.###.", "#########", "#########", ".#######.", "..#####..", "...###...", "....#...."},
      {".####.####.", "###########", "###########", "###########", "..#######..", "....###....", ".....#....."},
      {".#####.#####.", "#############", "#############", "#############", "..#########..", "....#####....",
       "......#......"},
      {"..######.######..", ".###############.", "#################", ".###############.", "...###########...",
       ".....#######.....", ".......###......."},
  };
  // Sizes pair up per mask: size / 2 picks the mask, so 10 and above are empty. Parity picks the
  // roof: even sizes take half roofs, odd sizes stacked.
  if (size >= static_cast<int>(kMasks.size()) * 2) return {};
  TILES base;
  fAddMask(base, 0, 0, 0, kMasks[static_cast<std::size_t>(size / 2)]);
  return stackUp(base, maxLayers, size % 2 == 0 ? fRoofHalf : fRoofStacked);
}

// A raised heart with petals on its sides and corners.
TILES flower(int size, int maxLayers) {
  if (size > 6) return {};
  const int petal = 2 + size / 3;  // petal width in tiles
  TILES tiles;
  TILES heartBlock;
  // The heart is 3 by 3 tiles centred on the origin, spanning -2 to 2 in x and y.
  fAddRect(heartBlock, -2, -2, 3, 3, 0);
  append(tiles, stackUp(heartBlock, maxLayers, fRoofHalf));
  // Each petal is stacked alone under half roofs, capped at 2 + size / 3 layers, so its roofs
  // never join the heart or other petals.
  const auto addPetal = [&](int x, int y, int cols, int rows) {
    TILES leaf;
    fAddRect(leaf, x, y, cols, rows, 0);
    append(tiles, stackUp(leaf, std::min(maxLayers, 2 + size / 3), fRoofHalf));
  };
  // east and west, one tile apart from the heart
  addPetal(6, -2, petal, 3);
  // Starting at -6 - 2 * (petal - 1) ends the west petal at x = -6, mirroring the east one
  // starting at 6.
  addPetal(-6 - 2 * (petal - 1), -2, petal, 3);
  // north and south, touching it
  if (size >= 1) {
    // At x = -1 the two-tile petal covers x -1 and 1, centred over the heart's middle column.
    addPetal(-1, -6, 2, 2);
    addPetal(-1, 4, 2, 2);
  }
  // corners
  if (size >= 2) {
    // Corner petals start at 4 on the positive side and -6 on the negative, covering 4 to 6 units
    // out from the centre on both sides.
    for (int sx : {-1, 1})
      for (int sy : {-1, 1}) addPetal(sx > 0 ? 4 : -6, sy > 0 ? 4 : -6, 2, 2);
  }
  if (size >= 4) {
    // From size 4, single-column petals sit directly beyond the east and west petals' outer
    // columns, in the corner petals' rows.
    addPetal(8 + 2 * (petal - 1), -6, 1, 2);
    addPetal(-8 - 2 * (petal - 1), -6, 1, 2);
    addPetal(8 + 2 * (petal - 1), 4, 1, 2);
    addPetal(-8 - 2 * (petal - 1), 4, 1, 2);
  }
  return tiles;
}

// Columns side by side, each under half-set roofs.
TILES combs(int size, int maxLayers) {
  const int width = size >= 6 ? 3 : 2;
  // Columns repeat every width + 1 tiles, leaving a one-tile gap, and their count is capped by how
  // many such steps fit on the board.
  const int columns = std::min(3 + size / 2, (gridColumns() + 1) / (width + 1));
  const int rows = std::min(shapeRows(), 3 + size / 2);
  if (columns * (width + 1) - 1 > gridColumns() || size > 11) return {};
  TILES tiles;
  for (int c = 0; c < columns; ++c) {
    TILES column;
    fAddRect(column, 2 * (width + 1) * c, 0, width, rows, 0);
    // Each column is stacked alone: a 2-wide column gets one half roof, a 3-wide column two.
    append(tiles, stackUp(column, maxLayers, fRoofHalf));
  }
  return tiles;
}

TILES twins(int size, int maxLayers) {
  const int cols = 3 + size / 2;
  const int rows = std::min(shapeRows(), 3 + (size + 1) / 2);
  if (2 * cols + 1 > gridColumns()) return {};
  TILES tiles;
  for (int side = 0; side < 2; ++side) {
    TILES base;
    // The second block starts one tile past the first.
    fAddRect(base, side * 2 * (cols + 1), 0, cols, rows, 0);
    append(tiles, stackUp(base, maxLayers, fRoofHalf));
  }
  // One tile fills the gap on the bottom row, joining the blocks on layer 0.
  fAddRect(tiles, 2 * cols, 2 * (rows - 1), 1, 1, 0);
  return tiles;
}

TILES hourglass(int size, int maxLayers) {
  const int widest = 5 + size;
  if (widest > gridColumns()) return {};
  TILES tiles;
  for (int k = 0; k < maxLayers; ++k) {
    bool any = false;
    for (int j = -3; j <= 3; ++j) {
      // Outer rows are longest and the middle row is three tiles shorter. Upper layers lose two
      // tiles per row and skip the outer rows. Widest 5 gives rows of 5,4,3,2,3,4,5, then 2,1, a
      // gap, 1,2, then nothing.
      const int length = widest - 2 * k - (3 - std::abs(j));
      if (length < 1 || (k > 0 && std::abs(j) == 3)) continue;
      any = true;
      for (int i = 0; i < length; ++i) add(tiles, -(length - 1) + 2 * i, 2 * j, k);
    }
    // An empty layer ends the loop, since later layers are shorter still.
    if (!any) break;
  }
  return tiles;
}

// A band of columns that rise and fall by half tiles; the columns away from the middle line carry
// one or two more layers, each half a tile lower than the one below.
TILES wave(int size, int maxLayers) {
  const int cols = 8 + size;
  // Rows are capped at 5 directly, not through shapeRows.
  const int rows = std::min(5, 3 + size / 3);
  if (cols > gridColumns()) return {};
  // Lift per column in half tiles, repeating every 8 columns; positive lift means a smaller y.
  static const int kLift[8] = {0, 1, 2, 2, 1, 0, -1, -1};
  TILES tiles;
  for (int i = 0; i < cols; ++i) {
    const int lift = kLift[i % 8];
    // A column with lift L carries |L| extra layers, and layer n starts at y = -lift + n with rows
    // - n tiles. Lift 2 with 3 rows gives y -2, 0, 2 on layer 0, then -1, 1, then 0.
    for (int layer = 0; layer < maxLayers && layer <= std::abs(lift); ++layer)
      for (int j = 0; j < rows - layer; ++j) add(tiles, 2 * i, 2 * j - lift + layer, layer);
  }
  return tiles;
}

// Nested frames, each half a tile inside the one below, around a chequered yard.
TILES rings(int size, int maxLayers) {
  const int width = 7 + size;
  const int height = std::min(shapeRows(), 5 + size / 2);
  if (width > gridColumns()) return {};
  TILES tiles;
  for (int k = 0; k < maxLayers; ++k) {
    // With width 7 and height 5, layer 1 is a 6 by 4 ring from (1, 1) and layer 2 a 5 by 3 ring
    // from (2, 2). The loop stops once either side drops below 2.
    const int w = width - k;
    const int h = height - k;
    if (w < 2 || h < 2) break;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const bool border = i == 0 || j == 0 || i == w - 1 || j == h - 1;
        // The yard is only on layer 0, on tiles at least two in from the border whose i + j is
        // even.
        const bool yard = k == 0 && i >= 2 && j >= 2 && i < w - 2 && j < h - 2 && (i + j) % 2 == 0;
        if (border || yard) add(tiles, k + 2 * i, k + 2 * j, k);
      }
  }
  return tiles;
}

}  // namespace

void fAddRect(std::vector<QS_GRID_TILE>& tiles, int x, int y, int cols, int rows, int layer) {
  // Tiles step by 2 units from (x, y); zero or negative counts add nothing.
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) add(tiles, x + 2 * i, y + 2 * j, layer);
}

void fAddMask(std::vector<QS_GRID_TILE>& tiles, int x, int y, int layer, const std::vector<std::string>& rows) {
  // Row r goes to y + 2r and character c to x + 2c. Only '#' adds a tile, so rows may differ in
  // length.
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] == '#') add(tiles, x + 2 * static_cast<int>(c), y + 2 * static_cast<int>(r), layer);
}

std::vector<QS_GRID_TILE> fRoofStacked(const std::vector<QS_GRID_TILE>& layer) {
  // Only x and y go in the set, so the layer's layer numbers are ignored. A 3 by 3 block yields
  // just its centre tile, one layer up.
  std::set<std::pair<int, int>> at;
  for (const QS_GRID_TILE& t : layer) at.insert({t.x, t.y});
  TILES roof;
  for (const QS_GRID_TILE& t : layer)
    if (at.count({t.x - 2, t.y}) && at.count({t.x + 2, t.y}) && at.count({t.x, t.y - 2}) && at.count({t.x, t.y + 2}))
      add(roof, t.x, t.y, t.layer + 1);
  return roof;
}

std::vector<QS_GRID_TILE> fRoofHalf(const std::vector<QS_GRID_TILE>& layer) {
  std::set<std::pair<int, int>> at;
  for (const QS_GRID_TILE& t : layer) at.insert({t.x, t.y});
  TILES roof;
  // A tile gets a roof when its right, lower and lower-right neighbours exist, and the roof is
  // centred on the four. An n by m block yields n - 1 by m - 1.
  for (const QS_GRID_TILE& t : layer)
    if (at.count({t.x + 2, t.y}) && at.count({t.x, t.y + 2}) && at.count({t.x + 2, t.y + 2}))
      add(roof, t.x + 1, t.y + 1, t.layer + 1);
  return roof;
}

const std::vector<QS_SHAPE_FAMILY>& fShapeFamilies() {
  // The list is built on the first call. Each function takes (size, maxLayers) and returns the
  // shape's tiles, or an empty list for sizes it rejects.
  static const std::vector<QS_SHAPE_FAMILY> kFamilies = {
      {"pyramid", pyramid}, {"turtle", turtle},     {"towers", towers},       {"bridge", bridge},
      {"cross", cross},     {"diamond", diamond},   {"frame", frame},         {"letters", letters},
      {"stairs", stairs},   {"mountain", mountain}, {"butterfly", butterfly}, {"fortress", fortress},
      {"arrow", arrow},     {"heart", heart},       {"flower", flower},       {"combs", combs},
      {"twins", twins},     {"hourglass", hourglass}, {"wave", wave},         {"rings", rings},
      {"ziggurat", ziggurat},
  };
  return kFamilies;
}

}  // namespace QOR
