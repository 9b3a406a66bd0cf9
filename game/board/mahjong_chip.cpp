// The chip's record and its matching rules (no drawing, no input).
#include "game/board/mahjong_chip.h"

#include "engine/service/qc_log.h"
#include "game/board/mahjong_board.h"
#include "game/board/tile_faces.h"
#include "game/board/tile_metrics.h"

// The cell, current position and home position all start at the given position; flight and
// displacement later move the last two apart from the cell.
MAHJONG_CHIP::MAHJONG_CHIP(QOR::QC_SPRITE* sprite, const QOR::QS_VEC2& position, std::int32_t layer, bool isbonus,
                           bool isspecial)
    : m_sprite(sprite),
      m_position(position),
      m_home(position),
      m_cell(position),
      m_layer(layer),
      m_isBonus(isbonus),
      m_isSpecial(isspecial) {}

MAHJONG_CHIP::~MAHJONG_CHIP() { QOR::fLog() << "delete chip " << m_fixed; }

bool MAHJONG_CHIP::isFlower() const { return MAHJONG_FACES::isFlower(m_type); }

bool MAHJONG_CHIP::isSeason() const { return MAHJONG_FACES::isSeason(m_type); }

bool MAHJONG_CHIP::SamePlace(const MAHJONG_CHIP& other) const {
  // x and y each: the engine's vector equality compares lengths only.
  return m_cell.x == other.m_cell.x && m_cell.y == other.m_cell.y && m_layer == other.m_layer;
}

// Two chips on the same cell and layer never pair, even when their faces match.
bool MAHJONG_CHIP::isMatch(const MAHJONG_CHIP* other) const {
  if (other == nullptr || other == this || SamePlace(*other)) return false;
  return MAHJONG_FACES::isMatch(m_type, other->m_type);
}

// A chip no board holds (m_board null) falls back to the global tileMetrics.
TILE_GEOMETRY MAHJONG_CHIP::Geometry() const {
  return TILE_GEOMETRY(m_board != nullptr ? m_board->GetTileMetrics() : tileMetrics);
}

// These follow m_position, not m_cell, so they track the removal flight and any displacement.
QOR::QS_VEC2 MAHJONG_CHIP::BackPlace() const { return Geometry().BackAt(m_position, m_layer); }

QOR::QS_VEC2 MAHJONG_CHIP::FacePlace() const { return Geometry().FaceAt(m_position, m_layer); }

BOARD_AREA MAHJONG_CHIP::FaceArea() const { return Geometry().FaceArea(m_position, m_layer); }

TILE_AREA MAHJONG_CHIP::TileArea() const { return Geometry().TileArea(m_position, m_layer); }
