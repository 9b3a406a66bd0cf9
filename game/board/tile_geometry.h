// Where a tile is on the screen. A tile stands on a cell of the board's half-tile grid: its place
// is the board's origin plus the grid position times half the tile size (integer halves). On its
// layer the tile's back is drawn that many layer offsets right and up of its place, and its face
// one layer offset further. The back's picture is the tile's body: its top surface lies on the face,
// and its sides show as a rim one layer offset wide at the face's left and bottom (TILE_AREA); the
// body is what the tile draws, so it is the area that takes the pointer and that the hover glow
// lights. The board's drawing, its hover and clicks, the free rule, the level check, the level
// editor, the markers of the game screen and the data builder all work out places, faces, bodies
// and the grid here. No part of it needs the engine's services.
#pragma once

#include "engine/math/qs_point.h"
#include "engine/math/qs_vec2.h"
#include "game/board/tile_metrics.h"

#include <algorithm>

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
  // The same area moved by (dx, dy).
  BOARD_AREA Moved(float dx, float dy) const { return BOARD_AREA{left + dx, top + dy, right + dx, bottom + dy, radius}; }
};

// What a tile draws on its layer: its face rectangle swept one layer offset left and down (the
// rim's width and height), a hexagon whose two diagonal edges run from the face's top-left corner
// and to its bottom-right corner. The picture rounds its corners (7 px); here they are square.
struct TILE_AREA {
  BOARD_AREA face;
  float rimX = 0.0f;
  float rimY = 0.0f;

  // The part of the row at y the body covers: x from left (included) to right (not).
  struct SPAN {
    float left = 0.0f;
    float right = 0.0f;
  };
  SPAN Row(float y) const;
  // The pixel at (x, y) lies on the body (edges as BOARD_AREA::Contains).
  bool Contains(float x, float y) const {
    const SPAN row = Row(y);
    return x >= row.left && x < row.right;
  }
  // The rectangle around the body.
  BOARD_AREA Bounds() const { return BOARD_AREA{face.left - rimX, face.top, face.right, face.bottom + rimY}; }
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
  // The tile's body on the screen (TILE_AREA): its face with the rim one layer offset wide (a set
  // whose layers move left or down has none).
  TILE_AREA TileArea(const QOR::QS_VEC2& place, int layer) const;
  // Whether the body of the tile at bodyPlace on bodyLayer overlaps the face of the one at
  // facePlace on faceLayer (TileArea's rectangle around the body against FaceArea, worked out
  // from their difference alone).
  bool BodyOverlapsFace(const QOR::QS_VEC2& bodyPlace, int bodyLayer, const QOR::QS_VEC2& facePlace,
                        int faceLayer) const;
  // Where the tip marker and the tutorial's frame around a tile are drawn (their centre): one layer
  // offset left of the face's centre, at its height. Their pictures are 6 layer offsets wider and 4
  // higher than the face.
  QOR::QS_VEC2 MarkerAt(const QOR::QS_VEC2& place, int layer) const;
  QOR::QS_POINT MarkerSize() const;
  // The size of a tile's back picture, and of its shadow's: the face with one layer offset on
  // every side, so the face drawn one layer offset right and up of the back lies inside it.
  QOR::QS_POINT BackSize() const;

  // How far a place lies from the point the board's draw order is measured from: within a layer the
  // board draws its tiles from the farthest to the nearest from a point far off the bottom left of
  // the screen it is laid out on (1.5 screen widths left of it, 2 screen heights down).
  static float SortDistance(const QOR::QS_VEC2& place, QOR::QS_POINT screen);

