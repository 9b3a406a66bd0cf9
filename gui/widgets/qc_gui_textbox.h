// One-line text field. A text wider than the box scrolls in it: the box shows the part around the
// caret, and the text is kept whole up to a length limit (typing beyond it is refused with a log
// line). Each character's pen stands where the one before it ends (the font's advance plus the
// box's spacing), from the left margin and the first character shown. The caret and a click go by
// where each letter's ink is drawn: the caret stands in the gap between two letters' ink, and a
// click on a letter's left half puts the caret before it, on its right half after it. The caret
// blinks once a second. Reports only clicks (7) and releases (8); editing and typing report
// nothing.
#pragma once

#include "engine/render/qc_font.h"
#include "engine/render/qc_sprite.h"
#include "engine/render/qc_texture_info.h"
#include "gui/base/qc_gui_object.h"
#include "gui/base/qc_hit_area.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace QOR {

class QC_GUI_TEXTBOX : public QC_GUI_OBJECT {
 public:
  // Builds its own font from the description and page (text buffer of 600 characters).
  QC_GUI_TEXTBOX(int id, pugi::xml_node fontDescription, QC_TEXTURE_INFO* fontPage, QC_TEXTURE_INFO* background);
  // The font stays the caller's. A null font logs "QC_GUI_TEXTBOX constructor ERROR" and leaves a
  // box that takes no input and draws nothing.
  QC_GUI_TEXTBOX(int id, QC_FONT* font, QC_TEXTURE_INFO* background);
  // No font; the background is the renderer's default texture.
  explicit QC_GUI_TEXTBOX(int id);
  // Releases a background it was given (and the page of a font it made) through the
  // texture-release hook; deletes its own font only.
  ~QC_GUI_TEXTBOX() override;

  QS_GUI_EVENT* fUpdate() override;
  void fRender() override;
  // A 0 keeps the current value; the hit area follows.
  void fSetSize(int width, int height) override;
  float fGetWidth() override { return _background != nullptr ? _background->fGetWidth() : 0.0f; }
  float fGetHeight() override { return _background != nullptr ? _background->fGetHeight() : 0.0f; }

  QC_GUI_TEXTBOX* fSetSpacing(int spacing);
  // Divisor of the side margins (width / divisor each; 0 for none).
  QC_GUI_TEXTBOX* fSetMarginDivisor(int divisor) {
    _marginDivisor = divisor;
    return this;
  }
  // A font the text box made itself is deleted (and its page released) when another replaces it.
  QC_GUI_TEXTBOX* fSetFont(QC_FONT* font);
  QC_FONT* fGetFont() const { return _font; }
  void fSetFontScale(float scale);
  // Asks the font to load a file; logs "Error loading font." when it does not report 1.
  void fLoadFont(const char* fileName);

  // Each byte becomes one character (as a signed 8-bit value widened to 16 bits); no limit; the
  // caret stays where it is, within the new text.
  void fSetTextA(const char* text);
  // The text as given (no limit); the caret stays where it is, within the new text.
  void fSetText(const std::wstring& text);
  // The text as UTF-8 in one buffer shared by every text box (replaced by the next call), or null
  // for an empty text.
  const char* fGetTextA() const;
  // The same with one shared wide copy.
  const wchar_t* fGetTextW() const;
  const std::wstring& fGetText() const { return _text; }
  // 1 (nothing added) when the text has reached the length limit, else 0.
  int fAppendChar(wchar_t character);
  int fInsertChar(wchar_t character, int index);
  // 0 when a character was erased before (backward) or at the caret, else 1.
  int fDeleteChar(bool backward);
  // Removes trailing blanks.
  void fTrimRight();
  void fClearText() {
    _caretIndex = 0;
    _firstShown = 0;
    _text.clear();
  }

  // The longest text typing and the character operations make (kDefaultMaxLength unless set; a
  // longer text set whole is kept).
  static constexpr int kDefaultMaxLength = 255;
  void fSetMaxLength(int length) { _maxLength = length; }
  int fGetMaxLength() const { return _maxLength; }
  // The first character the box shows.
  int fGetFirstShown() const { return _firstShown; }
  int fGetCaretIndex() const { return _caretIndex; }
  bool isCaretShown() const { return _caretShown; }
  QC_HIT_AREA* fGetHitArea() const { return _hitArea; }
  QC_SPRITE* fGetBackground() const { return _background; }

 private:
  void fBuild(QC_TEXTURE_INFO* background);
  // Width of each side margin, and the room for text between them.
  int fMargin() const;
  int fRoom() const;
  // How far character index moves the pen: its font's advance (QC_FONT::fGetCharAdvance) plus the
  // box's own spacing; 0 without a font.
  double fAdvance(int index) const;
  // The room the characters [from, to) take, by fAdvance. The scroll goes by it.
  double fSpanWidth(int from, int to) const;
  // Where each character shown stands, in pixels from the box's left edge: entry k is the boundary
  // before character first shown + k (the margin, then the advances summed as fSpanWidth sums
  // them), for as many characters as the room holds, and a last entry after the last one shown.
  std::vector<double> fShownBoundaries() const;
  // The screen x of the box's left edge.
  double fLeftEdge() const;
  // The screen x at which the pen of a character at the boundary is drawn.
  int fPenAt(double boundary) const;
  // Where each character shown has its ink on the screen, as the font draws it at its pen
  // (QC_FONT::fGetInkSpan). The caret and a click go by it.
  std::vector<QS_INK_SPAN> fShownInk() const;
  // The screen x of each caret place, from before the first character shown to after the last:
  // between two characters, the middle of the gap between their inks; before the first and after
  // the last, a pixel clear of the ink beside the caret's own; in an empty box, at the room's start
  // (QOR::fCaretPlaces). None without a font.
  std::vector<double> fCaretPlaces() const;
  // The caret index for a click at screen x: past every character shown whose ink's middle lies at
  // or left of x, so a point on a letter's left half is before it and one on its right half after.
  int fIndexAt(double x) const;
  // Scrolls so the caret stands inside the room, showing as much of the text's end as fits.
  void fScrollToCaret();
  void fEditKeys();

  std::wstring _text;
  QC_FONT* _font;
  QC_SPRITE* _background;
  QC_HIT_AREA* _hitArea;
  int _width;
  int _height;
  int _spacing;
  int _maxLength;
  int _firstShown;
  int _marginDivisor;
  bool _caretShown;
  int _caretIndex;
  float _blinkClock;
  bool _ownsFont;
  bool _releasesBackground;
};

}  // namespace QOR
