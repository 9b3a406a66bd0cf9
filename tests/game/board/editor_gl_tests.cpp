// The level editor's view drawn on real OpenGL (SDL's offscreen driver with Mesa) and read back:
// the grid in white from the board's origin, a tile with a fixed face drawn with that face, a tile
// whose face the deal gives showing the editor's marker whole, the menu column, and the open
// picker showing each face's cell of the 9 x 6 atlas; the name field's caret and clicks by where its
// letters' ink is drawn, and the caret of the title's player-name entry so too, whose last letter
// taken stays inside it.
#include "engine/platform/qc_input.h"
#include "engine/render/qc_font.h"
#include "engine/render/qc_render.h"
#include "engine/render/qc_sprite.h"
#include "engine/service/qc_callback.h"
#include "engine/service/qc_game.h"
#include "engine/service/qc_globals.h"
#include "engine/service/qc_resource_loader.h"
#include "game/board/editor_menu.h"
#include "game/board/mahjong_chip.h"
#include "game/board/mahjong_layout.h"
#include "game/board/mahjong_player.h"
#include "game/board/pack_passwords.h"
#include "game/board/tile_metrics.h"
#include "gui/widgets/qc_gui_linebox.h"
#include "gui/widgets/qc_gui_textbox.h"
#include "gui/widgets/qc_image_button.h"
#include "tests/game/board/board_gl_kit.h"
#include "tests/game/board/board_test_kit.h"
#include "tests/game/kit/game_services.h"
#include "tests/kit/gl_readback.h"
#include "tests/kit/log_capture.h"
#include "tests/kit/test_window.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using board_test::Screen;

class EditorGl : public board_test::BoardGlTest {
 protected:
  const wchar_t* playerName() const override { return L"Designer"; }
  bool withScreenPacks() const override { return false; }

  qor_test::Picture Frame(MAHJONG_LAYOUT& board) {
    EXPECT_EQ(render->BeginScene(), 1);
    board.RenderEditor();
    EXPECT_EQ(render->EndScene(), 0);
    return qor_test::fReadPicture(render->fGetDevice());
  }
};

