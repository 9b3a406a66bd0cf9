/*
 * A one-line text entry that scrolls sideways: characters are laid out from a margin of one
 * twentieth of the width, and _firstShown is the first character drawn, chosen so the caret stays
 * inside the room between the margins. fShownBoundaries turns the advances from _firstShown on
 * into pen offsets, and drawing, clicking to place the caret and caret placement all read that
 * same list, so they agree. fUpdate runs the blink clock and moves focus on mouse presses; while
 * the box is active it passes keys to fEditKeys, and fRender scrolls again before drawing. A box
 * given a null font has no background or hit area and does nothing.
 */
#include "gui/widgets/qc_gui_textbox.h"

#include "engine/math/float_to_int.h"
#include "engine/math/int_saturation.h"
#include "engine/service/qc_globals.h"
#include "engine/service/qc_log.h"
#include "gui/base/gui_texture_release.h"
#include "gui/base/qc_gui_input.h"
#include "gui/widgets/caret_places.h"

#include <algorithm>
#include <cstdint>

namespace QOR {

namespace {

// Passed as the buffer size of a font the box builds itself.
constexpr int kOwnFontBuffer = 600;

// The shared results of fGetTextA and fGetTextW.
std::string gNarrowText;
// Shared by every text box: a pointer from fGetTextA or fGetTextW stays valid only until the next
// such call on any box.
std::wstring gWideText;

}  // namespace

QC_GUI_TEXTBOX::QC_GUI_TEXTBOX(int id, pugi::xml_node fontDescription, QC_TEXTURE_INFO* fontPage,
                               QC_TEXTURE_INFO* background)
    : QC_GUI_OBJECT(id), _font(new QC_FONT(fontDescription, fontPage, kOwnFontBuffer)), _ownsFont(true) {
  fBuild(background);
  // The destructor hands this background texture back through the release hook.
  _releasesBackground = true;
}

QC_GUI_TEXTBOX::QC_GUI_TEXTBOX(int id, QC_FONT* font, QC_TEXTURE_INFO* background)
    : QC_GUI_OBJECT(id), _font(font), _ownsFont(false) {
  // Without a font the box is left inert: with no background and no hit area, fUpdate returns null
  // at once and fRender draws nothing.
  if (font == nullptr) {
    fLog("QC_GUI_TEXTBOX constructor ERROR");
    _typeCode = 2;
    _background = nullptr;
    _hitArea = nullptr;
    _width = _height = 0;
    _spacing = 0;
    _maxLength = kDefaultMaxLength;
    _firstShown = 0;
    _marginDivisor = 20;
    _caretShown = true;
    _caretIndex = 0;
    _blinkClock = 0.0f;
    _releasesBackground = false;
    return;
  }
  fBuild(background);
  _releasesBackground = true;
}

QC_GUI_TEXTBOX::QC_GUI_TEXTBOX(int id) : QC_GUI_OBJECT(id), _font(nullptr), _ownsFont(false) {
  fBuild(fDefaultWidgetTexture());
  // The default texture was not taken from the resource loader, so nothing is handed back.
  _releasesBackground = false;
}

QC_GUI_TEXTBOX::~QC_GUI_TEXTBOX() {
  // Only a background the box was given is released; the sprite is always deleted.
  if (_background != nullptr && _releasesBackground) fReleaseWidgetTexture(_background->fGetTexture());
  delete _background;
  delete _hitArea;
  fDropOwnedFont(_font, _ownsFont);
}

void QC_GUI_TEXTBOX::fBuild(QC_TEXTURE_INFO* background) {
  _typeCode = 2;
  _caretShown = true;
  _caretIndex = 0;
  _blinkClock = 0.0f;
  _background = new QC_SPRITE(background, _transform);
  _background->fSetAnchor(QC_SPRITE::kAnchorCentre, 0.0f, 0.0f);
  // The box takes the full page size of its background, which fSetSize can change later.
  _width = _background->fGetPageWidth();
  _height = _background->fGetPageHeight();
  _marginDivisor = 20;
  _spacing = 0;
  _maxLength = kDefaultMaxLength;
  _firstShown = 0;
  _hitArea = new QC_HIT_AREA(QC_HIT_AREA::kRectangle, _transform, static_cast<float>(_width),
                             static_cast<float>(_height), 0, 0);
}

// The margin uses integer division: a width of 200 gives 10, and a divisor of 0 gives no margin.
int QC_GUI_TEXTBOX::fMargin() const { return _marginDivisor > 0 ? _width / _marginDivisor : 0; }

int QC_GUI_TEXTBOX::fRoom() const {
  // The room is the width minus both margins, computed in 64 bits and floored at 0; a width of 200
  // gives 180.
  return std::max(0, fClampToInt(static_cast<std::int64_t>(_width) - 2LL * fMargin()));
}

double QC_GUI_TEXTBOX::fAdvance(int index) const {
  if (_font == nullptr) return 0.0;
  return static_cast<double>(_font->fGetCharAdvance(static_cast<int>(_text[static_cast<std::size_t>(index)]))) +
         _spacing;
}

double QC_GUI_TEXTBOX::fSpanWidth(int from, int to) const {
  double width = 0.0;
  // Sums the advances over [from, to), clipped to the text; an empty or reversed range gives 0.
  for (int i = std::max(from, 0); i < to && i < static_cast<int>(_text.size()); ++i) width += fAdvance(i);
  return width;
}

std::vector<double> QC_GUI_TEXTBOX::fShownBoundaries() const {
  const double margin = fMargin();
  const double room = fRoom();
  // Pen offsets from the left edge, one more than the characters shown: margin 10, room 180 and
  // advances of 60 give 10, 70, 130, 190, and a fourth character (240 in total) is left off.
  std::vector<double> boundaries{margin};
  double run = 0.0;
  for (int i = std::max(_firstShown, 0); i < static_cast<int>(_text.size()); ++i) {
    const double next = run + fAdvance(i);
    // Stopping at the first character that overflows means later, narrower characters are not
    // drawn either.
    if (next > room) break;
    run = next;
    boundaries.push_back(margin + run);
  }
  return boundaries;
}

double QC_GUI_TEXTBOX::fLeftEdge() const {
  return static_cast<double>(_transform->fGetWorld(false, false, false)._position.x) - _width / 2;
}

int QC_GUI_TEXTBOX::fPenAt(double boundary) const { return fTruncateToInt(fLeftEdge() + boundary); }

std::vector<QS_INK_SPAN> QC_GUI_TEXTBOX::fShownInk() const {
  std::vector<QS_INK_SPAN> ink;
  if (_font == nullptr) return ink;
  const std::vector<double> boundaries = fShownBoundaries();
  for (std::size_t k = 0; k + 1 < boundaries.size(); ++k) {
    // The k-th span belongs to character _firstShown + k, measured at the pen it is drawn at.
    const int code = static_cast<int>(_text[static_cast<std::size_t>(_firstShown) + k]);
    ink.push_back(_font->fGetInkSpan(code, static_cast<float>(fPenAt(boundaries[k]))));
  }
  return ink;
}

std::vector<double> QC_GUI_TEXTBOX::fCaretPlaces() const {
  if (_font == nullptr) return {};
  // Places come from the ink of the shown characters, measured from the start of the margin, which
  // is also the place for an empty line.
  return QOR::fCaretPlaces(*_font, fShownInk(), fLeftEdge() + fMargin());
}

int QC_GUI_TEXTBOX::fIndexAt(double x) const {
  const std::vector<QS_INK_SPAN> ink = fShownInk();
  std::size_t passed = 0;
  while (passed < ink.size() && ink[passed].fMiddle() <= x) ++passed;
  // passed counts the shown characters whose ink middle is at or left of x, so a click on a
  // glyph's right half puts the caret after that glyph.
  return std::min(std::max(_firstShown, 0) + static_cast<int>(passed), static_cast<int>(_text.size()));
}

void QC_GUI_TEXTBOX::fScrollToCaret() {
  const int length = static_cast<int>(_text.size());
  _caretIndex = std::clamp(_caretIndex, 0, length);
  // The view then moves right until the characters from _firstShown to the caret fit the room.
  // Example: room 180, advances 60, five characters and caret 5 give spans 300 → 240 → 180, so
  // _firstShown becomes 2; after erasing down to three characters, the second loop walks back to 0
  // because a span of 180 still fits.
  _firstShown = std::clamp(_firstShown, 0, _caretIndex);
  while (_firstShown < _caretIndex && fSpanWidth(_firstShown, _caretIndex) > fRoom()) ++_firstShown;
  // Where the text's end leaves room (after erasing), earlier characters come back into view.
  while (_firstShown > 0 && fSpanWidth(_firstShown - 1, length) <= fRoom()) --_firstShown;
}

void QC_GUI_TEXTBOX::fSetSize(int width, int height) {
  // A zero keeps the current dimension.
  if (width != 0) _width = width;
  if (height != 0) _height = height;
  // A box made without a font only stores the size.
  if (_background == nullptr) return;
  _background->fSetSize(_width, _height);
  _background->fSetAnchor(QC_SPRITE::kAnchorCentre, 0.0f, 0.0f);
  // Clicks land on the box as it is now drawn; the caret columns assume the same width.
  _hitArea->fSetWidth(static_cast<float>(_width));
  _hitArea->fSetHeight(static_cast<float>(_height));
}

QC_GUI_TEXTBOX* QC_GUI_TEXTBOX::fSetSpacing(int spacing) {
  _spacing = spacing;
  return this;
}

QC_GUI_TEXTBOX* QC_GUI_TEXTBOX::fSetFont(QC_FONT* font) {
  // The old font is deleted only if the box built it; the view is not scrolled again until the
  // next render or edit.
  if (font != _font) {
    fDropOwnedFont(_font, _ownsFont);
    _font = font;
  }
  return this;
}

void QC_GUI_TEXTBOX::fSetFontScale(float scale) {
  if (_font != nullptr) _font->fSetScale(scale);
}

void QC_GUI_TEXTBOX::fLoadFont(const char* fileName) {
  if (_font == nullptr) return;
  // fLoadFile reports success with 1; any other result is only logged.
  if (_font->fLoadFile(fileName) != 1) fLog("Error loading font.");
}

void QC_GUI_TEXTBOX::fSetTextA(const char* text) {
  _text.clear();
  if (text != nullptr) {
    for (const char* p = text; *p != '\0'; ++p) {
      // Each byte is sign-extended: 0x00–0x7F keep their value while 0x80–0xFF become
      // 0xFF80–0xFFFF, so 0xE9 gives 0xFFE9.
      const auto widened = static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<std::int8_t>(*p)));
      _text.push_back(static_cast<wchar_t>(widened));
    }
  }
  // The caret is only clamped here; the next fScrollToCaret corrects _firstShown.
  _caretIndex = std::min(_caretIndex, static_cast<int>(_text.size()));
}

