// The board model's life: construction, the chips it owns, the per-level fields, the geometry.
#include "game/board/mahjong_board.h"

#include "engine/platform/qc_random.h"
#include "engine/service/qc_game.h"
#include "engine/service/qc_globals.h"
#include "engine/service/qc_log.h"
#include "game/board/board_view.h"
#include "game/board/mahjong_chip.h"
#include "game/board/xml_numbers.h"

#include <algorithm>
#include <utility>

// Every suit starts enabled through the member initialisers, and there are no chips, no metrics
// and no closed areas.
MAHJONG_BOARD::MAHJONG_BOARD() = default;

MAHJONG_BOARD::~MAHJONG_BOARD() { DeleteAllChips(); }

// Setting m_board makes the chip's geometry use this board's tile metrics rather than the
// process-wide ones.
void MAHJONG_BOARD::AddChip(MAHJONG_CHIP* chip) {
  if (chip == nullptr) return;
  chip->m_board = this;
  m_chips.push_back(chip);
}

// Indexes past the end are ignored. The chip is taken out of the list first, so DeleteChip's own
// erase finds nothing left to remove.
void MAHJONG_BOARD::RemoveChipAt(std::size_t index) {
  if (index >= m_chips.size()) return;
  MAHJONG_CHIP* chip = m_chips[index];
  m_chips.erase(m_chips.begin() + static_cast<std::ptrdiff_t>(index));
  DeleteChip(chip);
}

// The chip is neither deleted nor taken out of m_chips. Only the non-owning pointers and lists
// drop it, so a chip in flight can stay drawn while no longer counting as hovered, selected or
// tipped.
void MAHJONG_BOARD::ForgetChip(const MAHJONG_CHIP* chip) {
  if (chip == nullptr) return;
  if (m_hoverChip == chip) m_hoverChip = nullptr;
  if (m_selectedChip == chip) m_selectedChip = nullptr;
  if (m_tipChipA == chip) m_tipChipA = nullptr;
  if (m_tipChipB == chip) m_tipChipB = nullptr;
  std::erase(m_specialPositions, chip);
  std::erase(m_dealOrder, chip);
}

// m_editorChip is cleared here as well as the pointers ForgetChip clears, because a chip deleted
// this way may be the editor's cursor.
void MAHJONG_BOARD::DeleteChip(MAHJONG_CHIP* chip) {
  if (chip == nullptr) return;
  ForgetChip(chip);
  if (m_editorChip == chip) m_editorChip = nullptr;
  std::erase(m_chips, chip);
  delete chip;
}

// The list is swapped out before the loop because DeleteChip erases from m_chips, which would
// change the vector being iterated. Afterwards SetEditorChip(nullptr) deletes the cursor chip too.
void MAHJONG_BOARD::DeleteAllChips() {
  CHIP_LIST chips;
  chips.swap(m_chips);
  for (MAHJONG_CHIP* chip : chips) DeleteChip(chip);
  SetEditorChip(nullptr);
  m_specialPositions.clear();
  m_dealOrder.clear();
}

// Passing the current chip again returns early; otherwise the chip just installed would be deleted
// as the previous one.
void MAHJONG_BOARD::SetEditorChip(MAHJONG_CHIP* chip) {
  if (m_editorChip == chip) return;
  MAHJONG_CHIP* previous = m_editorChip;
  m_editorChip = chip;
  if (chip != nullptr) chip->m_board = this;
  if (previous != nullptr) {
    ForgetChip(previous);
    delete previous;
  }
}

// The chips, the origin, the metrics and the deal order are left as they are. Only the per-level
// numbers and pointers go back to a board without a level.
void MAHJONG_BOARD::ResetLevelFields() {
  m_dropTopLayer = 0;
  m_topLayer = 0;
  m_dealMoveCount = 0;
  m_hoverChip = nullptr;
  m_selectedChip = nullptr;
  ResetTip();
  std::fill(std::begin(m_suits), std::end(m_suits), std::uint8_t{1});
  m_suitCapacity = 0;
  m_specsTotal = 0;
  m_task1Type = kTaskNone;
  m_task1Value = 0;
  m_task2Type = kTaskNone;
  m_task2Value = 0;
  m_availableMoves = 0;
  m_specialsLeft = 0;
  m_specialPositions.clear();
}

