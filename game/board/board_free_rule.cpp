// Which chips are free, how many moves are left, the tip pair and the level-complete test.
//
// The free rule is FREE_RULE's (free_rule.h), on cells: a chip one layer up within half a tile
// covers, side neighbours block in pairs, and a chip whose face lies wholly under the bodies of the
// chips drawn over it and the board's closed areas is not free while that lasts. Chips in their
// removal flight neither block nor are free. The rule looks at cells, never at where motion shows
// a tile: a tile still dropping in blocks what it will cover once it has landed.
#include "engine/service/qc_log.h"
#include "game/board/mahjong_board.h"
#include "game/board/mahjong_chip.h"

#include <algorithm>

std::vector<FREE_RULE::PLACED> MAHJONG_BOARD::PlacedOf(const CHIP_LIST& chips) {
  std::vector<FREE_RULE::PLACED> placed;
  placed.reserve(chips.size());
  for (const MAHJONG_CHIP* chip : chips) placed.push_back(FREE_RULE::PLACED{chip->m_cell, chip->m_layer});
  return placed;
}

bool MAHJONG_BOARD::isFaceHidden(const MAHJONG_CHIP& chip, const CHIP_LIST& list, DRAW_ORDER order) const {
  const TILE_GEOMETRY& geometry = m_rule.GetGeometry();
  const FREE_RULE::PLACED tile{chip.m_cell, chip.m_layer};
  m_overScratch.clear();
  bool later = order == kTakenLater;
  for (const MAHJONG_CHIP* other : list) {
    if (other == &chip) later = true;
    if (other == nullptr || other == &chip || other->m_removing) continue;
    if (m_rule.MayHideFace(FREE_RULE::PLACED{other->m_cell, other->m_layer}, tile, later)) {
      m_overScratch.push_back(geometry.TileArea(other->m_cell, other->m_layer));
    }
  }
  return m_rule.isFaceHidden(geometry.FaceArea(chip.m_cell, chip.m_layer), m_overScratch.data(), m_overScratch.size());
}

bool MAHJONG_BOARD::UpdateChipFree(MAHJONG_CHIP* chip, const CHIP_LIST& list, DRAW_ORDER order) {
  if (chip == nullptr) {
    QOR::fLog() << "MAHJONG_CHIP* is null! "
                << "chip"
                << "= " << static_cast<const void*>(chip);
    return false;
  }
  if (chip->m_removing) return false;
  FREE_RULE::BLOCKERS around;
  for (const MAHJONG_CHIP* other : list) {
    // Only the chip's own layer and the one above can block it: the rest is passed over at once.
    if (other == nullptr || other == chip || other->m_removing) continue;
    const int above = other->m_layer - chip->m_layer;
    if (above != 0 && above != 1) continue;
    around.Add(m_rule.Blocking(other->m_cell, other->m_layer, chip->m_cell, chip->m_layer));
    if (!around.isFreeGiven()) break;
  }
  // Only a tile the rule leaves free is looked at for its face: few are, and fewer lie under others.
  const bool free = FREE_RULE::isFree(around, [&] { return isFaceHidden(*chip, list, order); });
  chip->bFreee = free;
  return free;
}

void MAHJONG_BOARD::UpdateFreeInList(const CHIP_LIST& list, DRAW_ORDER order) {
  for (MAHJONG_CHIP* chip : list) UpdateChipFree(chip, list, order);
}

void MAHJONG_BOARD::UpdateAllFree() { UpdateFreeInList(m_chips); }

int MAHJONG_BOARD::CountFreeChips(const CHIP_LIST& list) const {
  return static_cast<int>(std::count_if(list.begin(), list.end(),
                                        [](const MAHJONG_CHIP* chip) { return chip != nullptr && chip->bFreee; }));
}

void MAHJONG_BOARD::CalcAvailableMoves() {
  // Every later available match of an available chip not paired yet counts one move, so three
  // free tiles of one face give 2 moves and four give 3.
  CHIP_LIST paired;
  for (std::size_t a = 0; a < m_chips.size(); ++a) {
    MAHJONG_CHIP* first = m_chips[a];
    if (!first->isAvailable() || std::find(paired.begin(), paired.end(), first) != paired.end()) continue;
    for (std::size_t b = a + 1; b < m_chips.size(); ++b) {
      MAHJONG_CHIP* second = m_chips[b];
      if (second->isAvailable() && first->isMatch(second)) {
        paired.push_back(first);
        paired.push_back(second);
      }
    }
  }
  m_availableMoves = static_cast<std::int32_t>(paired.size() / 2);
  QOR::fLog() << "MAHJONG_LAYOUT::CalcAvailableMoves() " << m_availableMoves;
}

void MAHJONG_BOARD::CountSpecials() {
  m_specialsLeft = static_cast<std::int32_t>(std::count_if(
      m_chips.begin(), m_chips.end(), [](const MAHJONG_CHIP* chip) { return chip->m_isSpecial && !chip->m_removing; }));
}

bool MAHJONG_BOARD::isLevelComplete() {
  if (m_chips.empty()) return true;
  CountSpecials();
  return m_specialsLeft <= 0;
}

void MAHJONG_BOARD::ResetTip() {
  m_tipChipA = nullptr;
  m_tipChipB = nullptr;
  m_tipTimer = 0.0f;
}

void MAHJONG_BOARD::FindTipPair() {
  m_tipChipA = nullptr;
  m_tipChipB = nullptr;
  // Pass 1 starts from special chips only, pass 2 from any; a special partner is preferred.
  for (int pass = 0; pass < 2; ++pass) {
    for (MAHJONG_CHIP* first : m_chips) {
      if (!first->isAvailable() || (pass == 0 && !first->m_isSpecial)) continue;
      MAHJONG_CHIP* partner = nullptr;
      for (MAHJONG_CHIP* other : m_chips) {
        if (other->isAvailable() && first->isMatch(other) && other->m_isSpecial) {
          partner = other;
          break;
        }
      }
      if (partner == nullptr) {
        for (MAHJONG_CHIP* other : m_chips) {
          if (other->isAvailable() && first->isMatch(other)) {
            partner = other;
            break;
          }
        }
      }
      if (partner != nullptr) {
        m_tipChipA = first;
        m_tipChipB = partner;
        return;
      }
    }
  }
}