TEST_F(EditorGl, GridTilesMenuAndPickerOnScreen) {
  MAHJONG_LAYOUT board("2", player.get(), true, 0, nullptr);
  EDITOR_MENU* menu = EDITOR_MENU::Attach(board);
  ASSERT_NE(menu, nullptr);
  const QOR::QS_VEC2 origin = board.GetOrigin();
  const int halfX = tileMetrics.sizeX / 2;
  const int halfY = tileMetrics.sizeY / 2;
  const auto cell = [&](int gx, int gy) {
    return QOR::QS_VEC2(origin.x + static_cast<float>(gx * halfX), origin.y + static_cast<float>(gy * halfY));
  };
  board.PlaceChip(cell(4, 4), 0, false, false, 5);
  board.PlaceChip(cell(10, 4), 0, false, false, EDITOR_MENU::kFreeFace);
  ASSERT_EQ(board.GetChips().size(), 2u);
  // Pixels of the rectangle w x h centred on the place that differ between two pictures.
  const auto differing = [](const qor_test::Picture& a, const qor_test::Picture& b, const QOR::QS_VEC2& at, int w,
                             int h) {
    int count = 0;
    for (int y = Screen(at.y) - h / 2; y <= Screen(at.y) + h / 2; ++y) {
      for (int x = Screen(at.x) - w / 2; x <= Screen(at.x) + w / 2; ++x) count += a.fRgb(x, y) != b.fRgb(x, y) ? 1 : 0;
    }
    return count;
  };

  // The menu's back fills its column.
  const qor_test::Picture withMenu = Frame(board);
  int covered = 0;
  for (int y = 10; y < 760; y += 10) covered += withMenu.fRgb(Screen(160.0f), y) != 0 ? 1 : 0;
  EXPECT_GT(covered, 70);

  // The open picker: each slot shows its face's cell of the 9 x 6 atlas, the picture it gives
  // when framed so by hand, and not the one a 9 x 5 framing gives.
  menu->pickerOpen = true;
  const qor_test::Picture shown = Frame(board);
  for (int face : {10, 22, 40}) {
    QOR::QC_SPRITE* image = menu->pickerSlots[face]->fGetImage();
    const QOR::QS_VEC2 at = menu->pickerSlots[face]->fGetPosition();
    image->fSetFrame(MAHJONG_FACES::kAtlasColumns, MAHJONG_FACES::kAtlasRows, face);
    EXPECT_EQ(differing(shown, Frame(board), at, 22, 36), 0) << "slot " << face;
    image->fSetFrame(MAHJONG_FACES::kAtlasColumns, 5, face);
    EXPECT_GT(differing(shown, Frame(board), at, 22, 36), 40) << "slot " << face;
    image->fSetFrame(MAHJONG_FACES::kAtlasColumns, MAHJONG_FACES::kAtlasRows, face);
  }
  menu->pickerOpen = false;

  // The rest is the board's own part of the view.
  board.m_editorMenuRelease(menu);
  board.m_editorMenu = nullptr;

  const qor_test::Picture picture = Frame(board);

  // A grid line in white where no tile lies (within a pixel of its place), the clear colour
  // inside the cell below it.
  const int lineY = Screen(origin.y + static_cast<float>(6 * tileMetrics.sizeY));
  const int lineX = Screen(origin.x + static_cast<float>(tileMetrics.sizeX) * 2.5f);
  bool white = false;
  for (int dy = -1; dy <= 1; ++dy) white = white || qor_test::fPixelNear(picture, lineX, lineY + dy, 0xFFFFFF, 40);
  EXPECT_TRUE(white) << "horizontal line at y " << lineY;
  const int columnX = Screen(origin.x + static_cast<float>(3 * tileMetrics.sizeX));
  white = false;
  for (int dx = -1; dx <= 1; ++dx) white = white || qor_test::fPixelNear(picture, columnX + dx, lineY + 20, 0xFFFFFF, 40);
  EXPECT_TRUE(white) << "vertical line at x " << columnX;
  EXPECT_TRUE(qor_test::fPixelNear(picture, lineX, lineY + tileMetrics.sizeY / 2, 0));

  // The fixed tile covers its place and is drawn with its own face.
  const QOR::QS_VEC2 layerShift(static_cast<float>(tileMetrics.layer_offsetX),
                                -static_cast<float>(tileMetrics.layer_offsetY));
  MAHJONG_CHIP* fixed = board_test::ChipAt(board, 4, 4, 0);
  ASSERT_NE(fixed, nullptr);
  const QOR::QS_VEC2 fixedAt = fixed->BackPlace() + layerShift;
  EXPECT_GT(differing(picture, qor_test::Picture{}, fixedAt, tileMetrics.sizeX - 4, tileMetrics.sizeY - 4),
            tileMetrics.sizeX * tileMetrics.sizeY / 2)
      << "the tile covers its place";
  fixed->m_type = 6;
  EXPECT_GT(differing(picture, Frame(board), fixedAt, tileMetrics.sizeX - 4, tileMetrics.sizeY - 4), 20)
      << "the face follows the tile's type";
  fixed->m_type = 5;
  EXPECT_EQ(differing(picture, Frame(board), fixedAt, tileMetrics.sizeX - 4, tileMetrics.sizeY - 4), 0);
  // The other shows the free marker, or the blocked one once blocked, over its whole place.
  MAHJONG_CHIP* open = board_test::ChipAt(board, 10, 4, 0);
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(open->bFreee);
  const QOR::QS_VEC2 openAt = open->BackPlace() + layerShift;
  EXPECT_GT(differing(picture, qor_test::Picture{}, openAt, tileMetrics.sizeX - 4, tileMetrics.sizeY - 4),
            tileMetrics.sizeX * tileMetrics.sizeY / 2);
  open->bFreee = false;
  EXPECT_GT(differing(picture, Frame(board), openAt, tileMetrics.sizeX - 4, tileMetrics.sizeY - 4), 200);
  open->bFreee = true;

}

