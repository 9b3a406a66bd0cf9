#include "game/board/tile_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// A grid step count a screen coordinate can give: bounded, so any coordinate converts safely.
int Steps(double value, int step) {
  if (step == 0 || !std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(std::floor(value / step), -1.0e6, 1.0e6));
}

}  // namespace

bool BOARD_AREA::Overlaps(const BOARD_AREA& other) const {
  // How far the other lies beyond the area's square core (the area less its corners' radius).
  const float r = std::max(0.0f, radius);
  const float gapX = std::max(left + r - other.right, other.left - (right - r));
  const float gapY = std::max(top + r - other.bottom, other.top - (bottom - r));
  if (r == 0.0f) return gapX < 0.0f && gapY < 0.0f;
  const float dx = std::max(gapX, 0.0f);
  const float dy = std::max(gapY, 0.0f);
  return dx * dx + dy * dy < r * r;
}

QOR::QS_VEC2 TILE_GEOMETRY::OriginOn(const TILE_METRICS& metrics, QOR::QS_POINT screen) {
  const int sizeX = metrics.sizeX;
  const int sizeY = metrics.sizeY;
  // Whole tiles that fit the screen, halved, less half the grid: the grid sits in the middle.
  const int cellsX = sizeX != 0 ? screen.x / sizeX : 0;
  const int cellsY = sizeY != 0 ? screen.y / sizeY : 0;
  return QOR::QS_VEC2(static_cast<float>((cellsX / 2 - metrics.columns / 2) * sizeX + sizeX / 2 + 6),
                      static_cast<float>((cellsY / 2 - metrics.rows / 2) * sizeY + sizeY / 2 - 13));
}

QOR::QS_VEC2 TILE_GEOMETRY::PlaceOf(double posx, double posy) const {
  return QOR::QS_VEC2(m_origin.x + static_cast<float>(posx) * static_cast<float>(HalfX()),
                      m_origin.y + static_cast<float>(posy) * static_cast<float>(HalfY()));
}

GRID_POSITION TILE_GEOMETRY::GridOf(const QOR::QS_VEC2& place) const {
  const int halfX = HalfX();
  const int halfY = HalfY();
  return GRID_POSITION{halfX != 0 ? (static_cast<double>(place.x) - m_origin.x) / halfX : 0.0,
                       halfY != 0 ? (static_cast<double>(place.y) - m_origin.y) / halfY : 0.0};
}

QOR::QS_VEC2 TILE_GEOMETRY::BackAt(const QOR::QS_VEC2& place, int layer) const {
  return QOR::QS_VEC2(place.x + static_cast<float>(layer * m_metrics.layer_offsetX),
                      place.y - static_cast<float>(layer * m_metrics.layer_offsetY));
}

QOR::QS_VEC2 TILE_GEOMETRY::FaceAt(const QOR::QS_VEC2& place, int layer) const { return BackAt(place, layer + 1); }

QOR::QS_VEC2 TILE_GEOMETRY::ShadowAt(const QOR::QS_VEC2& place, int layer) const {
  return QOR::QS_VEC2(place.x + static_cast<float>(layer * m_metrics.layer_offsetX + m_metrics.shadow_offsetX),
                      place.y - static_cast<float>(layer * m_metrics.layer_offsetY + m_metrics.shadow_offsetY));
}

BOARD_AREA TILE_GEOMETRY::FaceArea(const QOR::QS_VEC2& place, int layer) const {
  const QOR::QS_VEC2 face = FaceAt(place, layer);
  const float halfWidth = static_cast<float>(m_metrics.sizeX) / 2.0f;
  const float halfHeight = static_cast<float>(m_metrics.sizeY) / 2.0f;
  return BOARD_AREA{face.x - halfWidth, face.y - halfHeight, face.x + halfWidth, face.y + halfHeight};
}

QOR::QS_VEC2 TILE_GEOMETRY::CellAt(float x, float y, int layer) const {
  // The face of the tile at grid g lies one face shift from its place; the point is on its
  // top-left quarter when it lies within half a tile left of and above the face's centre.
  const QOR::QS_VEC2 shift = FaceAt(QOR::QS_VEC2(0.0f, 0.0f), layer);
  const int gx = Steps(static_cast<double>(x) - m_origin.x - shift.x, HalfX()) + 1;
  const int gy = Steps(static_cast<double>(y) - m_origin.y - shift.y, HalfY()) + 1;
  return PlaceOf(gx, gy);
}
