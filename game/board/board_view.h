// Where the tiles of a level can be seen while it is played: the board placed on the game's
// screen, less what the in-game panel covers there. A tile counts as seen when the player can
// tell its face and pick it: its face, less a quarter of its width at the left and at the right
// and a quarter of its height at the top and at the bottom, lies on the screen and over no part of
// the panel, so at most a quarter of the face is lost at an edge. The board gives a click or the
// hover to the tile drawn on top at the pointer (MAHJONG_BOARD::ChipDrawnAt, face or rim), wherever
// the screen shows no part of the panel, so every face so seen takes them where no other tile is
// drawn over it.
#pragma once

#include "engine/math/qs_point.h"
#include "engine/math/qs_vec2.h"
#include "game/board/tile_geometry.h"
#include "game/board/tile_metrics.h"

#include <string>
#include <vector>

class BOARD_VIEW {
 public:
  // The screen the game's levels are played on unless the engine's resolution is another, and the
  // screen the level editor checks a level for (the editor's window is larger).
  static constexpr int kPlayWidth = 1024;
  static constexpr int kPlayHeight = 768;

  // Nothing is seen: no tile metrics.
  BOARD_VIEW() = default;
  // The board of those metrics on a screen of that size (its grid centred there as the board
  // places it), with the areas the panel covers on it.
  BOARD_VIEW(const TILE_METRICS& metrics, QOR::QS_POINT screen, std::vector<BOARD_AREA> covered);

  // The face of a tile at grid (posx, posy) in half tiles on that layer, as the chip draws it
  // (TILE_GEOMETRY::FaceArea): over the back's top surface (its margin and its shadow are no part
  // of it).
  BOARD_AREA FaceArea(double posx, double posy, int layer) const;
  // The part of that face that must be seen: the face less a quarter of its width at either side
  // and a quarter of its height at the top and at the bottom.
  BOARD_AREA MustSeeArea(double posx, double posy, int layer) const;
  // Empty when the tile is seen; otherwise why not: "off the screen" or "under the panel" (only
  // where the face itself is).
  std::string WhyUnseen(double posx, double posy, int layer) const;
  bool isSeen(double posx, double posy, int layer) const { return WhyUnseen(posx, posy, layer).empty(); }
  // The areas of the screen where the board takes no click: the panel's parts and, beyond the
  // screen's edges, its outside (each a pixel area as BOARD_AREA::Overlaps takes a point). The free
  // rule counts a face that shows nowhere else as hidden (FREE_RULE).
  const std::vector<BOARD_AREA>& ClosedAreas() const { return m_closed; }
  // Whether a point takes the board's clicks and hover: in none of the closed areas, so on the
  // screen and on no part of the panel.
  bool isOpenAt(float x, float y) const;

  const TILE_METRICS& GetMetrics() const { return m_geometry.GetMetrics(); }
  const TILE_GEOMETRY& GetGeometry() const { return m_geometry; }
  QOR::QS_POINT GetScreen() const { return m_screen; }
  const std::vector<BOARD_AREA>& GetCovered() const { return m_covered; }

 private:
  TILE_GEOMETRY m_geometry;
  QOR::QS_POINT m_screen{0, 0};
  std::vector<BOARD_AREA> m_covered;
  std::vector<BOARD_AREA> m_closed;
};
