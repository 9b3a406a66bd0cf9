/*
 * Builds each tile's relations once. Every face and body is worked out first. Then, for every
 * ordered pair of tiles, the rule's blocking kind is recorded, along with the tiles that may hide
 * the tile's face. Those hiders are kept only when the face is hidden with all of them on the
 * board.
 */
#include "game/board/tile_relations.h"

TILE_RELATIONS::TILE_RELATIONS(const FREE_RULE& rule, const std::vector<FREE_RULE::PLACED>& tiles)
    : m_rule(rule), m_tiles(tiles.size()) {
  const TILE_GEOMETRY& geometry = m_rule.GetGeometry();
  // All bodies are filled before the pair loop, because the isFaceHidden call below reads the
  // bodies of hiders with higher indices too.
  for (std::size_t t = 0; t < tiles.size(); ++t) {
    m_tiles[t].face = geometry.FaceArea(tiles[t].cell, tiles[t].layer);
    m_tiles[t].body = geometry.TileArea(tiles[t].cell, tiles[t].layer);
  }
  for (std::size_t c = 0; c < tiles.size(); ++c) {
    TILE& tile = m_tiles[c];
    for (std::size_t o = 0; o < tiles.size(); ++o) {
      if (o == c) continue;
      const FREE_RULE::BLOCKING kind = m_rule.Blocking(tiles[o].cell, tiles[o].layer, tiles[c].cell, tiles[c].layer);
      if (kind != FREE_RULE::kNotBlocking) tile.blockers.push_back(BLOCKER{static_cast<int>(o), kind});
    }
    // A face that all its hiders together, with the closed areas, leave in view is never hidden.
    tile.hiders = m_rule.FaceHiders(tiles, c);
    // isFaceHidden returns false at once while mayBeHidden is false, so the flag is set first; the
    // lambda counts every hider as standing on the board.
    tile.mayBeHidden = true;
    tile.mayBeHidden = isFaceHidden(c, [](int) { return true; });
    if (!tile.mayBeHidden) tile.hiders.clear();
  }
}