// The editor's name field on screen. Where each letter's ink is drawn is read from the picture: the
// columns that change when the letter's glyph is given no height (no ink, the same advance). A click
// on either half of a letter's ink puts the caret before or after it, and the caret's ink stands
// between the letters' ink: plain, spaced, scaled and scrolled.
TEST_F(EditorGl, TheNameFieldsCaretAndClicksGoByTheLettersInk) {
  MAHJONG_LAYOUT board("2", player.get(), true, 0, nullptr);
  EDITOR_MENU* menu = EDITOR_MENU::Attach(board);
  ASSERT_NE(menu, nullptr);
  QOR::QC_GUI_TEXTBOX* box = menu->levelNameBox;
  const int y = static_cast<int>(box->fGetPosition().y);
  render->fSetClearColor(0xFFFFFFFFu);  // black ink shows around the field too
  QOR::QC_INPUT input;
  const float frameTime = std::exchange(QOR::qcFrameTime, 0.0f);  // the caret stays in its shown half
  const auto press = [&](int key, int x) {
    input.fSetMousePosition(x, y);
    input.fKeyDown(static_cast<std::uint32_t>(key));
    box->fUpdateAll(), input.fUpdate(), input.fKeyUp(static_cast<std::uint32_t>(key));
    box->fUpdateAll(), input.fUpdate();
  };
  const auto picture = [&] {
    EXPECT_EQ(render->BeginScene(), 1);
    box->fRender();
    EXPECT_EQ(render->EndScene(), 0);
    return qor_test::fReadPicture(render->fGetDevice());
  };
  // The game pixels [left, right) whose columns differ around the field.
  const auto changed = [&](const qor_test::Picture& a, const qor_test::Picture& b) {
    int first = INT_MAX, last = -1;
    for (int py = Screen(static_cast<float>(y) - 40.0f); py < Screen(static_cast<float>(y) + 40.0f); ++py) {
      for (int px = 0; px < Screen(box->fGetWidth()); ++px) {
        if (a.fRgb(px, py) != b.fRgb(px, py)) first = std::min(first, px), last = std::max(last, px);
      }
    }
    return std::pair(first * 1025.0 / 1024.0, (last + 1) * 1025.0 / 1024.0);
  };
  const std::tuple<const char*, int, float> rows[] = {
      {"ABCDEFGHIJ", 0, 1.0f}, {"ABCDEFGHIJ", 4, 1.0f}, {"ABCDEFGHIJ", 0, 1.5f}, {"THEQUICKBROWNFJMPSVLAZY", 0, 1.0f}};
  for (const auto& [typed, spacing, scale] : rows) {
    SCOPED_TRACE(typed);
    box->fSetSpacing(spacing);
    box->fSetFontScale(scale);
    box->fClearText();
    press(1, 80);
    for (const char* k = typed; *k != '\0'; ++k) press(*k, 0);
    box->fSetActive(false);
    const qor_test::Picture whole = picture();
    const int first = box->fGetFirstShown();
    EXPECT_TRUE(first > 0 || std::strlen(typed) < 20) << "the long text scrolls";
    std::vector<std::pair<double, double>> ink;
    for (const char* k = typed + first; *k != '\0'; ++k) {
      QOR::QC_GLYPH* glyph = menu->font->fFindGlyph(std::tolower(*k));
      const int height = std::exchange(glyph->_height, 0);
      ink.push_back(changed(whole, picture()));
      glyph->_height = height;
    }
    for (int k = 0; k < static_cast<int>(ink.size()); ++k) {
      const auto [left, right] = ink[static_cast<std::size_t>(k)];
      ASSERT_LT(left, right) << "letter " << first + k << " is drawn";
      for (int x = static_cast<int>(left); x < right; ++x) {
        if (std::abs(x + 0.5 - (left + right) / 2.0) < 1.0) continue;  // within a pixel of the middle
        press(1, x);
        EXPECT_EQ(box->fGetCaretIndex(), first + k + (x + 0.5 > (left + right) / 2.0 ? 1 : 0)) << "x " << x;
      }
      // The caret before the letter: its ink centred between the end of the ink before and the start
      // of this letter's (they may touch or overlap), within a pixel.
      press(1, static_cast<int>(left));
      const auto [caretLeft, caretRight] = changed(whole, picture());
      const double caret = (caretLeft + caretRight) / 2.0;
      const double before = k > 0 ? ink[static_cast<std::size_t>(k) - 1].second : left - 4.0;
      EXPECT_TRUE(caret >= std::min(before, left) - 1.0 && caret <= std::max(before, left) + 1.0)
          << "caret at " << caret << " before letter " << first + k << " at " << left;
    }
    press(1, static_cast<int>(ink.back().second) + 2);
    EXPECT_EQ(box->fGetCaretIndex(), static_cast<int>(std::strlen(typed)));
    EXPECT_GE(changed(whole, picture()).first, ink.back().second - 1.0) << "the caret after the last letter";
    // Typed after a click on the left half of the first letter shown, a letter goes before it.
    press(1, static_cast<int>(ink[0].first) + 2);
    press('X', 0);
    EXPECT_EQ(box->fGetText()[static_cast<std::size_t>(first)], L'x');
  }
  QOR::qcFrameTime = frameTime;
}

// The player-name entry of the title (a line box in the game's regular font, whose glyphs hold
// their ink well inside their boxes, drawn as close as the game draws them): with the caret at each
// place of a typed name, the caret's ink (the columns that change when it is shown) stands between
// the ink of the letters beside it (the columns that change when a letter's glyph is given no
// height), within a pixel. Typed until it refuses a letter, narrow or wide, the last letter's ink
// ends inside the input area's right edge and the caret after it on the field's picture, while the
// refused one, an advance further, would have crossed that edge.
class NameEntryGl : public board_test::BoardGlTest {};

