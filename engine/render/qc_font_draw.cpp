// QC_FONT: drawing glyphs and lines of text, and the print entries.
#include "engine/math/float_to_int.h"
#include "engine/math/int_saturation.h"
#include "engine/render/qc_font.h"
#include "engine/render/qc_font_test_door.h"

#include <algorithm>
#include <vector>

namespace QOR {

// Looks up the glyph for the code and, when a page sprite is set, draws its atlas rectangle with
// the pen at x and the glyph's own vertical offset scaled by fScaleY. A missing glyph draws
// nothing and returns 0. Otherwise the glyph's unscaled _width is returned even when there is no
// page, so callers can still measure text.
int QC_FONT::fDrawChar(int code, int x, int y) {
  const QC_GLYPH* glyph = fFindGlyph(code);
  if (glyph == nullptr) return 0;
  if (_page != nullptr) {
    _page->fDrawPart(static_cast<float>(x), static_cast<float>(y) + static_cast<float>(glyph->_yOffset) * fScaleY(),
                     glyph->_leftU, glyph->_topV, glyph->_rightU, glyph->_bottomV, glyph->_width, glyph->_height);
  }
  return glyph->_width;
}

// Gives the screen x range covered by the glyph's inked columns when drawn at x. A missing glyph
// gives the empty span {x, x}. A glyph with no ink gives a zero-width span at its middle column.
// Example: x 100, pivot 0, scale 2, _inkX 3, _inkWidth 4 gives 106 to 114.
QS_INK_SPAN QC_FONT::fGetInkSpan(int code, float x) const {
  const QC_GLYPH* glyph = fFindGlyph(code);
  if (glyph == nullptr) return {x, x};
  const QS_TRANSFORM3* page = _page != nullptr ? _page->fGetTransform() : nullptr;
  const double pivot = page != nullptr ? static_cast<double>(page->_pivot.x) : 0.0;
  const double scale = fScaleX();
  // The page sprite draws a glyph's column c at x + (c - pivot) * scale.
  const auto column = [&](double c) { return static_cast<float>(static_cast<double>(x) + (c - pivot) * scale); };
  if (glyph->_inkWidth <= 0) {
    const float middle = column(glyph->_width / 2.0);
    return {middle, middle};
  }
  const float first = column(glyph->_inkX);
  const float last = column(static_cast<double>(glyph->_inkX) + glyph->_inkWidth);
  // A negative scale mirrors the glyph, so first can lie right of last; min and max keep the span
  // ordered.
  return {std::min(first, last), std::max(first, last)};
}

// Draws narrow text line by line. The vertical offset is taken once for the whole text, while the
// horizontal offset is taken again after each newline for the line that follows. Positions are
// summed in 64 bits and clamped to int, so long text or far coordinates do not wrap.
void QC_FONT::fDrawText(int x, int y, const char* text) {
  if (text == nullptr) return;
  if (font_test::isTracing()) fTraceDraw(x, y, nullptr, text);
  std::int64_t offsetX = fGetOffsetX(text);
  const std::int64_t offsetY = fGetOffsetY(text);
  std::int64_t line = 0;
  std::int64_t pen = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') {
      ++line;
      pen = 0;
      offsetX = fGetOffsetX(p + 1);
      continue;
    }
    // Each byte goes through signed char, so bytes above 127 reach the glyph lookup as negative
    // codes.
    const int width = fDrawChar(static_cast<signed char>(*p), fClampToInt(x + pen + offsetX),
                                fClampToInt(y + _lineHeight * line + offsetY));
    // The pen moves by the spacing even where no glyph was drawn.
    pen = fClampToInt(pen + width + _spacing);
  }
}