// Every suit disabled: the opposite of ResetLevelFields, which enables every suit.
void MAHJONG_BOARD::ClearSuits() {
  std::fill(std::begin(m_suits), std::end(m_suits), std::uint8_t{0});
  m_suitCapacity = 0;
}

QOR::QS_POINT MAHJONG_BOARD::GetScreen() {
  return QOR::qcGAME != nullptr ? QOR::qcGAME->fGetResolution()
                                : QOR::QS_POINT(BOARD_VIEW::kPlayWidth, BOARD_VIEW::kPlayHeight);
}

QOR::QS_POINT MAHJONG_BOARD::GetLayoutScreen() const { return m_hasLayoutScreen ? m_layoutScreen : GetScreen(); }

void MAHJONG_BOARD::ComputeOrigin() { SetOrigin(TILE_GEOMETRY::OriginOn(m_metrics, GetLayoutScreen())); }

// Closed areas are shifted by the origin's change, so they stay over the same chips. For example,
// moving the origin from (100, 50) to (110, 40) moves each area by (10, -10). When there are no
// areas or no change, the rule is not rebuilt.
void MAHJONG_BOARD::SetOrigin(const QOR::QS_VEC2& origin) {
  const float dx = origin.x - m_origin.x;
  const float dy = origin.y - m_origin.y;
  m_origin = origin;
  if (m_rule.GetClosed().empty() || (dx == 0.0f && dy == 0.0f)) return;
  std::vector<BOARD_AREA> closed = m_rule.GetClosed();
  for (BOARD_AREA& area : closed) area = area.Moved(dx, dy);
  SetClosedAreas(std::move(closed));
}

// The rule is rebuilt with the new metrics, keeping the areas it already had.
void MAHJONG_BOARD::SetTileMetrics(const TILE_METRICS& metrics) {
  m_metrics = metrics;
  m_rule = FREE_RULE(m_metrics, m_rule.GetClosed());
}

void MAHJONG_BOARD::SetClosedAreas(std::vector<BOARD_AREA> closed) { m_rule = FREE_RULE(m_metrics, std::move(closed)); }

// shift is the board's origin minus the view's. With a view origin of (200, 100) and a board
// origin of (300, 150), every area moves by (100, 50).
void MAHJONG_BOARD::SetClosedAreasOf(const BOARD_VIEW& view) {
  std::vector<BOARD_AREA> closed = view.ClosedAreas();
  const QOR::QS_VEC2 shift = m_origin - view.GetGeometry().GetOrigin();
  for (BOARD_AREA& area : closed) area = area.Moved(shift.x, shift.y);
  SetClosedAreas(std::move(closed));
}

// Chips in flight or above topLayer are skipped. A chip replaces the one found so far only if the
// rule takes it as drawn over that one and its body holds the point, so the last such chip wins.
MAHJONG_CHIP* MAHJONG_BOARD::ChipDrawnAt(float x, float y, std::int32_t topLayer) const {
  MAHJONG_CHIP* top = nullptr;
  for (MAHJONG_CHIP* chip : m_chips) {
    if (chip->m_removing || chip->m_layer > topLayer) continue;
    // Each chip comes later in the list than the one found so far.
    if (top != nullptr && !FREE_RULE::isDrawnOver(chip->m_layer, top->m_layer, true)) continue;
    if (chip->TileArea().Contains(x, y)) top = chip;
  }
  return top;
}

// Preference order: the generator set on this board, then qcRANDOM, then qcCurrentRandom. The
// static fallback is shared by every board.
QOR::QC_RANDOM* MAHJONG_BOARD::GetRandom() {
  if (m_random != nullptr) return m_random;
  if (QOR::qcRANDOM != nullptr) return QOR::qcRANDOM;
  if (QOR::qcCurrentRandom != nullptr) return QOR::qcCurrentRandom;
  // Without the engine's generator the board keeps one of its own, seeded like the engine's.
  static QOR::QC_RANDOM own(0);
  return &own;
}

// last + 1 is passed as the upper bound; for example, Draw(1, 6) asks fRandInt for 1 to 7.
int MAHJONG_BOARD::Draw(int first, int last) { return GetRandom()->fRandInt(first, last + 1); }

// Only the part after the last '/' counts. "levels/pk3lv12.xml" becomes "pk3lv12.xml", and its
// digits from "3" on give pack 3. A file name shorter than 3 characters gives 0.
int MAHJONG_BOARD::PackFromName(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  return file.size() < 3 ? 0 : MAHJONG_XML::ToInt(file.c_str() + 2);
}
