// Where a text field's caret stands among the letters it shows, judged by where each letter's ink
// is drawn (QC_FONT::fGetInkSpan), never by the pens: the text box and the line box both draw
// their caret so, and the text box takes its clicks by the same ink.
#pragma once

#include "engine/render/qc_font.h"

#include <vector>

namespace QOR {

// The x of each caret place, from before the first letter to after the last, for letters whose
// ink is ink (in drawing order) and a caret glyph whose ink at pen 0 is bar: between two letters
// the middle of the gap between their inks; before the first and after the last, a pixel clear of
// the ink beside the caret's own; with no letters, that far right of start.
std::vector<double> fCaretPlaces(const std::vector<QS_INK_SPAN>& ink, const QS_INK_SPAN& bar, double start);
// The whole-pixel pen that draws the caret glyph with its ink centred on place.
int fCaretPen(double place, const QS_INK_SPAN& bar);

}  // namespace QOR
