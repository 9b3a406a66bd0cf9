#include "game/board/playable_level.h"

#include "engine/platform/qc_random.h"
#include "game/board/deal_passes.h"
#include "game/board/mahjong_board.h"
#include "game/board/tile_faces.h"
#include "game/board/tile_relations.h"
#include "game/board/xml_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g", value);
  return text;
}

// A tile of the level as the board reads it, and how the refusals name it.
struct READ_TILE {
  std::string where;
  FREE_RULE::PLACED placed;
};

// The tiles the deal builder's plain fixed order and then its search leave unpaired on the
// level's board (MAHJONG_BOARD::FixedOrderDeal), with the view's closed areas or with none.
int Unpaired(const pugi::xml_node& document, const BOARD_VIEW& view, bool closed,
             MAHJONG_BOARD::DEAL_SEARCH_RESULT& search) {
  MAHJONG_BOARD board;
  board.SetTileMetrics(view.GetMetrics());
  board.SetLayoutScreen(view.GetScreen());
  board.ComputeOrigin();
  if (closed) board.SetClosedAreasOf(view);
  // A generator of its own: the check leaves the game's random stream as it was.
  QOR::QC_RANDOM random(0);
  board.SetRandom(&random);
  board.ReadLevel(document, "the level check");
  const int unpaired = board.FixedOrderDeal();
  search = board.GetDealSearch();
  return unpaired;
}

// The first tile whose face the view's closed areas hide while every tile that may hide it stands,
// though those tiles alone leave some of it in view, and where it shows then; empty when none.
std::string FaceShownWhereNoClick(const std::vector<READ_TILE>& tiles, const BOARD_VIEW& view) {
  std::vector<FREE_RULE::PLACED> placed;
  for (const READ_TILE& tile : tiles) placed.push_back(tile.placed);
  const auto relations = [&](std::vector<BOARD_AREA> closed) {
    return TILE_RELATIONS(FREE_RULE(view.GetMetrics(), std::move(closed)), placed);
  };
  const TILE_RELATIONS all = relations(view.ClosedAreas());
  const TILE_RELATIONS none = relations({});
  for (std::size_t t = 0; t < tiles.size(); ++t) {
    if (!all.mayBeHidden(t) || none.mayBeHidden(t)) continue;
    const bool panel = relations(view.GetCovered()).mayBeHidden(t);
    const bool outside = relations(BOARD_VIEW(view.GetMetrics(), view.GetScreen(), {}).ClosedAreas()).mayBeHidden(t);
    const char* shown = panel ? "under the panel" : outside ? "off the screen" : "under the panel and off the screen";
    return "the face of " + tiles[t].where + " shows only " + shown +
           " while the tiles drawn over it stand, and no click is taken there";
  }
  return std::string();
}

// Why the deal builder cannot pair the level (the board read from it): empty when it pairs every
// tile. Its plain fixed order and then its search decide, and neither looks at a face it draws
// or at which tiles are special, so the answer follows from the layout and the fixed faces alone;
// the game's deal falls back to the same order and the same search, so a level that passes here
// is always paired to the end, whatever the draws. A level paired only once the closed areas take
// clicks names the tile whose face shows only there.
std::string DealProblem(const pugi::xml_node& document, const BOARD_VIEW& view, const std::vector<READ_TILE>& tiles) {
  MAHJONG_BOARD::DEAL_SEARCH_RESULT search = MAHJONG_BOARD::kNotSearched;
  const int unpaired = Unpaired(document, view, true, search);
  if (unpaired == 0) return std::string();
  const std::string counted = std::to_string(unpaired) + " of its " + std::to_string(tiles.size()) + " tiles";
  if (search == MAHJONG_BOARD::kSearchUndecided) {
    return "the deal's plain order leaves " + counted + " unpaired, and whether another order pairs them all could " +
           "not be decided within the search's " + std::to_string(MAHJONG_BOARD::kSearchPositions) + " positions";
  }
  const std::string cannot = "the deal cannot pair " + counted;
  const std::string shown = FaceShownWhereNoClick(tiles, view);
  if (!shown.empty() && Unpaired(document, view, false, search) == 0) return cannot + ": " + shown;
  return cannot + " (tiles stacked with none beside them, or fixed faces without a match)";
}

}  // namespace

namespace MAHJONG_LEVELS {

std::string PlayProblem(const pugi::xml_node& document, const BOARD_VIEW& view) {
  const pugi::xml_node tiles = document.child("tiles");
  // Counted first: a huge level is refused before anything is read or dealt.
  int count = 0;
  for (const pugi::xml_node& tile : tiles.children()) count += tile.type() == pugi::node_element ? 1 : 0;
  if (count > MAHJONG_BOARD::kMaxDealTiles) {
    return std::to_string(count) + " tiles, more than the " + std::to_string(MAHJONG_BOARD::kMaxDealTiles) +
           " a level may have";
  }
  if (count == 0) return "no tiles";

  const TILE_METRICS& grid = view.GetMetrics();
  std::set<std::tuple<int, long long, long long>> cells;
  std::vector<READ_TILE> read;
  int number = 0;
  int candidates = 0;
  for (const pugi::xml_node& tile : tiles.children()) {
    if (tile.type() != pugi::node_element) continue;
    ++number;
    if (std::strcmp(tile.name(), "tile") != 0) return "a <" + std::string(tile.name()) + "> element among the tiles";
    // Read as the board reads them: numbers that do not parse are 0, layers bounded.
    const double x = MAHJONG_XML::AttributeDouble(tile, "posx");
    const double y = MAHJONG_XML::AttributeDouble(tile, "posy");
    const int layer = std::clamp(MAHJONG_XML::AttributeInt(tile, "level"), 0, MAHJONG_BOARD::kMaxLayer);
    const std::string where = "tile " + std::to_string(number) + " (posx " + Number(x) + ", posy " + Number(y) +
                              ", level " + std::to_string(layer) + ")";
    const QOR::QS_VEC2 place = view.GetGeometry().PlaceOf(x, y);
    if (!view.GetGeometry().isOnGrid(place)) {
      return where + " outside the " + std::to_string(grid.columns) + " x " + std::to_string(grid.rows) + " grid";
    }
    if (!cells.emplace(layer, std::llround(x), std::llround(y)).second) return where + " on a cell taken already";
    const std::string unseen = view.WhyUnseen(x, y, layer);
    if (!unseen.empty()) return where + " " + unseen;
    // A fixed face is dealt as it stands: one that names no face could never be paired.
    const int type = MAHJONG_XML::AttributeInt(tile, "type");
    if (MAHJONG_XML::HasAttribute(tile, "fixed") && !MAHJONG_FACES::isFace(type)) {
      return where + ": a fixed face " + std::to_string(type) + " names no tile face (the faces are 0 to " +
             std::to_string(MAHJONG_FACES::kFaceCount - 1) + ")";
    }
    candidates += MAHJONG_XML::HasAttribute(tile, "isspecial") ? 1 : 0;
    read.push_back(READ_TILE{where, FREE_RULE::PLACED{place, layer}});
  }
  if (count % 2 != 0) return "an odd number of tiles (" + std::to_string(count) + "): one would be left without a pair";
  const int wanted = MAHJONG_XML::AttributeInt(tiles, "specsTotal");
  if (DEAL_PASSES::SpecialTilesWanted(wanted, candidates) < 0) return DEAL_PASSES::TooManySpecials(wanted, candidates);
  return DealProblem(document, view, read);
}

}  // namespace MAHJONG_LEVELS
