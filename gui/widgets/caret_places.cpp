/*
 * Builds the caret places from the letters' ink spans and draws the caret centred on one of them.
 * At both ends the margin is half the caret's own ink width plus a pixel: a caret inked 4 wide
 * stands 3 clear of the first and last letter's ink.
 */
#include "gui/widgets/caret_places.h"

#include "engine/math/float_to_int.h"

#include <cmath>

namespace QOR {

std::vector<double> fCaretPlaces(const QC_FONT& font, const std::vector<QS_INK_SPAN>& ink, double start) {
  const QS_INK_SPAN bar = font.fGetInkSpan(kCaretGlyph, 0.0f);
  const double clear = (static_cast<double>(bar.right) - bar.left) / 2.0 + 1.0;
  if (ink.empty()) return {start + clear};
  std::vector<double> places{ink.front().left - clear};
  for (std::size_t k = 1; k < ink.size(); ++k) {
    places.push_back((static_cast<double>(ink[k - 1].right) + ink[k].left) / 2.0);
  }
  places.push_back(ink.back().right + clear);
  return places;
}

void fDrawCaret(QC_FONT& font, double place, int y) {
  const double pen = place - font.fGetInkSpan(kCaretGlyph, 0.0f).fMiddle();
  font.fDrawChar(kCaretGlyph, fTruncateToInt(std::floor(pen + 0.5)), y);
}

}  // namespace QOR
