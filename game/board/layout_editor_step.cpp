// The level editor's controller, run by the play step while the board is in editor mode: the
// cursor tile on the half-tile grid, drawn over the pointer as the game draws tiles, painting and
// erasing tiles by dragging over the grid, the menu's buttons and the editor's keys.
#include "engine/platform/qc_input.h"
#include "engine/service/qc_game.h"
#include "engine/service/qc_globals.h"
#include "engine/service/qc_log.h"
#include "game/board/editor_menu.h"
#include "game/board/mahjong_chip.h"
#include "game/board/mahjong_layout.h"
#include "game/board/play_kit.h"
#include "gui/widgets/qc_image_button.h"

#include <algorithm>

namespace {

constexpr int kKeyBonusMode = '1';
constexpr int kKeyNormalMode = '2';
constexpr int kKeySpecialMode = '3';
constexpr int kKeyLayerUp = QOR::kKeyPadPlus;
constexpr int kKeyLayerDown = QOR::kKeyPadMinus;
constexpr char kQuitUnsavedQuestion[] = "The level has changes that are not saved. Quit without saving them?";

// Went down this tick or is held.
bool isDown(const QOR::QC_INPUT& input, int key) {
  const std::uint8_t state = input.fGetState(key);
  return state != 0 && state != 255;
}

// The same place: x and y equal (the vectors' own == compares lengths).
bool SameCell(const QOR::QS_VEC2& a, const QOR::QS_VEC2& b) { return a.x == b.x && a.y == b.y; }

// Where a tile painted now would stand: the cell whose tile, on the layer that cell gives (one
// above the highest tile near it), has the pointer on its face, so the cursor tile is drawn over
// the pointer. The cell the pointer falls in on some layer (TILE_GEOMETRY::CellAt: the pointer on
// the face's top-left quarter) comes first, the highest such layer winning; then, where a stack's
// edge leaves no layer that such a cell gives, the cells half a tile left of or above it (the
// pointer on another quarter of the face).
struct EDITOR_CURSOR {
  QOR::QS_VEC2 cell;
  std::int32_t layer = 0;
};

EDITOR_CURSOR CursorAt(const MAHJONG_LAYOUT& board, float x, float y) {
  const TILE_GEOMETRY geometry = board.GetGeometry();
  const auto halfX = static_cast<float>(geometry.HalfX());
  const auto halfY = static_cast<float>(geometry.HalfY());
  constexpr int kQuarters[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto& quarter : kQuarters) {
    for (std::int32_t layer = board.m_dropTopLayer + 1; layer >= 0; --layer) {
      const QOR::QS_VEC2 own = geometry.CellAt(x, y, layer);
      const QOR::QS_VEC2 cell(own.x - static_cast<float>(quarter[0]) * halfX,
                              own.y - static_cast<float>(quarter[1]) * halfY);
      if (board.EditorCursorLayer(cell) == layer) return {cell, layer};
    }
  }
  const QOR::QS_VEC2 cell = geometry.CellAt(x, y, 0);
  return {cell, board.EditorCursorLayer(cell)};
}

struct EDITOR_CLICKS {
  bool save = false;
  bool load = false;
  bool layerUp = false;
  bool layerDown = false;
  bool bonusMode = false;
  bool normalMode = false;
  bool specialMode = false;
  bool clear = false;
};

EDITOR_CLICKS ClicksOf(EDITOR_MENU* menu) {
  EDITOR_CLICKS clicks;
  if (menu == nullptr) return clicks;
  clicks.save = PLAY_KIT::isClicked(menu->saveButton);
  clicks.load = PLAY_KIT::isClicked(menu->loadButton);
  clicks.layerUp = PLAY_KIT::isClicked(menu->layerUpButton);
  clicks.layerDown = PLAY_KIT::isClicked(menu->layerDownButton);
  clicks.bonusMode = PLAY_KIT::isClicked(menu->bonusModeButton);
  clicks.normalMode = PLAY_KIT::isClicked(menu->normalModeButton);
  clicks.specialMode = PLAY_KIT::isClicked(menu->specialModeButton);
  clicks.clear = PLAY_KIT::isClicked(menu->clearButton);
  return clicks;
}

// A tile of the picked type and kind at the cell, unless one on that layer would overlap it. Where
// the cursor tile does not show (isEditorCellOffered) no tile goes, and the log says so; off the
// grid's inner cells the placement says that too ("OUT OF BORDERS").
void Paint(MAHJONG_LAYOUT& board, const QOR::QS_VEC2& cell, std::int32_t layer) {
  if (!board.isEditorCellOffered(cell, layer)) {
    QOR::fLog() << "OUT OF VIEW";
    if (board.GetGeometry().isInsideGrid(cell)) return;
  }
  for (const MAHJONG_CHIP* chip : board.GetChips()) {
    // A tile of the layer within half a tile (FREE_RULE::Overlaps): this one would overlap it.
    if (chip->m_layer == layer && board.Overlaps(cell, chip->m_cell)) return;
  }
  const std::size_t before = board.GetChips().size();
  board.PlaceChip(cell, layer, board.m_editorBonus, board.m_editorSpecial, board.m_pickedType);
  if (board.GetChips().size() == before) return;
  board.m_dropTopLayer = std::max(board.m_dropTopLayer, layer);
  board.m_topLayer = std::max(board.m_topLayer, board.m_dropTopLayer);
}

// The tile drawn at the pointer, when it stands one layer below the cursor and the pointer is on
// the top-left quarter of its face (the cell it was placed on), deleted.
void Erase(MAHJONG_LAYOUT& board, float x, float y, std::int32_t layer) {
  MAHJONG_CHIP* chip = board.ChipDrawnAt(x, y, board.m_dropTopLayer);
  if (chip == nullptr || chip->m_layer != layer - 1) return;
  if (!SameCell(board.GetGeometry().CellAt(x, y, chip->m_layer), chip->m_cell)) return;
  board.DeleteChip(chip);
  board.UpdateAllFree();
}

// Button 1 paints and button 2 erases on the layer where the button went down, once per cell.
void PaintAndErase(MAHJONG_LAYOUT& board, const QOR::QC_INPUT& input, float x, float y, const QOR::QS_VEC2& cell,
                   std::int32_t layer) {
  if (input.isPressed(QOR::kMouseLeft)) board.m_dragLayer = layer;
  if (!isDown(input, QOR::kMouseLeft)) {
    if (!isDown(input, QOR::kMouseRight)) {
      board.m_lastActedCell = QOR::QS_VEC2(-1.0f, -1.0f);
      board.m_dragLayer = -1;
    }
  } else if (!SameCell(cell, board.m_lastActedCell) && board.m_dragLayer == layer) {
    Paint(board, cell, layer);
    board.m_lastActedCell = cell;
    board.m_dragLayer = layer;
  }
  if (board.GetChips().empty()) return;
  if (input.isPressed(QOR::kMouseRight)) board.m_dragLayer = layer;
  if (isDown(input, QOR::kMouseRight) && !SameCell(cell, board.m_lastActedCell) && board.m_dragLayer == layer) {
    Erase(board, x, y, layer);
    board.m_lastActedCell = cell;
    board.m_dragLayer = layer;
  }
}

}  // namespace

