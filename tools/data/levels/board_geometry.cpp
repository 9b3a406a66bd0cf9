#include "tools/data/levels/board_geometry.h"

namespace QOR {

namespace {

// Drawn extent of a tile around its centre: the back and face cells (the face one layer offset
// up and right) and the shadow (shifted right and down).
constexpr int kCellHalfX = kTileCellX / 2;
constexpr int kCellHalfY = kTileCellY / 2;

// What the in-game panel covers: its top row, and a box around each lower corner slot.
constexpr int kPanelTopBand = 72;
constexpr int kCornerBoxWidth = 150;
constexpr int kCornerBoxTop = 622;

bool overlaps(float left, float top, float right, float bottom, float boxLeft, float boxTop, float boxRight,
              float boxBottom) {
  return left < boxRight && right > boxLeft && top < boxBottom && bottom > boxTop;
}

}  // namespace

const TILE_METRICS& fTileMetrics() {
  static const TILE_METRICS kMetrics = [] {
    TILE_METRICS metrics;
    metrics.layer_offsetX = kLayerOffsetX;
    metrics.layer_offsetY = kLayerOffsetY;
    metrics.shadow_offsetX = kShadowOffsetX;
    metrics.shadow_offsetY = kShadowOffsetY;
    metrics.sizeX = kTileSizeX;
    metrics.sizeY = kTileSizeY;
    metrics.rows = kBoardRows;
    metrics.columns = kBoardColumns;
    return metrics;
  }();
  return kMetrics;
}

const TILE_GEOMETRY& fBoardGeometry() {
  static const TILE_GEOMETRY kGeometry(fTileMetrics(),
                                       TILE_GEOMETRY::OriginOn(fTileMetrics(), QS_POINT(kScreenWidth, kScreenHeight)));
  return kGeometry;
}

QS_VEC2 fTilePlace(const QS_GRID_TILE& tile) { return fBoardGeometry().PlaceOf(tile.x, tile.y); }

bool isInsideGrid(const QS_GRID_TILE& tile) { return fBoardGeometry().isInsideGrid(fTilePlace(tile)); }

bool isTileClearOfPanel(const QS_GRID_TILE& tile) {
  const QS_VEC2 back = fBoardGeometry().BackAt(fTilePlace(tile), tile.layer);
  const float left = back.x - kCellHalfX;
  const float right = back.x + kCellHalfX + kLayerOffsetX + kShadowOffsetX;
  const float top = back.y - kCellHalfY - kLayerOffsetY;
  const float bottom = back.y + kCellHalfY - kShadowOffsetY;
  if (left < 0.0f || right > kScreenWidth || top < kPanelTopBand || bottom > kScreenHeight) return false;
  if (overlaps(left, top, right, bottom, 0.0f, kCornerBoxTop, kCornerBoxWidth, kScreenHeight)) return false;
  if (overlaps(left, top, right, bottom, kScreenWidth - kCornerBoxWidth, kCornerBoxTop, kScreenWidth, kScreenHeight))
    return false;
  return true;
}

bool isCovering(const QS_GRID_TILE& o, const QS_GRID_TILE& c) {
  return FREE_RULE(fTileMetrics()).Blocking(fTilePlace(o), o.layer, fTilePlace(c), c.layer) == FREE_RULE::kCovering;
}

int fSideNeighbour(const QS_GRID_TILE& o, const QS_GRID_TILE& c) {
  switch (FREE_RULE(fTileMetrics()).Blocking(fTilePlace(o), o.layer, fTilePlace(c), c.layer)) {
    case FREE_RULE::kLeftNeighbour: return -1;
    case FREE_RULE::kRightNeighbour: return 1;
    default: return 0;
  }
}

bool isOverlapping(const QS_GRID_TILE& a, const QS_GRID_TILE& b) {
  return a.layer == b.layer && FREE_RULE(fTileMetrics()).Covers(fTilePlace(a), fTilePlace(b));
}

BOARD_AREA fFaceArea(const QS_GRID_TILE& tile) { return fBoardGeometry().FaceArea(fTilePlace(tile), tile.layer); }

TILE_AREA fTileArea(const QS_GRID_TILE& tile) { return fBoardGeometry().TileArea(fTilePlace(tile), tile.layer); }

}  // namespace QOR