void QC_GUI_TEXTBOX::fSetText(const std::wstring& text) {
  _text = text;
  _caretIndex = std::min(_caretIndex, static_cast<int>(_text.size()));
}

const char* QC_GUI_TEXTBOX::fGetTextA() const {
  gNarrowText.clear();
  gNarrowText.shrink_to_fit();
  // An empty text gives null, not an empty string.
  if (_text.empty()) return nullptr;
  gNarrowText = pugi::as_utf8(_text.c_str());
  return gNarrowText.c_str();
}

const wchar_t* QC_GUI_TEXTBOX::fGetTextW() const {
  gWideText.clear();
  gWideText.shrink_to_fit();
  if (_text.empty()) return nullptr;
  gWideText = _text;
  return gWideText.c_str();
}

int QC_GUI_TEXTBOX::fAppendChar(wchar_t character) {
  // Returns 1 and changes nothing at the maximum length, and 0 after appending; the caret does not
  // move.
  if (static_cast<long long>(_text.size()) >= _maxLength) return 1;
  _text.push_back(character);
  return 0;
}

int QC_GUI_TEXTBOX::fInsertChar(wchar_t character, int index) {
  if (static_cast<long long>(_text.size()) >= _maxLength) return 1;
  // The index is clamped into the text, so an out-of-range index inserts at the nearer end.
  const int at = std::clamp(index, 0, static_cast<int>(_text.size()));
  _text.insert(_text.begin() + at, character);
  return 0;
}

