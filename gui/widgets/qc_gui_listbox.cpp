/*
 * A scrolling list of wide-text rows drawn over a panel, with a selection bar behind the chosen
 * row and a vertical slider beside it whose value is the index of the top row shown. fRefresh,
 * called after every change to the items or the row count, keeps the slider's range at 0 to (items
 * minus visible rows), and both picking and drawing read the slider value back as that top index.
 * fUpdate updates the slider before reading the mouse, so a press the slider took does not also
 * change the selection. fRender draws the panel, the bar, the texts and finally the slider on top.
 */
#include "gui/widgets/qc_gui_listbox.h"

#include "engine/math/float_to_int.h"
#include "engine/math/int_saturation.h"
#include "gui/base/gui_texture_release.h"
#include "gui/base/qc_gui_input.h"
#include "gui/widgets/qc_gui_panel.h"
#include "gui/widgets/qc_gui_slider13.h"

#include <algorithm>

namespace QOR {

namespace {

// The button number passed to the input queries for presses and releases.
constexpr int kMouseButton = 1;
// Given to a font the list makes itself, until fSetFontColor replaces it.
constexpr std::uint32_t kDefaultFontColor = 0xFF000000u;

}  // namespace

QC_GUI_LISTBOX::QC_GUI_LISTBOX(int id, QC_TEXTURE_INFO* listTexture, QC_TEXTURE_INFO* panelTexture,
                               QC_TEXTURE_INFO* sliderTexture, pugi::xml_node fontElement,
                               QC_TEXTURE_INFO* fontTexture, float sliderButtonDistance)
    : QC_GUI_OBJECT(id) {
  // A null font element gives a list with no font: rows are still selected and scrolled, but no
  // text is drawn.
  QC_FONT* font = fontElement ? new QC_FONT(fontElement, fontTexture, kFontBufferSize) : nullptr;
  // The font page is handed over with its subscription; without a font nothing would give it back.
  if (font == nullptr && fontTexture != nullptr) fReleaseWidgetTexture(fontTexture);
  // True puts the slider's end buttons outside the panel; see fBuild.
  fBuild(listTexture, panelTexture, sliderTexture, font, sliderButtonDistance, true);
}

QC_GUI_LISTBOX::QC_GUI_LISTBOX(int id) : QC_GUI_OBJECT(id) {
  // One texture serves as the selection bar, the panel and the slider; with no font the list draws
  // no text.
  QC_TEXTURE_INFO* texture = fDefaultWidgetTexture();
  fBuild(texture, texture, texture, nullptr, 0.0f, false);
}

void QC_GUI_LISTBOX::fBuild(QC_TEXTURE_INFO* listTexture, QC_TEXTURE_INFO* panelTexture,
                            QC_TEXTURE_INFO* sliderTexture, QC_FONT* font, float sliderButtonDistance,
                            bool scrollDown) {
  _typeCode = 13;
  // The panel is a child of the list's transform, so moving the list moves it; it is made not
  // movable so only the list places it.
  _panel = new QC_GUI_PANEL(1, panelTexture);
  _panel->fGetTransform()->fSetParent(_transform);
  _panel->fSetMovable(false);
  _font = font;
  if (_font != nullptr) _font->fSetColor(kDefaultFontColor);
  _hovered = false;
  _selected = 0;
  _insetDivisor = kDefaultInsetDivisor;
  _visibleCount = kDefaultVisibleCount;
  // Rows split the panel height in integer steps: a 200-high panel with 5 visible rows gives rows
  // 40 high, while 7 rows would give 28 and leave 4 pixels unused.
  _rowHeight = _panel->fGetPanelHeight() / _visibleCount;
  _leftMargin = 0;
  _upperMargin = 0;
  // Made without a parent and then hung on the list's transform, so its position is local to the
  // list; fRender moves it onto the selected row.
  _selectionBar = new QC_SPRITE(listTexture, nullptr);
  _selectionBar->fGetTransform()->fSetParent(_transform);
  _selectionBar->fSetAnchor(QC_SPRITE::kAnchorCentre, 0.0f, 0.0f);

  const float halfHeight = fPanelHeight() / 2.0f;
  QS_VEC2 start;
  QS_VEC2 end;
  // Track ends in the list's frame: with end buttons, each end lies one button frame's width
  // beyond a panel edge; otherwise the ends lie on the edges themselves, in the opposite order.
  if (scrollDown) {
    // The end buttons stand just beyond the panel's top and bottom edges.
    const float f = QC_GUI_SLIDER_STRIP::fFrameWidthOf(sliderTexture, QC_GUI_SLIDER13::kFrames);
    start = QS_VEC2(0.0f, -(f + halfHeight));
    end = QS_VEC2(0.0f, f + halfHeight);
  } else {
    start = QS_VEC2(0.0f, halfHeight);
    end = QS_VEC2(0.0f, -halfHeight);
  }
  // The panel width over the inset divisor is the same value fSetSize later passes to the slider
  // as its radius.
  _scroller = new QC_GUI_SLIDER13(2, sliderTexture, start, end, fPanelWidth() / static_cast<float>(_insetDivisor),
                                  sliderButtonDistance, 0.0f, 0.0f, 1.0f, 0.0f);
  _scroller->fGetTransform()->fSetParent(_transform);
  // The hit area sits on the panel's transform with the panel's size, so clicks are measured
  // against the panel and not against the slider.
  _hitArea = new QC_HIT_AREA(QC_HIT_AREA::kRectangle, _panel->fGetTransform(), fPanelWidth(), fPanelHeight(), 0, 0);
  _active = false;
  // Puts the slider right beside the panel's right edge, with no gap.
  fSetSliderDistance(0);
}

QC_GUI_LISTBOX::~QC_GUI_LISTBOX() {
  // The selection bar's texture, and the font page's texture when a font exists, go back through
  // the release hook before the objects that use them are deleted.
  fReleaseWidgetTexture(_selectionBar->fGetTexture());
  if (_font != nullptr && _font->fGetPage() != nullptr) fReleaseWidgetTexture(_font->fGetPage()->fGetTexture());
  // The list made its font, so it frees it too; panel and scroller give back their own pictures.
  delete _font;
  delete _selectionBar;
  delete _hitArea;
  delete _panel;
  delete _scroller;
}

float QC_GUI_LISTBOX::fPanelWidth() const { return static_cast<float>(_panel->fGetPanelWidth()); }

float QC_GUI_LISTBOX::fPanelHeight() const { return static_cast<float>(_panel->fGetPanelHeight()); }

float QC_GUI_LISTBOX::fScrollValue() const { return _scroller->fGetValue(); }

void QC_GUI_LISTBOX::fSetSize(int width, int height) {
  _hitArea->fSetWidth(static_cast<float>(width));
  _hitArea->fSetHeight(static_cast<float>(height));
  // This is computed from the new height before the panel is resized, because fPanelHeight would
  // still give the old height at this point.
  _rowHeight = height / _visibleCount;
  _panel->fSetSize(width, height);
  _scroller->fSetRadius(static_cast<float>(width / _insetDivisor));
  // The track runs down the right side, inset by width/divisor from it and by height/divisor at
  // each end; a 200×300 box with divisor 10 gives x = 80 and a track from −120 to 120.
  const float x = static_cast<float>(width) / 2.0f - static_cast<float>(width / _insetDivisor);
  const float top = -static_cast<float>(height) / 2.0f + static_cast<float>(height / _insetDivisor);
  const float bottom = static_cast<float>(height) / 2.0f - static_cast<float>(height / _insetDivisor);
  _scroller->fSetTrack(x, top, x, bottom);
  // The bar spans the full width and one line of text; without a font it keeps its old size.
  if (_font != nullptr) _selectionBar->fSetSize(width, _font->fGetLineHeight());
  _selectionBar->fSetAnchor(QC_SPRITE::kAnchorCentre, 0.0f, 0.0f);
  fRefresh();
}

void QC_GUI_LISTBOX::fAddItem(const char* text) {
  // A null text is stored as an empty row, and the narrow text is decoded from UTF-8 by pugixml.
  _items.push_back(pugi::as_wide(text != nullptr ? text : ""));
  fRefresh();
}

void QC_GUI_LISTBOX::fRemoveItem(int index) {
  // Out-of-range indices are ignored; _selected is not adjusted here.
  if (index < 0 || index >= fGetItemCount()) return;
  _items.erase(_items.begin() + index);
  fRefresh();
}

void QC_GUI_LISTBOX::fRemoveLast() {
  if (_items.empty()) return;
  _items.pop_back();
  fRefresh();
}

const wchar_t* QC_GUI_LISTBOX::fGetItemText(int index) const {
  // Out-of-range indices give an empty string rather than null; the pointer lasts only while the
  // item list is unchanged.
  if (index < 0 || index >= fGetItemCount()) return L"";
  return _items[static_cast<std::size_t>(index)].c_str();
}

void QC_GUI_LISTBOX::fRefresh() {
  const int count = fGetItemCount();
  // Example: 12 items and 5 visible rows give a range of 0..7, where value 7 shows items 7 to 11;
  // with 5 or fewer items the range is 0..0.
  const float last = count > _visibleCount ? static_cast<float>(count - _visibleCount) : 0.0f;
  _scroller->fSetRange(0.0f, last);
}

int QC_GUI_LISTBOX::fSetVisibleCount(int n) {
  // Returns −1 and changes nothing for counts below 1, which would divide the row height by zero;
  // returns 1 on success.
  if (n < 1) return -1;
  _visibleCount = n;
  _rowHeight = _panel->fGetPanelHeight() / n;
  fRefresh();
  return 1;
}

// The value is only stored: the text inset uses it at the next render, and the slider uses it at
// the next fSetSize.
int QC_GUI_LISTBOX::fSetInsetDivisor(int n) {
  if (n < 1) return -1;
  _insetDivisor = n;
  return 1;
}

void QC_GUI_LISTBOX::fSetFontColor(std::uint32_t argb) {
  if (_font != nullptr) _font->fSetColor(argb);
}

void QC_GUI_LISTBOX::fSetSliderDistance(int d) {
  // d is the gap between the panel's right edge and the slider's left edge: a panel 200 wide, a
  // slider 20 wide and d = 5 give x = 100 + 10 + 5 = 115.
  const float x = fPanelWidth() / 2.0f + _scroller->fGetWidth() / 2.0f + static_cast<float>(d);
  _scroller->fGetTransform()->fSetPosition(x, 0.0f, 0.0f);
}

int QC_GUI_LISTBOX::fGetSliderDistance() const {
  // This inverts fSetSliderDistance, with the result truncated to an int.
  return fTruncateToInt(_scroller->fGetTransform()->_position.x -
                        (fPanelWidth() / 2.0f + _scroller->fGetWidth() / 2.0f));
}

QS_GUI_EVENT* QC_GUI_LISTBOX::fUpdate() {
  _pair._event = QE_GUI_NONE;
  const QS_TRANSFORM3 world = _transform->fGetWorld(false, false, false);
  // The slider is updated first, so its event for this tick is known when a press is handled
  // below.
  _scroller->fUpdate();
  float mx = 0.0f;
  float my = 0.0f;
  QC_GUI_INPUT::fGetMousePosF(&mx, &my);
  // The knob counts as part of the list, so dragging it does not produce a leave event.
  const bool over = _hitArea->isPointInside(mx, my) ||
                    _scroller->fGetHitArea(QC_BASESLIDER::kKnob)->isPointInside(mx, my);
  const bool pressed = QC_GUI_INPUT::isPressed(kMouseButton);
  if (over) {
    if (!_hovered) {
      _pair._event = QE_GUI_ENTER;
      _active = true;
      _hovered = true;
    }
    // The panel gets its own update only while the mouse is over the list.
    _panel->fUpdate();
    if (pressed) {
      _active = true;
      _pair._event = QE_GUI_DOWN;
      // A press the scroller did not take selects the row under the mouse. Rows of no height
      // select nothing.
      if (_scroller->fGetEvent() == QE_GUI_NONE && !_items.empty() && _rowHeight > 0) {
        // Row 0 starts at world y minus half the panel height. Example: a panel 200 high at y 300
        // with rows 40 high, a scroll value of 2 and the mouse at y 250 give (250 − 300 + 100) /
        // 40 + 2 = 3.25, which is row 3.
        const double row = (static_cast<double>(my) - world._position.y + fPanelHeight() / 2.0) / _rowHeight +
                           static_cast<double>(fScrollValue());
        // The clamp puts a click below the last item onto the last item.
        _selected = std::clamp(fTruncateToInt(row), 0, fGetItemCount() - 1);
      }
      // Returning here skips the arrow keys and the release check for this tick.
      return &_pair;
    }
  } else {
    if (_hovered) {
      _pair._event = QE_GUI_LEAVE;
      _active = false;
      _hovered = false;
    }
    if (pressed) _active = false;
  }
  // Arrow keys move the selection only in a list that was entered or pressed and not left since.
  if (_active) fOnArrowKeys();
  // The up event needs the mouse still over the list; a release outside it reports nothing.
  if (QC_GUI_INPUT::isReleased(kMouseButton) && _active && _hovered) {
    _pair._event = QE_GUI_UP;
    return &_pair;
  }
  return nullptr;
}

void QC_GUI_LISTBOX::fOnArrowKeys() {
  const int count = fGetItemCount();
  if (QC_GUI_INPUT::fGetState(kKeyDown) == 1) {
    // Moves one row down, stopping at the last item; with 5 visible rows, scroll 0 and selection
    // 4→5, 5 − 0 ≥ 5 steps the slider by one, and a selection above the view steps it back by the
    // whole gap.
    _selected = _selected >= count - 1 ? count - 1 : _selected + 1;
    if (static_cast<float>(_selected) - fScrollValue() >= static_cast<float>(_visibleCount)) _scroller->fStepBy(1);
    const float shown = static_cast<float>(_selected) - fScrollValue();
    if (shown < 0.0f) _scroller->fStepBy(fTruncateToInt(shown));
  }
  if (QC_GUI_INPUT::fGetState(kKeyUp) == 1) {
    // Moves one row up, stopping at 0; the slider steps back one row when the selection leaves the
    // top, and steps forward by the full offset if the selection still lies below the view.
    _selected = _selected <= 0 ? 0 : _selected - 1;
    if (static_cast<float>(_selected) - fScrollValue() < 0.0f) _scroller->fStepBy(-1);
    const float shown = static_cast<float>(_selected) - fScrollValue();
    if (shown > static_cast<float>(_visibleCount - 1)) _scroller->fStepBy(fTruncateToInt(shown));
  }
}

void QC_GUI_LISTBOX::fRender() {
  _panel->fRender();
  const float value = fScrollValue();
  const float shownRow = static_cast<float>(_selected) - value;
  const float panelHeight = fPanelHeight();
  // The bar is drawn only when the selected row is among the rows shown.
  if (!_items.empty() && shownRow >= 0.0f && shownRow <= static_cast<float>(_visibleCount - 1)) {
    // This is the centre of the shown row in the list's frame: rows 40 high, a panel 200 high and
    // shown row 1 give 40 − 100 + 20 = −40.
    const float y = shownRow * static_cast<float>(_rowHeight) - panelHeight / 2.0f + static_cast<float>(_rowHeight / 2);
    _selectionBar->fGetTransform()->fSetPosition(0.0f, y, 0.0f);
    _selectionBar->fRenderInFrame(false, false, false);
  }
  if (_font != nullptr) {
    const QS_TRANSFORM3 world = _panel->fGetTransform()->fGetWorld(false, false, false);
    const float panelWidth = fPanelWidth();
    // Texts start width/divisor to the right of the panel's left edge and are placed from the
    // panel's world position, because fDrawTextW takes absolute pens.
    const double x0 = world._position.x - (panelWidth / 2.0 - panelWidth / _insetDivisor);
    // y0 is the pen of row 0, with the line height centred in the row.
    const double y0 = world._position.y -
                      (panelHeight / 2.0 - _rowHeight / 2 + _font->fGetLineHeight() / 2);
    // Rows from the truncated scroll value up to one screenful are drawn; a fractional value
    // shifts them up by that fraction of a row.
    const int first = std::max(0, fTruncateToInt(value));
    const int last = std::min(fTruncateToInt(static_cast<double>(value) + _visibleCount), fGetItemCount());
    // Saturating adds keep large margins from wrapping the int pen.
    const int x = fAddSaturated(fTruncateToInt(x0), _leftMargin);
    for (int i = first; i < last; ++i) {
      const int y = fAddSaturated(fTruncateToInt(y0 + (i - static_cast<double>(value)) * _rowHeight), _upperMargin);
      // Item texts are drawn as they are: a '%' in one is a plain character.
      _font->fDrawTextW(x, y, _items[static_cast<std::size_t>(i)].c_str());
    }
  }
  // The slider is drawn last, over the panel and the rows.
  _scroller->fRender();
}

}  // namespace QOR
