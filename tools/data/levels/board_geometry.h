// Where the game puts the tiles of a level on a 1024 x 768 screen with our tile set, and which
// screen areas the in-game panel covers, so that the builder lays out boards that fit. Places, the
// grid and the free rule are the game's own (game/board's tile_geometry.h and free_rule.h), in the
// metrics the builder writes into tiles.xml.
#pragma once

#include "game/board/free_rule.h"
#include "game/board/tile_geometry.h"
#include "game/board/tile_metrics.h"
#include "tools/data/levels/level_model.h"
#include "tools/data/resource_layout.h"

#include <vector>

namespace QOR {

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

// The metrics of our tile set (those written into tiles.xml), and the board on the play screen.
const TILE_METRICS& fTileMetrics();
const TILE_GEOMETRY& fBoardGeometry();
// The game's free rule in those metrics. It closes no area of the screen: every tile the builder
// lays out is drawn on the screen and clear of the panel (isTileClearOfPanel), so no face of its
// levels reaches one.
const FREE_RULE& fFreeRule();

// The place of a tile on the screen before its layer shift (TILE_GEOMETRY::PlaceOf).
QS_VEC2 fTilePlace(const QS_GRID_TILE& tile);

// Whether the tile stands strictly inside the grid (TILE_GEOMETRY::isInsideGrid), where the
// game's editor places tiles.
bool isInsideGrid(const QS_GRID_TILE& tile);
// The grid position of the board's middle (the middle of TILE_GEOMETRY::GridArea), and that of its
// bottom right corner, the last grid position a tile may stand on.
GRID_POSITION fGridCentre();
GRID_POSITION fGridEnd();

// True when the drawn tile (back, face and shadow, with its layer shift) stays on the screen and
// clear of the in-game panel: the top row and the two lower corner slots.
bool isTileClearOfPanel(const QS_GRID_TILE& tile);

// The game's free rule (FREE_RULE) in grid units. o covers c: one layer up and within half a tile
// in x and in y.
bool isCovering(const QS_GRID_TILE& o, const QS_GRID_TILE& c);
// o is c's neighbour on the left (-1), on the right (+1) or neither (0): same layer, within half a
// tile in y and exactly one tile away in x.
int fSideNeighbour(const QS_GRID_TILE& o, const QS_GRID_TILE& c);
// o stands over c: on a higher layer (any), within half a tile of it in x and in y
// (FREE_RULE::Covers), so it covers c or stands on tiles that do.
bool isOver(const QS_GRID_TILE& o, const QS_GRID_TILE& c);
// Two tiles of one layer that overlap (FREE_RULE::Overlaps).
bool isOverlapping(const QS_GRID_TILE& a, const QS_GRID_TILE& b);
// The game's order of a level's tiles as it loads them (indices into tiles): by layer, and within a
// layer from the farthest to the nearest from the board's sort point (TILE_GEOMETRY::SortDistance),
// tiles that compare equal kept in their order, as the game's sorts keep them.
std::vector<int> fDrawOrder(const std::vector<QS_GRID_TILE>& tiles);
// The face of a tile on the screen (TILE_GEOMETRY::FaceArea).
BOARD_AREA fFaceArea(const QS_GRID_TILE& tile);

}  // namespace QOR
