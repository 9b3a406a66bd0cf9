// How the tiles of one board stand to each other under the free rule (free_rule.h), gathered once
// so that whether a tile is free, as tiles leave the board, costs a few look-ups: for each tile
// the tiles that cover it or stand beside it, and those that may hide its face (every tile of its
// own layer counted as drawn after it, as the deal takes them: FREE_RULE::FaceHiders). The deal's
// passes, its search and the data builder's checks ask it.
#pragma once

#include "game/board/free_rule.h"
#include "game/board/tile_geometry.h"

#include <cstddef>
#include <vector>

class TILE_RELATIONS {
 public:
  // A tile that blocks another, and how.
  struct BLOCKER {
    int tile = 0;
    FREE_RULE::BLOCKING kind = FREE_RULE::kNotBlocking;
  };

  // The relations of the tiles (indices into tiles) under the rule.
  TILE_RELATIONS(const FREE_RULE& rule, const std::vector<FREE_RULE::PLACED>& tiles);

  std::size_t size() const { return m_tiles.size(); }
  // The tiles that cover tile t or stand beside it, each once.
  const std::vector<BLOCKER>& BlockersOf(std::size_t t) const { return m_tiles[t].blockers; }
  // The tiles whose bodies may hide tile t's face (none when nothing can hide it, though the
  // closed areas alone may), and whether anything can.
  const std::vector<int>& HidersOf(std::size_t t) const { return m_tiles[t].hiders; }
  bool mayBeHidden(std::size_t t) const { return m_tiles[t].mayBeHidden; }

  // Whether tile t's face is hidden while the tiles isOn (int) says stand on the board.
  template <typename ON>
  bool isFaceHidden(std::size_t t, const ON& isOn) const;
  // Whether tile t is free while the tiles isOn (int) says stand on the board: FREE_RULE::isFree.
  template <typename ON>
  bool isFree(std::size_t t, const ON& isOn) const;

 private:
  struct TILE {
    std::vector<BLOCKER> blockers;
    std::vector<int> hiders;
    bool mayBeHidden = false;
    BOARD_AREA face;
    TILE_AREA body;
  };

  FREE_RULE m_rule;
  std::vector<TILE> m_tiles;
  mutable std::vector<TILE_AREA> m_bodies;  // scratch: isFaceHidden
};

template <typename ON>
bool TILE_RELATIONS::isFaceHidden(std::size_t t, const ON& isOn) const {
  const TILE& tile = m_tiles[t];
  if (!tile.mayBeHidden) return false;
  m_bodies.clear();
  for (int hider : tile.hiders) {
    if (isOn(hider)) m_bodies.push_back(m_tiles[static_cast<std::size_t>(hider)].body);
  }
  return m_rule.isFaceHidden(tile.face, m_bodies.data(), m_bodies.size());
}

template <typename ON>
bool TILE_RELATIONS::isFree(std::size_t t, const ON& isOn) const {
  FREE_RULE::BLOCKERS around;
  for (const BLOCKER& blocker : m_tiles[t].blockers) {
    if (!isOn(blocker.tile)) continue;
    around.Add(blocker.kind);
    if (!around.isFreeGiven()) return false;
  }
  return FREE_RULE::isFree(around, [this, t, &isOn] { return isFaceHidden(t, isOn); });
}
