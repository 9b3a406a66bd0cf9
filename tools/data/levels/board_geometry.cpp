/*
 * Builds the tile metrics, board geometry and free rule for our tile set and the 1024 x 768 screen
 * once, as function-local statics, and answers the builder's questions about grid tiles through
 * them. Each tile query first turns a grid tile into a screen place with fTilePlace and then asks
 * the geometry (places, faces, grid area) or the free rule (covering, side neighbours, overlaps).
 * isTileClearOfPanel adds the panel test on a box spanning back, face and shadow, and fDrawOrder
 * repeats the game's layer-then-distance order with a stable sort.
 */
#include "tools/data/levels/board_geometry.h"

#include <algorithm>
#include <vector>

namespace QOR {

namespace {

// What the in-game panel covers: its top row, and a box around each lower corner slot.
constexpr int kPanelTopBand = 72;
// Each corner box runs 150 pixels in from its side of the screen and from y 622 down to the
// screen's bottom at 768.
constexpr int kCornerBoxWidth = 150;
constexpr int kCornerBoxTop = 622;

// The comparisons are strict, so a tile box that only touches a panel box, for example right ==
// boxLeft, does not count as overlapping.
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
  // Both arguments call fTileMetrics, which builds its static on the first call, so the metrics
  // always exist before the geometry is built from them.
  static const TILE_GEOMETRY kGeometry(fTileMetrics(),
                                       TILE_GEOMETRY::OriginOn(fTileMetrics(), QS_POINT(kScreenWidth, kScreenHeight)));
  return kGeometry;
}

const FREE_RULE& fFreeRule() {
  static const FREE_RULE kRule(fTileMetrics());
  return kRule;
}

QS_VEC2 fTilePlace(const QS_GRID_TILE& tile) { return fBoardGeometry().PlaceOf(tile.x, tile.y); }

bool isInsideGrid(const QS_GRID_TILE& tile) { return fBoardGeometry().isInsideGrid(fTilePlace(tile)); }

GRID_POSITION fGridCentre() {
  const BOARD_AREA grid = fBoardGeometry().GridArea();
  // The middle is taken in screen coordinates from the grid area's edges and then turned back into
  // a grid position.
  return fBoardGeometry().GridOf(QS_VEC2((grid.left + grid.right) / 2.0f, (grid.top + grid.bottom) / 2.0f));
}

GRID_POSITION fGridEnd() {
  const BOARD_AREA grid = fBoardGeometry().GridArea();
  return fBoardGeometry().GridOf(QS_VEC2(grid.right, grid.bottom));
}

bool isTileClearOfPanel(const QS_GRID_TILE& tile) {
  // The back's picture at the tile's back, the face's (of the same size) one layer offset right and
  // up, the shadow's shifted right and down, and the shadow's shift again right of the face's.
  const TILE_GEOMETRY& geometry = fBoardGeometry();
  const QS_VEC2 place = fTilePlace(tile);
  const QS_POINT size = geometry.BackSize();
  const float halfX = static_cast<float>(size.x / 2);
  const float halfY = static_cast<float>(size.y / 2);
  const QS_VEC2 back = geometry.BackAt(place, tile.layer);
  const QS_VEC2 face = geometry.FaceAt(place, tile.layer);
  const QS_VEC2 shadow = geometry.ShadowAt(place, tile.layer);
  const float left = back.x - halfX;
  // The right edge is the face's right side plus the shadow offset, which covers the shadow drawn
  // right of the face.
  const float right = face.x + halfX + static_cast<float>(geometry.GetMetrics().shadow_offsetX);
  const float top = face.y - halfY;
  const float bottom = shadow.y + halfY;
  // A tile whose top reaches into the panel's top band (y below 72) fails here, as does any tile
  // that leaves the screen.
  if (left < 0.0f || right > kScreenWidth || top < kPanelTopBand || bottom > kScreenHeight) return false;
  if (overlaps(left, top, right, bottom, 0.0f, kCornerBoxTop, kCornerBoxWidth, kScreenHeight)) return false;
  if (overlaps(left, top, right, bottom, kScreenWidth - kCornerBoxWidth, kCornerBoxTop, kScreenWidth, kScreenHeight))
    return false;
  return true;
}

bool isCovering(const QS_GRID_TILE& o, const QS_GRID_TILE& c) {
  return fFreeRule().Blocking(fTilePlace(o), o.layer, fTilePlace(c), c.layer) == FREE_RULE::kCovering;
}

int fSideNeighbour(const QS_GRID_TILE& o, const QS_GRID_TILE& c) {
  switch (fFreeRule().Blocking(fTilePlace(o), o.layer, fTilePlace(c), c.layer)) {
    case FREE_RULE::kLeftNeighbour: return -1;
    case FREE_RULE::kRightNeighbour: return 1;
    default: return 0;
  }
}

bool isOver(const QS_GRID_TILE& o, const QS_GRID_TILE& c) {
  return o.layer > c.layer && fFreeRule().Covers(fTilePlace(o), fTilePlace(c));
}

bool isOverlapping(const QS_GRID_TILE& a, const QS_GRID_TILE& b) {
  return a.layer == b.layer && fFreeRule().Overlaps(fTilePlace(a), fTilePlace(b));
}

std::vector<int> fDrawOrder(const std::vector<QS_GRID_TILE>& tiles) {
  std::vector<int> order(tiles.size());
  // Indices start in list order, so the stable sort below keeps tiles that tie in that order.
  for (std::size_t i = 0; i < tiles.size(); ++i) order[i] = static_cast<int>(i);
  const QS_POINT screen(kScreenWidth, kScreenHeight);
  const auto far = [&tiles, screen](int t) { return TILE_GEOMETRY::SortDistance(fTilePlace(tiles[t]), screen); };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    // Lower layers come first, and within a layer the tile with the larger sort distance comes
    // first.
    if (tiles[a].layer != tiles[b].layer) return tiles[a].layer < tiles[b].layer;
    return far(a) > far(b);
  });
  return order;
}

BOARD_AREA fFaceArea(const QS_GRID_TILE& tile) { return fBoardGeometry().FaceArea(fTilePlace(tile), tile.layer); }

}  // namespace QOR