int QC_GUI_TEXTBOX::fDeleteChar(bool backward) {
  if (backward) {
    // Backward erases the character before the caret and moves the caret onto its place; returns 1
    // when the caret is at the start or past the text.
    if (_caretIndex <= 0 || _caretIndex > static_cast<int>(_text.size())) return 1;
    --_caretIndex;
    _text.erase(static_cast<std::size_t>(_caretIndex), 1);
    return 0;
  }
  // Forward erases the character at the caret, which stays where it is; returns 1 when there is no
  // such character.
  if (_text.empty() || _caretIndex < 0 || _caretIndex >= static_cast<int>(_text.size())) return 1;
  _text.erase(static_cast<std::size_t>(_caretIndex), 1);
  return 0;
}

void QC_GUI_TEXTBOX::fTrimRight() {
  while (!_text.empty() && _text.back() == L' ') _text.pop_back();
  // Only trailing spaces are removed, and the caret is pulled back to the new end.
  _caretIndex = std::min(_caretIndex, static_cast<int>(_text.size()));
}

void QC_GUI_TEXTBOX::fEditKeys() {
  // This is the length before this tick's edits; the right arrow uses it before backspace or
  // delete change the text.
  const int length = static_cast<int>(_text.size());
  if (QC_GUI_INPUT::fGetState(QC_GUI_INPUT::kKeyRight) == 1 && _caretIndex < length) ++_caretIndex;
  if (QC_GUI_INPUT::fGetState(QC_GUI_INPUT::kKeyLeft) == 1 && _caretIndex > 0) --_caretIndex;
  if (QC_GUI_INPUT::fGetState(QC_GUI_INPUT::kKeyBackspace) == 1) fDeleteChar(true);
  if (QC_GUI_INPUT::fGetState(QC_GUI_INPUT::kKeyDelete) == 1) fDeleteChar(false);
  // Typing: a key that produced no character, or a control code (Escape, Tab), inserts nothing,
  // and a mouse press in the same tick takes precedence.
  const std::uint32_t lastKey = QC_GUI_INPUT::fGetLastKey();
  const wchar_t character = QC_GUI_INPUT::fGetTypedChar();
  if (lastKey != 0 && QC_GUI_INPUT::isTextChar(character) && !QC_GUI_INPUT::isSystemKey(static_cast<int>(lastKey)) &&
      !QC_GUI_INPUT::isPressed(1) && !QC_GUI_INPUT::isPressed(2)) {
    if (static_cast<long long>(_text.size()) < _maxLength) {
      // The caret moves first and fInsertChar then puts the character at the old caret; the insert
      // cannot be refused because the length was just checked.
      const int at = _caretIndex;
      ++_caretIndex;
      fInsertChar(character, at);
    } else {
      // Never cut silently: the refusal is told.
      fLog() << "Text box " << fGetId() << " is full (" << _maxLength << " characters): typing refused";
    }
  }
  // Keeps the caret in view after any edit.
  fScrollToCaret();
}