// Draws wide text one line at a time, using the pen positions fGetLinePens gives for the line that
// starts at start.
void QC_FONT::fDrawTextW(int x, int y, const wchar_t* text) {
  if (text == nullptr) return;
  if (font_test::isTracing()) fTraceDraw(x, y, text, nullptr);
  const std::int64_t offsetY = fGetOffsetYW(text);
  std::int64_t line = 0;
  for (const wchar_t* start = text;; ++line) {
    const std::vector<int> pens = fGetLinePens(x, start);
    for (std::size_t k = 0; k < pens.size(); ++k) {
      fDrawChar(static_cast<int>(start[k]), pens[k], fClampToInt(y + _lineHeight * line + offsetY));
    }
    // pens holds one entry per character before the newline or terminator, so start[pens.size()]
    // is that character. Example: "ab\ncd" gives 2 pens, stops on '\n' and resumes at index 3.
    if (start[pens.size()] == L'\0') break;
    start += pens.size() + 1;
  }
}

// Gives one x position per character of the line, up to '\n' or the end. The pen is summed in
// float from the line's own offset and each character's advance, and each position is truncated to
// int.
std::vector<int> QC_FONT::fGetLinePens(int x, const wchar_t* line) const {
  std::vector<int> pens;
  if (line == nullptr) return pens;
  const float offset = static_cast<float>(fGetOffsetXW(line));
  float pen = 0.0f;
  for (const wchar_t* p = line; *p != L'\0' && *p != L'\n'; ++p) {
    pens.push_back(fTruncateToInt(static_cast<float>(x) + pen + offset));
    // A character without a glyph does not move the pen.
    pen = fGetCharAdvance(static_cast<int>(*p)) + pen;
  }
  return pens;
}

void QC_FONT::fTraceDraw(int x, int y, const wchar_t* wide, const char* narrow) const {
  font_test::QS_TRACED_TEXT traced;
  traced.font = this;
  traced.x = x;
  traced.y = y;
  traced.narrow = narrow != nullptr;
  if (wide != nullptr) traced.text = wide;
  for (const char* p = narrow; p != nullptr && *p != '\0'; ++p) {
    // Narrow bytes are widened through signed char, as fDrawText passes them to the glyph lookup.
    traced.text += static_cast<wchar_t>(static_cast<signed char>(*p));
  }
  traced.frame = _page != nullptr && _page->fGetTransform() != nullptr ? _page->fGetTransform()->_parent : nullptr;
  font_test::fTraceText(traced);
}

void QC_FONT::fPrintList(int x, int y, const char* format, std::span<const QC_FORMAT_ARG> args) {
  // Without a narrow buffer nothing is formatted or drawn.
  if (_narrowBuffer == nullptr) return;
  // The formatted text is cut at buffer size - 5 characters, as vsnprintf with buffer size - 4.
  if (_bufferSize - 4 <= 0) {
    // A buffer of 4 characters or fewer leaves an empty string and draws nothing.
    _narrowBuffer[0] = '\0';
    return;
  }
  fNarrowFormatList(_narrowBuffer, _bufferSize - 4, format, args);
  fDrawText(x, y, _narrowBuffer);
}

void QC_FONT::fPrintWList(int x, int y, const wchar_t* format, std::span<const QC_FORMAT_ARG> args) {
  if (_wideBuffer == nullptr) return;
  // The wide path formats into the full buffer size, without the narrow path's margin.
  fWideFormatList(_wideBuffer, _bufferSize, format, args);
  fDrawTextW(x, y, _wideBuffer);
}

void QC_FONT::fPrintWInFrame(const QS_TRANSFORM3* frame, int alignment, const wchar_t* text) {
  if (frame == nullptr || _page == nullptr || _page->fGetTransform() == nullptr) return;
  // The frame's world is held here for the call; the page transform is placed in it.
  QS_TRANSFORM3 world = frame->fGetWorld(false, false, false);
  // The copy already holds the full world transform, so it is not chained to the frame's parent
  // again.
  world._parent = nullptr;
  QS_TRANSFORM3* pageTransform = _page->fGetTransform();
  pageTransform->fSetParent(&world);
  const int saved = _alignment;
  _alignment = alignment;
  fPrintWList(0, 0, text, {});
  _alignment = saved;
  // The page transform must be detached before world, a local, goes out of scope. Otherwise the
  // page would keep a pointer to a destroyed transform.
  pageTransform->fSetParent(nullptr);
}

}  // namespace QOR
