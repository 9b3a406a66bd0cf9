// Where a tile is on the screen. A tile stands on a cell of the board's half-tile grid: its place
// is the board's origin plus the grid position times half the tile size (integer halves). On its
// layer the tile's back is drawn that many layer offsets right and up of its place, and its face
// one layer offset further: the face is the outline the player sees, so it is also the area that
// takes the pointer. The board's drawing, its hover and clicks, the level check and the level
// editor all work out places and faces here.
#pragma once

#include "engine/math/qs_point.h"
#include "engine/math/qs_vec2.h"
#include "game/board/tile_metrics.h"

// A screen rectangle, edges in pixels (right and bottom beyond the last pixel), its corners
// rounded by a radius (a circle when it is a square twice the radius wide).
struct BOARD_AREA {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float radius = 0.0f;

  // They share some pixel (touching edges share none); the other's corners are taken square.
  bool Overlaps(const BOARD_AREA& other) const;
  bool Overlaps(float x, float y) const { return Overlaps(BOARD_AREA{x, y, x, y}); }
  // The other lies inside the rectangle (corners taken square).
  bool Holds(const BOARD_AREA& other) const {
    return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
  }
  // The pixel at (x, y) lies in the rectangle (corners taken square): left and top edges
  // included, right and bottom not.
  bool Contains(float x, float y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A grid position in half tiles from the board's origin.
struct GRID_POSITION {
  double x = 0.0;
  double y = 0.0;
};

class TILE_GEOMETRY {
 public:
  TILE_GEOMETRY() = default;
  // Places relative to the screen's corner (faces and backs of tiles whose place is known).
  explicit TILE_GEOMETRY(const TILE_METRICS& metrics) : m_metrics(metrics) {}
  TILE_GEOMETRY(const TILE_METRICS& metrics, const QOR::QS_VEC2& origin) : m_metrics(metrics), m_origin(origin) {}

  // Where the board's grid origin lies on a screen of that size: the grid centred on the whole
  // tiles that fit it (integer divisions).
  static QOR::QS_VEC2 OriginOn(const TILE_METRICS& metrics, QOR::QS_POINT screen);

  // A grid position's place on the screen, and a place's grid position.
  QOR::QS_VEC2 PlaceOf(double posx, double posy) const;
  GRID_POSITION GridOf(const QOR::QS_VEC2& place) const;

  // Where the back of a tile at that place is drawn on its layer (its centre), where its face is
  // (one layer offset further right and up) and where its shadow falls.
  QOR::QS_VEC2 BackAt(const QOR::QS_VEC2& place, int layer) const;
  QOR::QS_VEC2 FaceAt(const QOR::QS_VEC2& place, int layer) const;
  QOR::QS_VEC2 ShadowAt(const QOR::QS_VEC2& place, int layer) const;
  // The face's rectangle: the tile's size around the face's centre.
  BOARD_AREA FaceArea(const QOR::QS_VEC2& place, int layer) const;

  // The cell a point falls in on that layer: the place of the tile on that layer whose face has
  // the point on its top-left quarter (half a tile across and down from the face's top-left
  // corner), so a tile placed there is drawn over the point.
  QOR::QS_VEC2 CellAt(float x, float y, int layer) const;

  const TILE_METRICS& GetMetrics() const { return m_metrics; }
  const QOR::QS_VEC2& GetOrigin() const { return m_origin; }
  // The grid step in pixels: half the tile size, integer halves.
  int HalfX() const { return m_metrics.sizeX / 2; }
  int HalfY() const { return m_metrics.sizeY / 2; }

 private:
  TILE_METRICS m_metrics;
  QOR::QS_VEC2 m_origin;
};