QS_GUI_EVENT* QC_GUI_TEXTBOX::fUpdate() {
  _pair._event = QE_GUI_NONE;
  if (_hitArea == nullptr) return nullptr;  // made without a font
  _blinkClock += qcFrameTime;
  // A one-second blink cycle, shown for the first half and hidden for the second; when the clock
  // reaches 1 it restarts and the caret stays hidden for that tick.
  if (_blinkClock < 0.5f) {
    _caretShown = true;
  } else if (_blinkClock < 1.0f) {
    _caretShown = false;
  } else {
    _blinkClock = 0.0f;
  }
  if (QC_GUI_INPUT::isMouseOver(*_hitArea)) {
    if (QC_GUI_INPUT::isPressed(1)) {
      // A press over the box focuses it and moves the caret to the clicked column; returning skips
      // the edit keys for this tick.
      _active = true;
      // The middle of the pointer's pixel.
      _caretIndex = fIndexAt(QC_GUI_INPUT::fMouseX() + 0.5);
      return fReport(QE_GUI_DOWN);
    }
    // A release reports an up event only to a box that is already focused.
    if (QC_GUI_INPUT::isReleased(1) && _active) return fReport(QE_GUI_UP);
  } else if (QC_GUI_INPUT::isPressed(1)) {
    // A press anywhere else takes the focus away.
    _active = false;
  }
  if (_active) fEditKeys();
  return nullptr;
}

void QC_GUI_TEXTBOX::fRender() {
  if (_font == nullptr || _background == nullptr) return;
  // Scrolled here as well, because text, spacing or size set from outside may have moved the caret
  // out of view.
  fScrollToCaret();
  _background->fRenderInFrame(false, false, false);
  const QS_TRANSFORM3 world = _transform->fGetWorld(false, false, false);
  // The line is centred on the box: its top at the box's middle would hang below the box. Glyphs
  // are drawn from the font page's pivot, so the line's top lies that far above the pen.
  const QS_TRANSFORM3* page = _font->fGetPage() != nullptr ? _font->fGetPage()->fGetTransform() : nullptr;
  const double pivot = page != nullptr ? static_cast<double>(page->_pivot.y) : 0.0;
  const int y = fTruncateToInt(static_cast<double>(world._position.y) - _font->fGetLineHeight() / 2 + pivot);
  const std::vector<double> boundaries = fShownBoundaries();
  for (std::size_t k = 0; k + 1 < boundaries.size(); ++k) {
    // Each shown character is drawn at its boundary's pen, so the drawing matches fIndexAt and the
    // caret places.
    _font->fDrawChar(static_cast<int>(_text[static_cast<std::size_t>(_firstShown) + k]), fPenAt(boundaries[k]), y);
  }
  // The caret's ink is centred on its place.
  const long long caret = static_cast<long long>(_caretIndex) - _firstShown;
  // The caret index is taken relative to the first shown character and is drawn only while the box
  // is focused, in the shown half of the blink, and when a place exists for it.
  const std::vector<double> places = fCaretPlaces();
  if (_active && _caretShown && caret >= 0 && caret < static_cast<long long>(places.size())) {
    fDrawCaret(*_font, places[static_cast<std::size_t>(caret)], y);
  }
}

}  // namespace QOR