TEST_F(NameEntryGl, TheCaretStandsBetweenTheLettersInkAndTheLastLetterInsideTheField) {
  QOR::QC_TEXTURE_INFO* page = QOR::QC_GAME::fSubscribeImage("regular_0.png");
  const pugi::xml_document* description = QOR::QC_GAME::fLoadXml("regular.fnt");
  ASSERT_TRUE(page != nullptr && description != nullptr);
  auto font = std::make_unique<QOR::QC_FONT>(description->child("font"), page, 600);
  font->_spacing = -8;  // the game's regular font
  auto field = std::make_unique<QOR::QC_GUI_LINEBOX>(1, QOR::QC_GAME::fSubscribeImage("PackName_button.png"), font.get());
  QOR::QC_GUI_LINEBOX& box = *field;
  box.fSetInputArea(10.0f, 0.0f, 8.0f, 10.0f);
  box.fSetPosition(512.0f, 384.0f, 0.0f);
  const std::wstring name = L"Wilma Tj\u00f6rn";
  box.fSetText(name);
  ASSERT_EQ(box.fGetText(), name) << "a field " << box.fGetWidth() << " wide";
  const auto picture = [&] {
    EXPECT_EQ(render->BeginScene(), 1);
    box.fRender();
    EXPECT_EQ(render->EndScene(), 0);
    return qor_test::fReadPicture(render->fGetDevice());
  };
  // The columns [left, right) that differ between two pictures.
  const auto changed = [](const qor_test::Picture& a, const qor_test::Picture& b) {
    int first = INT_MAX, last = -1;
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        if (a.fRgb(x, y) != b.fRgb(x, y)) first = std::min(first, x), last = std::max(last, x);
      }
    }
    return std::pair(first, last + 1);
  };
  box.fShowCaret(false);
  const qor_test::Picture plain = picture();
  // Each letter's ink; a space has none, and the caret beside it stands between the inks around it.
  std::vector<std::pair<int, int>> ink;
  for (const wchar_t letter : name) {
    QOR::QC_GLYPH* glyph = font->fFindGlyph(static_cast<int>(letter));
    ASSERT_NE(glyph, nullptr);
    const int height = std::exchange(glyph->_height, 0);
    ink.push_back(letter == L' ' ? std::pair(INT_MAX, -1) : changed(plain, picture()));
    glyph->_height = height;
  }
  box.fShowCaret(true);
  for (std::size_t place = 0; place <= name.size(); ++place) {
    box.fSetCaretPosition(static_cast<int>(place));
    const auto [caretLeft, caretRight] = changed(plain, picture());
    ASSERT_LT(caretLeft, caretRight) << "the caret is drawn at " << place;
    const double caret = (caretLeft + caretRight) / 2.0;
    // The end of the ink of the last letter before the place, the start of the first one after.
    double before = caretLeft;
    for (std::size_t k = place; k > 0; --k) {
      if (ink[k - 1].second >= 0) {
        before = ink[k - 1].second;
        break;
      }
    }
    double after = caretRight;
    for (std::size_t k = place; k < name.size(); ++k) {
      if (ink[k].first < INT_MAX) {
        after = ink[k].first;
        break;
      }
    }
    EXPECT_TRUE(caret >= std::min(before, after) - 1.0 && caret <= std::max(before, after) + 1.0)
        << "the caret at " << place << " has its ink at " << caretLeft << " to " << caretRight << ", between "
        << before << " and " << after;
  }

  QOR::QC_INPUT input;
  box.fSetActive(true);
  // Game x from picture columns (the picture is the game scaled by 1024 / 1025).
  const auto game = [](int column) { return column * 1025.0 / 1024.0; };
  const double areaRight = 512.0 + box.fGetWidth() / 2.0 - 8.0;
  for (const auto& [key, letter] : {std::pair<int, wchar_t>('I', L'i'), {0xBE, L'.'}, {'W', L'w'}}) {
    SCOPED_TRACE(static_cast<char>(letter));
    box.fClearText();
    for (std::size_t typed = 0; typed < 200 && !box.isFull(); ++typed) {
      input.fKeyDown(static_cast<std::uint32_t>(key));
      box.fUpdateAll(), input.fUpdate(), input.fKeyUp(static_cast<std::uint32_t>(key));
      box.fUpdateAll(), input.fUpdate();
    }
    ASSERT_EQ(box.fGetText(), std::wstring(box.fGetText().size(), letter));
    box.fShowCaret(false);
    const qor_test::Picture full = picture();
    QOR::QC_GLYPH* glyph = font->fFindGlyph(static_cast<int>(letter));
    const int height = std::exchange(glyph->_height, 0);
    const double inkRight = game(changed(full, picture()).second);
    glyph->_height = height;
    box.fShowCaret(true);
    EXPECT_LE(inkRight, areaRight + 0.5) << box.fGetText().size() << " letters";
    EXPECT_GT(inkRight + font->fGetCharAdvance(static_cast<int>(letter)), areaRight - 0.5) << "room for one more";
    EXPECT_LE(game(changed(full, picture()).second), 512.0 + box.fGetWidth() / 2.0) << "the caret on the field";
  }
  field.reset();
  font.reset();
  QOR::QC_GAME::fUnscribeImage(page);
}

}  // namespace
