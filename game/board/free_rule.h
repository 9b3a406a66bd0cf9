// The free rule over plain values: tiles given by their cell (the place of TILE_GEOMETRY, before
// the layer shift) and their layer, in the tile metrics of a tile set. The board's chips, the
// deal, its search, the level check, the level editor and the data builder all ask it.
//
// A tile is blocked by a tile one layer up within half a tile of it in x and in y (one two or more
// layers up never blocks it directly), or by a side neighbour on each side (its own layer, a tile
// width exactly to the left and to the right, rows within half a tile). Besides that rule, a tile
// none of whose face shows where a click is taken, every pixel of its face under the bodies of
// tiles drawn over it or in an area of the screen closed to clicks (its outside and the panel's
// parts, given to the rule in the board's own places), is not free while that lasts, so every free
// tile shows part of its face to click.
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

  // The rule of tiles of no size (all 0 metrics) and no closed area.
  FREE_RULE() = default;
  // The rule in those metrics; closed: the areas of the screen (in the places the tiles are given
  // in) where no click is taken, each a pixel area as BOARD_AREA::Overlaps takes a point. None
  // when every pixel of a face may take a click.
  explicit FREE_RULE(const TILE_METRICS& metrics, std::vector<BOARD_AREA> closed = {});

  // How the tile on cell other, layer otherLayer, stands to the one on cell, layer.
  BLOCKING Blocking(const QOR::QS_VEC2& other, std::int32_t otherLayer, const QOR::QS_VEC2& cell,
                    std::int32_t layer) const;
  // Whether a tile on the cell upper, one layer up, covers one on the cell lower: within half a
  // tile of it in x and in y (squares of the differences truncated, as the rule has always
  // compared).
  bool Covers(const QOR::QS_VEC2& upper, const QOR::QS_VEC2& lower) const { return isWithinHalfTile(upper, lower); }
  // Whether two tiles of one layer on those cells overlap: as close as a tile one layer up that
  // covers (Covers), so one of them would stand on the other.
  bool Overlaps(const QOR::QS_VEC2& a, const QOR::QS_VEC2& b) const { return isWithinHalfTile(a, b); }

  // The tiles on the board that block one tile, counted by how they stand to it (Blocking).
  struct BLOCKERS {
    int covering = 0;
    int left = 0;
    int right = 0;
    // Counts a tile that stands to it so in (step 1) or out (step -1); one that does not block
    // it changes nothing.
    void Add(BLOCKING kind, int step = 1) {
      covering += kind == kCovering ? step : 0;
      left += kind == kLeftNeighbour ? step : 0;
      right += kind == kRightNeighbour ? step : 0;
    }
    // Free unless a tile covers it or it has a side neighbour on each side.
    bool isFreeGiven() const { return covering == 0 && (left == 0 || right == 0); }
  };
  // The rule's whole answer: free given the tiles that cover it and stand beside it, and its face
  // not hidden (isFaceHidden () answers that, asked only when the tiles around leave it free).
  template <typename FACE_HIDDEN>
  static bool isFree(const BLOCKERS& around, const FACE_HIDDEN& isFaceHidden) {
    return around.isFreeGiven() && !isFaceHidden();
  }

  // Whether a tile on otherLayer is drawn over one on layer: the board draws layer by layer, and
  // within a layer in its list's order (laterInLayer: the other comes later).
  static bool isDrawnOver(std::int32_t otherLayer, std::int32_t layer, bool laterInLayer) {
    return otherLayer > layer || (otherLayer == layer && laterInLayer);
  }
  // Whether no pixel of the face takes a click: each lies on one of the bodies (those of the
  // tiles drawn over it) or in one of the rule's closed areas.
  bool isFaceHidden(const BOARD_AREA& face, const TILE_AREA* over, std::size_t count) const;

  // A tile by its cell and layer.
  struct PLACED {
    QOR::QS_VEC2 cell;
    std::int32_t layer = 0;
  };
  // Whether the tile other may hide tile's face: drawn over it (laterInLayer: as isDrawnOver), its
  // body over the face, and not covering it (its face matters only once those are gone).
  bool MayHideFace(const PLACED& other, const PLACED& tile, bool laterInLayer) const {
    return isDrawnOver(other.layer, tile.layer, laterInLayer) &&
           m_geometry.BodyOverlapsFace(other.cell, other.layer, tile.cell, tile.layer) &&
           Blocking(other.cell, other.layer, tile.cell, tile.layer) != kCovering;
  }
  // The tiles of a deal's board that may hide tile c's face (MayHideFace), every tile of its own
  // layer counted as drawn after it, as the deal takes them.
  std::vector<int> FaceHiders(const std::vector<PLACED>& tiles, std::size_t c) const;

  const TILE_GEOMETRY& GetGeometry() const { return m_geometry; }
  const std::vector<BOARD_AREA>& GetClosed() const { return m_closed; }

 private:
  // The truncated square of a float difference (compared, never converted, so any value is safe).
  static double TruncSquare(float d) { return std::trunc(static_cast<double>(d * d)); }
  bool isWithinHalfTile(const QOR::QS_VEC2& a, const QOR::QS_VEC2& b) const {
    return TruncSquare(a.x - b.x) <= m_reachX && TruncSquare(a.y - b.y) <= m_reachY;
  }

  TILE_GEOMETRY m_geometry;
  std::vector<BOARD_AREA> m_closed;
  double m_reachX = 0.0;
  double m_reachY = 0.0;
  float m_width = 0.0f;
};

// The rule's question of every pair of tiles, here so that it inlines.

inline FREE_RULE::BLOCKING FREE_RULE::Blocking(const QOR::QS_VEC2& other, std::int32_t otherLayer,
                                               const QOR::QS_VEC2& cell, std::int32_t layer) const {
  if (otherLayer - layer == 1) return Covers(other, cell) ? kCovering : kNotBlocking;
  if (otherLayer != layer || TruncSquare(other.y - cell.y) > m_reachY) return kNotBlocking;
  const float dx = other.x - cell.x;
  if (dx == m_width) return kRightNeighbour;
  if (dx == -m_width) return kLeftNeighbour;
  return kNotBlocking;
}
