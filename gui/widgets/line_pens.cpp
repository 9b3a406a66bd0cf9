/*
 * Keeps the running pen as a float and truncates only each character's own pen, so fractional
 * advances add up without losing a pixel per letter.
 */
#include "gui/widgets/line_pens.h"

#include "engine/math/float_to_int.h"

namespace QOR {

std::vector<int> fLinePens(const QC_FONT& font, int x, const std::wstring& line) {
  std::vector<int> pens;
  const float offset = static_cast<float>(font.fGetOffsetXW(line.c_str()));
  float pen = 0.0f;
  for (const wchar_t character : line) {
    pens.push_back(fTruncateToInt(static_cast<float>(x) + pen + offset));
    pen = font.fGetCharAdvance(static_cast<int>(character)) + pen;
  }
  return pens;
}

}  // namespace QOR