  // The board's grid on the screen: columns x rows whole tiles from the origin.
  BOARD_AREA GridArea() const;
  // Whether a tile at that place stands on the grid, edges included (grid 0 .. 2 x columns by
  // 0 .. 2 x rows): where the level check takes a tile (the game shows it when its face is seen).
  bool isOnGrid(const QOR::QS_VEC2& place) const;
  // Whether it stands strictly inside: where the editor places tiles, since a tile whose place (its
  // centre) lies on an edge hangs half off the grid (grid 1 .. 2 x columns - 1 by 1 .. 2 x rows - 1).
  bool isInsideGrid(const QOR::QS_VEC2& place) const;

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

// The small questions the free rule and the pointer ask of every tile, here so that they inline.

inline bool BOARD_AREA::Overlaps(const BOARD_AREA& other) const {
  if (!(radius > 0.0f)) return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  // How far the other lies beyond the area's square core (the area less its corners' radius).
  const float r = radius;
  const float gapX = std::max(left + r - other.right, other.left - (right - r));
  const float gapY = std::max(top + r - other.bottom, other.top - (bottom - r));
  const float dx = std::max(gapX, 0.0f);
  const float dy = std::max(gapY, 0.0f);
  return dx * dx + dy * dy < r * r;
}

inline TILE_AREA::SPAN TILE_AREA::Row(float y) const {
  // The body is the face moved by s x (-rimX, +rimY) for every s in 0..1: a row meets the face's
  // left edge moved down-left as far as the row lies below the face's top, and its right edge moved
  // as far as the row lies below the face's bottom.
  if (!(y >= face.top && y < face.bottom + rimY)) return SPAN{};
  SPAN row{face.left - rimX, face.right};
  if (rimY > 0.0f) {
    row.left = std::max(row.left, face.left - (y - face.top) * rimX / rimY);
    if (y >= face.bottom) row.right = face.right - (y - face.bottom) * rimX / rimY;
  }
  return row;
}

inline QOR::QS_VEC2 TILE_GEOMETRY::BackAt(const QOR::QS_VEC2& place, int layer) const {
  return QOR::QS_VEC2(place.x + static_cast<float>(layer * m_metrics.layer_offsetX),
                      place.y - static_cast<float>(layer * m_metrics.layer_offsetY));
}

inline QOR::QS_VEC2 TILE_GEOMETRY::FaceAt(const QOR::QS_VEC2& place, int layer) const {
  return BackAt(place, layer + 1);
}

inline BOARD_AREA TILE_GEOMETRY::FaceArea(const QOR::QS_VEC2& place, int layer) const {
  const QOR::QS_VEC2 face = FaceAt(place, layer);
  const float halfWidth = static_cast<float>(m_metrics.sizeX) / 2.0f;
  const float halfHeight = static_cast<float>(m_metrics.sizeY) / 2.0f;
  return BOARD_AREA{face.x - halfWidth, face.y - halfHeight, face.x + halfWidth, face.y + halfHeight};
}

inline TILE_AREA TILE_GEOMETRY::TileArea(const QOR::QS_VEC2& place, int layer) const {
  return TILE_AREA{FaceArea(place, layer), static_cast<float>(std::max(0, m_metrics.layer_offsetX)),
                   static_cast<float>(std::max(0, m_metrics.layer_offsetY))};
}

inline bool TILE_GEOMETRY::BodyOverlapsFace(const QOR::QS_VEC2& bodyPlace, int bodyLayer,
                                            const QOR::QS_VEC2& facePlace, int faceLayer) const {
  // How far the body's face lies right of and below the other face.
  const int up = bodyLayer - faceLayer;
  const float dx = bodyPlace.x - facePlace.x + static_cast<float>(up * m_metrics.layer_offsetX);
  const float dy = bodyPlace.y - facePlace.y - static_cast<float>(up * m_metrics.layer_offsetY);
  const auto width = static_cast<float>(m_metrics.sizeX);
  const auto height = static_cast<float>(m_metrics.sizeY);
  return dx > -width && dx < width + static_cast<float>(std::max(0, m_metrics.layer_offsetX)) &&
         dy > -height - static_cast<float>(std::max(0, m_metrics.layer_offsetY)) && dy < height;
}
