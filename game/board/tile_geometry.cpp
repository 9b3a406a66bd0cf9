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

QOR::QS_VEC2 TILE_GEOMETRY::ShadowAt(const QOR::QS_VEC2& place, int layer) const {
  return QOR::QS_VEC2(place.x + static_cast<float>(layer * m_metrics.layer_offsetX + m_metrics.shadow_offsetX),
                      place.y - static_cast<float>(layer * m_metrics.layer_offsetY + m_metrics.shadow_offsetY));
}

QOR::QS_VEC2 TILE_GEOMETRY::MarkerAt(const QOR::QS_VEC2& place, int layer) const {
  return QOR::QS_VEC2(BackAt(place, layer).x, FaceAt(place, layer).y);
}

QOR::QS_POINT TILE_GEOMETRY::MarkerSize() const {
  return QOR::QS_POINT(6 * m_metrics.layer_offsetX + m_metrics.sizeX, 4 * m_metrics.layer_offsetY + m_metrics.sizeY);
}

QOR::QS_POINT TILE_GEOMETRY::BackSize() const {
  return QOR::QS_POINT(2 * m_metrics.layer_offsetX + m_metrics.sizeX, 2 * m_metrics.layer_offsetY + m_metrics.sizeY);
}

float TILE_GEOMETRY::SortDistance(const QOR::QS_VEC2& place, QOR::QS_POINT screen) {
  const float fromX = -1.5f * static_cast<float>(screen.x);
  const float fromY = 2.0f * static_cast<float>(screen.y);
  const float dx = place.x - fromX;
  const float dy = place.y - fromY;
  return std::sqrt(dx * dx + dy * dy);
}

BOARD_AREA TILE_GEOMETRY::GridArea() const {
  return BOARD_AREA{m_origin.x, m_origin.y, m_origin.x + static_cast<float>(m_metrics.columns * m_metrics.sizeX),
                    m_origin.y + static_cast<float>(m_metrics.rows * m_metrics.sizeY)};
}

bool TILE_GEOMETRY::isOnGrid(const QOR::QS_VEC2& place) const {
  const BOARD_AREA grid = GridArea();
  return place.x >= grid.left && place.x <= grid.right && place.y >= grid.top && place.y <= grid.bottom;
}

bool TILE_GEOMETRY::isInsideGrid(const QOR::QS_VEC2& place) const {
  const BOARD_AREA grid = GridArea();
  return place.x > grid.left && place.x < grid.right && place.y > grid.top && place.y < grid.bottom;
}

QOR::QS_VEC2 TILE_GEOMETRY::CellAt(float x, float y, int layer) const {
  // The face of the tile at grid g lies one face shift from its place; the point is on its
  // top-left quarter when it lies within half a tile left of and above the face's centre.
  const QOR::QS_VEC2 shift = FaceAt(QOR::QS_VEC2(0.0f, 0.0f), layer);
  const int gx = Steps(static_cast<double>(x) - m_origin.x - shift.x, HalfX()) + 1;
  const int gy = Steps(static_cast<double>(y) - m_origin.y - shift.y, HalfY()) + 1;
  return PlaceOf(gx, gy);
}
