// Where each character of a line of wide text is drawn: the whole-pixel pens QC_FONT::fDrawTextW
// gives them, so that a field or a screen can measure a text's ink before drawing it.
#pragma once

#include "engine/render/qc_font.h"

#include <string>
#include <vector>

namespace QOR {

// The pen of each character of line printed at x with the font's alignment: the alignment's
// offset, then the advances of the characters before it.
std::vector<int> fLinePens(const QC_FONT& font, int x, const std::wstring& line);

}  // namespace QOR
