#include "game/flow/print_text.h"

#include "engine/math/qs_transform3.h"
#include "engine/render/qc_font.h"
#include "engine/render/qc_sprite.h"

#include <algorithm>
#include <vector>

namespace {

// The font's scale: its page's.
float scaleOf(const QOR::QC_FONT& font) {
  const QOR::QC_SPRITE* page = font.fGetPage();
  return page != nullptr && page->fGetTransform() != nullptr ? page->fGetTransform()->_scale.x : 1.0f;
}

// How wide a room the text needs printed at x: the ink of its lines where the font draws them,
// from x to its far side; on both sides of x for centred text.
float neededRoom(const QOR::QC_FONT& font, int x, const std::wstring& text) {
  float left = 0.0f;
  float right = 0.0f;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(L'\n', start), text.size());
    const std::wstring line = text.substr(start, end - start);
    const std::vector<int> pens = font.fGetLinePens(x, line.c_str());
    for (std::size_t k = 0; k < line.size(); ++k) {
      const QOR::QS_INK_SPAN ink = font.fGetInkSpan(static_cast<int>(line[k]), static_cast<float>(pens[k]));
      left = std::min(left, ink.left - static_cast<float>(x));
      right = std::max(right, ink.right - static_cast<float>(x));
    }
    start = end + 1;
  }
  using QOR::QC_SPRITE;
  switch (font.fGetAlign()) {
    case QC_SPRITE::kAnchorCentre:
    case QC_SPRITE::kAnchorTopCentre:
    case QC_SPRITE::kAnchorBottomCentre:
      return 2.0f * std::max(-left, right);
    case QC_SPRITE::kAnchorTopRight:
    case QC_SPRITE::kAnchorBottomRight:
    case QC_SPRITE::kAnchorRightCentre:
      return -left;
    default:
      return right;
  }
}

}  // namespace

void PrintText(QOR::QC_FONT* font, int x, int y, const wchar_t* text) {
  if (font == nullptr || text == nullptr) return;
  // The text is the argument of a plain conversion, never the format itself.
  font->fPrintW(x, y, L"%s", text);
}

void PrintText(QOR::QC_FONT* font, int x, int y, const std::wstring& text) { PrintText(font, x, y, text.c_str()); }

void PrintTextWithin(QOR::QC_FONT* font, int x, int y, const std::wstring& text, float room) {
  if (font == nullptr) return;
  // The ink shrinks with the scale, nearly in proportion (the pens are whole pixels): a few steps
  // find a scale at which it fits.
  const float scale = scaleOf(*font);
  float fitted = scale;
  for (int step = 0; step < 4 && room > 1.0f; ++step) {
    const float needed = neededRoom(*font, x, text);
    if (needed <= room) break;
    fitted *= (room - 1.0f) / needed;
    font->fSetScale(fitted);
  }
  PrintText(font, x, y, text);
  if (fitted != scale) font->fSetScale(scale);
}
