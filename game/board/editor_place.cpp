// Where the level editor puts a tile: the cell and layer the pointer designates, why a click there
// places nothing, and the bounds every tile keeps when all of them move. The cursor tile, the click
// and the placement ask here, so the cursor shows exactly where a click places a tile.
#include "engine/math/float_to_int.h"
#include "engine/service/qc_log.h"
#include "game/board/mahjong_chip.h"
#include "game/board/mahjong_layout.h"

#include <algorithm>
#include <string>

namespace {

// Why no tile of the editor may stand at that place on that layer: not strictly inside the grid
// (a tile on its edge hangs half off the board), or on a layer outside 0..kMaxLayer or where the
// game would not count its face as seen. Null where one may.
const char* StandRefusal(const TILE_GEOMETRY& geometry, const BOARD_VIEW& view, const QOR::QS_VEC2& place,
                         std::int32_t layer) {
  if (!geometry.isInsideGrid(place)) return "OUT OF BORDERS";
  const GRID_POSITION grid = geometry.GridOf(place);
  if (layer < 0 || layer > MAHJONG_BOARD::kMaxLayer || !view.isSeen(grid.x, grid.y, layer)) return "OUT OF VIEW";
  return nullptr;
}

// The cell and layer the pointer designates: the cell whose tile, on the layer that cell gives the
// cursor (one above the highest tile shown near it), has the pointer on its face, so the cursor
// tile is drawn over the pointer. The cell the pointer falls in on some layer
// (TILE_GEOMETRY::CellAt: the pointer on the face's top-left quarter) comes first, the highest
// such layer winning; then, where a stack's edge leaves no layer that such a cell gives, the cells
// half a tile left of or above it (the pointer on another quarter of the face).
MAHJONG_LAYOUT::EDITOR_PLACE PointedCell(const MAHJONG_LAYOUT& board, float x, float y) {
  const TILE_GEOMETRY geometry = board.GetGeometry();
  const auto halfX = static_cast<float>(geometry.HalfX());
  const auto halfY = static_cast<float>(geometry.HalfY());
  constexpr int kQuarters[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  MAHJONG_LAYOUT::EDITOR_PLACE place;
  for (const auto& quarter : kQuarters) {
    for (std::int32_t layer = board.m_dropTopLayer + 1; layer >= 0; --layer) {
      const QOR::QS_VEC2 own = geometry.CellAt(x, y, layer);
      place.cell = QOR::QS_VEC2(own.x - static_cast<float>(quarter[0]) * halfX,
                                own.y - static_cast<float>(quarter[1]) * halfY);
      place.layer = layer;
      if (board.EditorCursorLayer(place.cell) == layer) return place;
    }
  }
  place.cell = geometry.CellAt(x, y, 0);
  place.layer = board.EditorCursorLayer(place.cell);
  return place;
}

}  // namespace

std::int32_t MAHJONG_LAYOUT::EditorCursorLayer(const QOR::QS_VEC2& cell) const {
  std::int32_t layer = 0;
  for (const MAHJONG_CHIP* chip : m_chips) {
    // A tile on the cell covers every tile within half a tile below it (the free rule's covering).
    if (chip->m_layer <= m_dropTopLayer && Covers(cell, chip->m_cell)) layer = std::max(layer, chip->m_layer + 1);
  }
  return layer;
}

std::string MAHJONG_LAYOUT::EditorCellRefusal(const QOR::QS_VEC2& cell, std::int32_t layer) const {
  const TILE_GEOMETRY geometry = GetGeometry();
  if (const char* refusal = StandRefusal(geometry, PlayView(), cell, layer)) return refusal;
  const int halfX = geometry.HalfX();
  const int halfY = geometry.HalfY();
  if (halfX == 0 || halfY == 0 || QOR::fTruncateToInt(cell.x - m_origin.x) % halfX != 0 ||
      QOR::fTruncateToInt(cell.y - m_origin.y) % halfY != 0) {
    return "BAD POS";
  }
  for (const MAHJONG_CHIP* chip : m_chips) {
    // Two tiles of one layer within half a tile would overlap (FREE_RULE::Overlaps). Below the
    // cursor's layer that cannot be (the cursor stands on such a tile); above the layers shown it
    // is a tile the designer does not see.
    if (chip->m_layer == layer && Overlaps(cell, chip->m_cell)) {
      return std::string("TILE THERE ON ") + (layer > m_dropTopLayer ? "HIDDEN " : "") + "LAYER " +
             std::to_string(layer);
    }
  }
  return {};
}

MAHJONG_LAYOUT::EDITOR_PLACE MAHJONG_LAYOUT::EditorPlaceAt(float x, float y) const {
  EDITOR_PLACE place = PointedCell(*this, x, y);
  place.refusal = EditorCellRefusal(place.cell, place.layer);
  return place;
}

void MAHJONG_LAYOUT::MoveAllChips(const QOR::QS_VEC2& offset) {
  // Every moved tile stays where the editor may place one, so it can be placed there again.
  const TILE_GEOMETRY geometry = GetGeometry();
  const BOARD_VIEW view = PlayView();
  for (const MAHJONG_CHIP* chip : m_chips) {
    if (const char* refusal = StandRefusal(geometry, view, chip->m_position + offset, chip->m_layer)) {
      QOR::fLog() << refusal;
      return;
    }
  }
  for (MAHJONG_CHIP* chip : m_chips) {
    chip->SetPositionXY(chip->m_position.x + offset.x, chip->m_position.y + offset.y);
  }
}
