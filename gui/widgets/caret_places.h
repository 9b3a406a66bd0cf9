// Where a text field's caret stands among the letters it shows, judged by where each letter's ink
// is drawn (QC_FONT::fGetInkSpan), never by the pens: the text box and the line box both draw
// their caret so, and the text box takes its clicks by the same ink.
#pragma once

#include "engine/render/qc_font.h"

#include <vector>

namespace QOR {

// The glyph a text field draws its caret with.
inline constexpr int kCaretGlyph = '|';

// The x of each caret place, from before the first letter to after the last, for letters whose
// ink is ink (in drawing order) in font: between two letters the middle of the gap between their
// inks; before the first and after the last, a pixel clear of the ink beside the caret's own; with
// no letters, that far right of start.
std::vector<double> fCaretPlaces(const QC_FONT& font, const std::vector<QS_INK_SPAN>& ink, double start);
// Draws the font's caret glyph at y, at the whole-pixel pen that centres its ink on place.
void fDrawCaret(QC_FONT& font, double place, int y);

}  // namespace QOR
