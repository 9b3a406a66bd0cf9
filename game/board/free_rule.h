// The free rule over plain values: tiles given by their cell (the place of TILE_GEOMETRY, before
// the layer shift) and their layer, in the tile metrics of a tile set. The board's chips, the
// deal, its search, the level check, the level editor and the data builder all ask it.
//
// A tile is blocked by a tile one layer up within half a tile of it in x and in y (one two or more
// layers up never blocks it directly), or by a side neighbour on each side (its own layer, a tile
// width exactly to the left and to the right, rows within half a tile). Besides that rule, a tile
// none of whose face is drawn on top, every pixel of its face under the bodies of tiles drawn over
// it, is not free while that lasts, so every free tile shows part of its face to click.
#pragma once

#include "engine/math/qs_vec2.h"
#include "game/board/tile_geometry.h"
#include "game/board/tile_metrics.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class FREE_RULE {
 public:
  // How one tile stands to another: it covers it, it is its side neighbour on the left or on the
  // right, or neither.
  enum BLOCKING { kNotBlocking, kCovering, kLeftNeighbour, kRightNeighbour };

  explicit FREE_RULE(const TILE_METRICS& metrics);

  // How the tile on cell other, layer otherLayer, stands to the one on cell, layer.
  BLOCKING Blocking(const QOR::QS_VEC2& other, std::int32_t otherLayer, const QOR::QS_VEC2& cell,
                    std::int32_t layer) const;
  // Whether a tile on the cell upper, one layer up, covers one on the cell lower: within half a
  // tile of it in x and in y (squares of the differences truncated, as the rule has always
  // compared). Two tiles of one layer that close overlap.
  bool Covers(const QOR::QS_VEC2& upper, const QOR::QS_VEC2& lower) const;
  // Free unless a tile covers it or it has a side neighbour on each side; given how many of each
  // stand on the board.
  static bool isFreeGiven(int covering, int leftNeighbours, int rightNeighbours) {
    return covering == 0 && (leftNeighbours == 0 || rightNeighbours == 0);
  }

  // Whether a tile on otherLayer is drawn over one on layer: the board draws layer by layer, and
  // within a layer in its list's order (laterInLayer: the other comes later).
  static bool isDrawnOver(std::int32_t otherLayer, std::int32_t layer, bool laterInLayer) {
    return otherLayer > layer || (otherLayer == layer && laterInLayer);
  }
  // Whether every pixel of the face lies on one of the bodies (those of the tiles drawn over it).
  static bool isFaceHidden(const BOARD_AREA& face, const TILE_AREA* over, std::size_t count);

  // A tile by its cell and layer.
  struct PLACED {
    QOR::QS_VEC2 cell;
    std::int32_t layer = 0;
  };
  // The tiles of a deal's board that may hide tile c's face: those drawn over it (every tile of its
  // own layer counted as drawn after it, as the deal takes them) whose bodies overlap its face, those
  // that cover it aside (its face matters only once they are gone); none when all of them together
  // cannot hide it.
  std::vector<int> FaceHiders(const std::vector<PLACED>& tiles, std::size_t c) const;

 private:
  // The truncated square of a float difference (compared, never converted, so any value is safe).
  static double TruncSquare(float d) { return std::trunc(static_cast<double>(d * d)); }

  TILE_GEOMETRY m_geometry;
  double m_reachX = 0.0;
  double m_reachY = 0.0;
  float m_width = 0.0f;
};

// The rule's questions of every pair of tiles, here so that they inline.

inline bool FREE_RULE::Covers(const QOR::QS_VEC2& upper, const QOR::QS_VEC2& lower) const {
  return TruncSquare(upper.x - lower.x) <= m_reachX && TruncSquare(upper.y - lower.y) <= m_reachY;
}

inline FREE_RULE::BLOCKING FREE_RULE::Blocking(const QOR::QS_VEC2& other, std::int32_t otherLayer,
                                               const QOR::QS_VEC2& cell, std::int32_t layer) const {
  if (otherLayer - layer == 1) return Covers(other, cell) ? kCovering : kNotBlocking;
  if (otherLayer != layer || TruncSquare(other.y - cell.y) > m_reachY) return kNotBlocking;
  const float dx = other.x - cell.x;
  if (dx == m_width) return kRightNeighbour;
  if (dx == -m_width) return kLeftNeighbour;
  return kNotBlocking;
}
