// Loading and saving the level file, and placing tiles: the editor's placement and the lift
// before the drop-in.
#include "engine/files/replace_file.h"
#include "engine/files/well_formed_xml.h"
#include "engine/service/qc_game.h"
#include "engine/service/qc_log.h"
#include "game/board/effect_times.h"
#include "game/board/level_lookup.h"
#include "game/board/mahjong_chip.h"
#include "game/board/mahjong_hud_panel.h"
#include "game/board/mahjong_layout.h"
#include "game/board/tile_faces.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// Loads, saves and edits the board's level file. LoadLevel first reads the effect parameters and
// builds the panel's slots, then asks the level lookup for a document that can be played in
// PlayView's screen, and either reads it or clears the board. Saving turns the board into indented
// XML through WriteLevel and replaces the target file as a whole. PlaceChip is the editor's
// placement; StartDropIn lifts the tiles and starts the tween that brings them down.
bool MAHJONG_LAYOUT::LoadLevel(const std::string& name) {
  LoadFxParams();
  if (m_panel != nullptr) m_panel->CreateSlots(m_player);
  pugi::xml_document own;
  // ReadForPlay returns either the address of own or a shipped document, so own must outlive
  // ReadLevel below; both are done before this method returns.
  const pugi::xml_document* document = MAHJONG_LEVELS::ReadForPlay(name, own, PlayView());
  // Fields are reset before the null check, so both outcomes start from the same cleared state.
  ResetFields();
  if (document == nullptr) {
    // Nothing of the old level or of the refused one stays behind.
    DeleteAllChips();
    ResetLevelFields();
    return false;
  }
  ReadLevel(*document, name);
  return true;
}

BOARD_VIEW MAHJONG_LAYOUT::PlayView() const {
  // The editor's window is larger than the screen its levels are played on.
  const QOR::QS_POINT screen =
      m_editorMode ? QOR::QS_POINT(BOARD_VIEW::kPlayWidth, BOARD_VIEW::kPlayHeight) : GetLayoutScreen();
  std::vector<BOARD_AREA> covered;
  if (m_panel != nullptr) covered = m_panel->PlayCover(screen);
  return BOARD_VIEW(GetTileMetrics(), screen, std::move(covered));
}

bool MAHJONG_LAYOUT::SaveLevel(const std::string& path) { return SaveLevelWith(path, CurrentLevelSettings()); }

std::string MAHJONG_LAYOUT::LevelText(const LEVEL_FILE_SETTINGS& settings) const {
  pugi::xml_document document;
  WriteLevel(document, settings);
  return QOR::fSaveWellFormedXml(document, "\t", pugi::format_indent);
}

bool MAHJONG_LAYOUT::SaveLevelWith(const std::string& path, const LEVEL_FILE_SETTINGS& settings,
                                   std::string* cause) {
  const std::string bytes = LevelText(settings);
  std::string error;
  // Only a result of 1 counts as saved; any other value is a failure, with error carrying the
  // cause.
  const bool saved = QOR::fReplaceFile(path, bytes.data(), bytes.size(), error) == 1;
  if (!saved) {
    QOR::fLog() << "level not saved to " << path << ": " << error;
    if (cause != nullptr) *cause = error;
    return false;
  }
  QOR::fLog() << "SAVED TO " << path;
  return true;
}

void MAHJONG_LAYOUT::PlaceChip(const QOR::QS_VEC2& position, std::int32_t layer, bool isbonus, bool isspecial,
                               std::int32_t type) {
  const std::string refusal = EditorCellRefusal(position, layer);
  if (!refusal.empty()) {
    QOR::fLog() << refusal;
    return;
  }
  // Types outside the range from kLowestEditorType to kDealtFace are refused before any chip is
  // made.
  if (type > MAHJONG_FACES::kDealtFace || type < MAHJONG_FACES::kLowestEditorType) {
    QOR::fLog() << "BAD TYPE";
    return;
  }
  // Only a type that names a face fixes it, as the level check takes fixed faces; the others are
  // tiles whose face the deal gives.
  const bool fixed = MAHJONG_FACES::isFace(type);
  auto* chip = new MAHJONG_CHIP(fixed ? m_faceSprite : m_editorFreeSprite, position, layer, isbonus, isspecial);
  chip->m_fixed = fixed;
  chip->m_type = type;
  AddChip(chip);
  SortChips(1, true);
  UpdateAllFree();
  // The special tiles are recounted over the whole list rather than incremented, so the total
  // matches the chips actually held.
  m_specsTotal = static_cast<std::int32_t>(
      std::count_if(m_chips.begin(), m_chips.end(), [](const MAHJONG_CHIP* c) { return c->m_isSpecial; }));
  // The top layer only grows; Render loops through layers up to this value.
  m_topLayer = std::max(m_topLayer, layer);
}

void MAHJONG_LAYOUT::StartDropIn() {
  m_dropLayer = 0;
  m_dropChipIndex = 0;
  m_dropWait = 0.0f;
  const auto screenHeight = static_cast<float>(GetScreen().y);
  LiftAboveCells();
  if (m_chips.empty()) return;
  // The lift runs first, so top is the front chip's lifted y. For example, a top of -600 on a
  // 768-high screen tweens to 168.
  const float top = m_chips.front()->GetPosition().y;
  m_dropTween.Start(top, top + screenHeight, MotionSeconds(showLevelTime));
}

bool MAHJONG_LAYOUT::CheckBonusReady() {
  // && binds tighter than ?:, so this reads (panel present and slot active) ? 1 : 0.
  m_bonusUsable = m_panel != nullptr && m_panel->bonusSlot.isActive() ? 1 : 0;
  return m_bonusUsable != 0;
}
