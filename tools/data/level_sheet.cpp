/*
 * Previews the designed levels. It reads balance.xml, prints the board sizes each shape family
 * allows at 3 and 5 layers, then designs every level of every pack, printing a summary line and a
 * character map of the board for each. When a PNG path is given it also draws every board at a
 * quarter of the screen size into a grid of kColumns columns, labelled, and writes it. It returns
 * 1 when the balance cannot be read or the sheet cannot be written; a level that cannot be
 * designed is reported and its cell stays empty.
 */
#include "tools/data/level_sheet.h"

#include "tools/data/resource_layout.h"

#include "tools/data/file_bytes.h"
#include "tools/data/levels/board_geometry.h"
#include "tools/data/levels/deal_check.h"
#include "tools/data/levels/level_designer.h"
#include "tools/data/levels/level_file.h"
#include "tools/data/levels/level_shapes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace QOR {

namespace {

// One character per half grid cell: the layer number of the highest tile covering it, marked
// with a letter for special candidates (a, b, ...) and bonus tiles (A, B, ...).
void printLevel(const QS_LEVEL& level) {
  // Grid positions from 0 to the grid's end.
  const GRID_POSITION end = fGridEnd();
  const auto columns = static_cast<std::size_t>(end.x) + 1;
  const auto lines = static_cast<std::size_t>(end.y) + 1;
  std::vector<std::string> rows(lines, std::string(columns, '.'));
  std::vector<std::vector<int>> top(lines, std::vector<int>(columns, -1));
  std::vector<QS_GRID_TILE> tiles = level.tiles;
  // Lower layers first, and stable within a layer, so a higher layer overwrites what lies below
  // it.
  std::stable_sort(tiles.begin(), tiles.end(), [](const QS_GRID_TILE& a, const QS_GRID_TILE& b) { return a.layer < b.layer; });
  for (const QS_GRID_TILE& t : tiles)
    for (int y = t.y - 1; y <= t.y; ++y)
      for (int x = t.x - 1; x <= t.x; ++x) {
        // A tile covers its own half cell and those above and to its left: a 2 x 2 block ending at
        // (t.x, t.y).
        if (y < 0 || x < 0 || y >= static_cast<int>(rows.size()) || x >= static_cast<int>(rows[0].size())) continue;
        // An equal layer still overwrites, so the later tile of a layer wins.
        if (t.layer < top[y][x]) continue;
        top[y][x] = t.layer;
        char c = static_cast<char>('0' + t.layer);
        if (t.special) c = static_cast<char>('a' + t.layer);
        // Bonus wins over special when a tile is both; layer 2 prints 2, c when special, C when
        // bonus.
        if (t.bonus) c = static_cast<char>('A' + t.layer);
        rows[y][x] = c;
      }
  for (const std::string& row : rows) std::printf("  %s\n", row.c_str());
}

// One board at a quarter of the screen size: tiles drawn layer by layer as the game draws them,
// darker below; special candidates gold, bonus tiles red.
void drawBoard(cairo_t* cr, const QS_LEVEL& level, double left, double top, double scale) {
  cairo_save(cr);
  cairo_rectangle(cr, left, top, kScreenWidth * scale, kScreenHeight * scale);
  cairo_set_source_rgb(cr, 0.10, 0.22, 0.17);
  cairo_fill(cr);
  // fDrawOrder gives the indices in the order the boards are drawn, so later tiles cover earlier
  // ones as on screen.
  for (const int index : fDrawOrder(level.tiles)) {
    const QS_GRID_TILE& t = level.tiles[static_cast<std::size_t>(index)];
    const BOARD_AREA face = fFaceArea(t);
    // Layer 0 is 0.55 grey and layer 4 is 0.91, so higher tiles are lighter.
    const double shade = 0.55 + 0.09 * t.layer;
    cairo_rectangle(cr, left + face.left * scale, top + face.top * scale, (face.right - face.left) * scale,
                    (face.bottom - face.top) * scale);
    if (t.special) cairo_set_source_rgb(cr, 0.95, 0.78, 0.25);
    else if (t.bonus) cairo_set_source_rgb(cr, 0.85, 0.30, 0.25);
    else cairo_set_source_rgb(cr, shade, shade, shade * 0.92);
    // Keeps the face rectangle as the path so the dark border is stroked on the same shape.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.15, 0.12, 0.10);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace

int fPreviewLevels(const std::filesystem::path& sourceDir, const std::filesystem::path& png) {
  constexpr double kScale = 0.25;
  constexpr int kColumns = 10;
  // Each cell adds a 12-pixel gap to the side, and 30 pixels to the height for the label above the
  // board.
  const double cellW = kScreenWidth * kScale + 12;
  const double cellH = kScreenHeight * kScale + 30;
  cairo_surface_t* sheet = nullptr;
  cairo_t* cr = nullptr;
  if (!png.empty()) {
    // One sheet row for every kColumns levels of all packs.
    const int rows = kPackCount * kLevelsPerPack / kColumns;
    sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(cellW * kColumns) + 12,
                                       static_cast<int>(cellH * rows) + 12);
    cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_paint(cr);
  }
  std::string text;
  QS_BALANCE balance;
  std::string error;
  // When the file cannot be read, error stays as it was and only the message prefix says what
  // failed.
  if (!fReadFileText(sourceDir / "balance.xml", text) || !fReadBalance(text, balance, error)) {
    std::fprintf(stderr, "cannot read balance.xml %s\n", error.c_str());
    return 1;
  }
  for (std::size_t family = 0; family < fShapeFamilies().size(); ++family) {
    std::printf("%-10s", fShapeFamilies()[family].name);
    for (int layers : {3, 5}) {
      std::printf(" | %d layers:", layers);
      for (int count : fFamilyBoardSizes(static_cast<int>(family), layers)) std::printf(" %d", count);
    }
    std::printf("\n");
  }
  for (int pack = 1; pack <= kPackCount; ++pack)
    for (int number = 1; number <= kLevelsPerPack; ++number) {
      const QS_LEVEL_PLAN plan = fPlanLevel(pack, number);
      QS_LEVEL level;
      if (!fDesignLevel(plan, balance, level, error)) {
        std::printf("%s: %s\n", fLevelFileName(pack, number).c_str(), error.c_str());
        continue;
      }
      int layers = 0;
      // Layers are counted from 0, so the highest layer plus one.
      for (const QS_GRID_TILE& t : level.tiles) layers = std::max(layers, t.layer + 1);
      std::printf("%s  %s  tiles %zu (target %d)  layers %d  specials %d  capacity %d  tasks %d:%d %d:%d\n",
                  fLevelFileName(pack, number).c_str(), fShapeFamilies()[plan.family].name, level.tiles.size(),
                  plan.targetTiles, layers, level.specsTotal, fSuitCapacity(level.suits), level.tasks[0].type,
                  level.tasks[0].value, level.tasks[1].type, level.tasks[1].value);
      printLevel(level);
      if (cr != nullptr) {
        // Levels fill the grid row by row: index 23 lands in column 3 of row 2.
        const int index = (pack - 1) * kLevelsPerPack + number - 1;
        const double left = 12 + (index % kColumns) * cellW;
        const double top = 12 + (index / kColumns) * cellH;
        // The board sits 18 pixels below the cell top, under the label's baseline at 13.
        drawBoard(cr, level, left, top + 18, kScale);
        char label[160];
        std::snprintf(label, sizeof label, "%s %s %zu tiles, %d specials", fLevelFileName(pack, number).c_str(),
                      fShapeFamilies()[plan.family].name, level.tiles.size(), level.specsTotal);
        cairo_set_source_rgb(cr, 0.9, 0.85, 0.7);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 12);
        cairo_move_to(cr, left, top + 13);
        cairo_show_text(cr, label);
      }
    }
  if (cr != nullptr) {
    cairo_destroy(cr);
    // The context is destroyed first, and the surface only after the PNG is written from it.
    const bool written = cairo_surface_write_to_png(sheet, png.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    if (!written) return 1;
  }
  return 0;
}

}  // namespace QOR