bool MAHJONG_LAYOUT::isEditorCellOffered(const QOR::QS_VEC2& cell, std::int32_t layer) const {
  const TILE_GEOMETRY geometry = GetGeometry();
  const GRID_POSITION grid = geometry.GridOf(cell);
  return geometry.isInsideGrid(cell) && layer >= 0 && layer <= kMaxLayer && PlayView().isSeen(grid.x, grid.y, layer);
}

std::int32_t MAHJONG_LAYOUT::EditorCursorLayer(const QOR::QS_VEC2& cell) const {
  std::int32_t layer = 0;
  for (const MAHJONG_CHIP* chip : m_chips) {
    // A tile on the cell covers every tile within half a tile below it (the free rule's covering).
    if (chip->m_layer <= m_dropTopLayer && Covers(cell, chip->m_cell)) layer = std::max(layer, chip->m_layer + 1);
  }
  return layer;
}

void MAHJONG_LAYOUT::UpdateEditor() {
  QOR::QC_INPUT* input = QOR::qcCurrentInput;
  if (input == nullptr) return;
  EDITOR_MENU* menu = m_editorMenu;
  const TILE_GEOMETRY geometry = GetGeometry();
  const int halfX = geometry.HalfX();
  const int halfY = geometry.HalfY();
  // The grid, and above and right of it as far as the faces of the highest layer the cursor may
  // take are drawn: a tall stack's top face is pointed at where it shows.
  const QOR::QS_VEC2 lift = geometry.FaceAt(QOR::QS_VEC2(0.0f, 0.0f), m_dropTopLayer + 1);
  const BOARD_AREA grid = geometry.GridArea();
  const bool onGrid = halfX > 0 && halfY > 0 &&
                      input->isMouseInRect(grid.left, grid.top + std::min(lift.y, 0.0f),
                                           grid.right - grid.left + std::max(lift.x, 0.0f),
                                           grid.bottom - grid.top - std::min(lift.y, 0.0f));
  if (!onGrid) {
    SetEditorChip(nullptr);
  } else {
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    input->fGetMousePosF(&mouseX, &mouseY);
    const EDITOR_CURSOR cursor = CursorAt(*this, mouseX, mouseY);
    const QOR::QS_VEC2& cell = cursor.cell;
    const std::int32_t layer = cursor.layer;
    // The cursor tile shows only where a tile can be placed: where the game counts it as seen.
    if (!isEditorCellOffered(cell, layer)) {
      SetEditorChip(nullptr);
    } else if (m_editorChip == nullptr) {
      SetEditorChip(new MAHJONG_CHIP(m_editorBlockedSprite, cell, layer, false, false));
    } else {
      m_editorChip->SetPosition(cell);
      m_editorChip->m_layer = layer;
    }
    if (menu != nullptr) m_pickedType = menu->pickedType;
    // The open picker lies over the grid: its clicks pick a tile, they paint nothing.
    if (menu == nullptr || !menu->pickerOpen) PaintAndErase(*this, *input, mouseX, mouseY, cell, layer);
  }

  // Each of the menu's buttons takes its step once per tick; keys typed into a text box belong to
  // the box.
  const EDITOR_CLICKS clicks = ClicksOf(menu);
  const bool typing = menu != nullptr && menu->isTyping();
  const auto key = [&](int code) { return !typing && input->isReleased(code); };
  if (clicks.save) SaveEditorLevel();
  if (clicks.load) LoadEditorLevel();
  if ((clicks.layerUp || key(kKeyLayerUp)) && m_dropTopLayer < m_topLayer) ++m_dropTopLayer;
  if ((clicks.layerDown || key(kKeyLayerDown)) && m_dropTopLayer > 0) --m_dropTopLayer;
  if (clicks.bonusMode || key(kKeyBonusMode)) {
    m_editorSpecial = false;
    m_editorBonus = true;
    if (menu != nullptr) menu->MarkModeButton(menu->bonusModeButton);
  }
  if (clicks.normalMode || key(kKeyNormalMode)) {
    m_editorSpecial = false;
    m_editorBonus = false;
    if (menu != nullptr) menu->MarkModeButton(menu->normalModeButton);
  }
  if (clicks.specialMode || key(kKeySpecialMode)) {
    m_editorSpecial = true;
    m_editorBonus = false;
    if (menu != nullptr) menu->MarkModeButton(menu->specialModeButton);
  }
  if (clicks.clear) {
    DeleteAllChips();
    m_dropTopLayer = 0;
    m_topLayer = 0;
  }
  if (input->isReleased(QOR::kKeyEscape) && QOR::qcGAME != nullptr && ConfirmEditorQuit()) QOR::qcGAME->fQuit();
  if (key(QOR::kKeyRight)) MoveAllChips(QOR::QS_VEC2(static_cast<float>(halfX), 0.0f));
  if (key(QOR::kKeyLeft)) MoveAllChips(QOR::QS_VEC2(static_cast<float>(-halfX), 0.0f));
  if (key(QOR::kKeyUp)) MoveAllChips(QOR::QS_VEC2(0.0f, static_cast<float>(-halfY)));
  if (key(QOR::kKeyDown)) MoveAllChips(QOR::QS_VEC2(0.0f, static_cast<float>(halfY)));
  if (menu != nullptr) menu->Update();
}

bool MAHJONG_LAYOUT::ConfirmEditorQuit() const {
  return !hasUnsavedEdits() || QOR::QC_GAME::fAskOkCancel(kQuitUnsavedQuestion);
}

void MAHJONG_LAYOUT::MoveAllChips(const QOR::QS_VEC2& offset) {
  // The bounds a tile may be placed within (PlaceChip's), so a moved tile stays placeable.
  const TILE_GEOMETRY geometry = GetGeometry();
  const BOARD_VIEW view = PlayView();
  for (const MAHJONG_CHIP* chip : m_chips) {
    const QOR::QS_VEC2 moved = chip->m_position + offset;
    if (!geometry.isInsideGrid(moved)) {
      QOR::fLog() << "OUT OF BORDERS";
      return;
    }
    const GRID_POSITION grid = geometry.GridOf(moved);
    if (!view.isSeen(grid.x, grid.y, chip->m_layer)) {
      QOR::fLog() << "OUT OF VIEW";
      return;
    }
  }
  for (MAHJONG_CHIP* chip : m_chips) {
    chip->SetPositionXY(chip->m_position.x + offset.x, chip->m_position.y + offset.y);
  }
}
