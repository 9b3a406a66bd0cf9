// The level file: an XML document with up to four top-level elements side by side: `tiles` (one
// child per tile), `suits`, `extratask1` and `extratask2`. Attribute presence, not value, sets the
// tile flags and the suits.
#include "engine/math/float_to_int.h"
#include "engine/service/qc_log.h"
#include "game/board/mahjong_board.h"
#include "game/board/mahjong_chip.h"
#include "game/board/xml_numbers.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using MAHJONG_XML::AttributeDouble;
using MAHJONG_XML::AttributeInt;
using MAHJONG_XML::HasAttribute;

// One task element: its type code and value (nothing when the type text is none of the three).
void ReadTask(const pugi::xml_node& node, std::int32_t& type, std::int32_t& value) {
  // An absent element leaves type and value as they were. The text is parsed once as a float for
  // the money and moves cases, while the time case reads the raw text again.
  if (!node) return;
  const char* text = node.attribute("val").value();
  const auto number = static_cast<float>(MAHJONG_XML::ToDouble(text));
  const char* kind = node.attribute("type").value();
  // pugixml gives an empty string for a missing attribute, so a task without a `type` matches none
  // of the three names and sets nothing.
  if (std::strcmp(kind, "money") == 0) {
    type = kTaskMoney;
    // Truncation toward zero: a `val` of "12.9" stores 12.
    value = QOR::fTruncateToInt(number);
  } else if (std::strcmp(kind, "moves") == 0) {
    type = kTaskMoves;
    value = QOR::fTruncateToInt(number);
  } else if (std::strcmp(kind, "time") == 0) {
    type = kTaskTime;
    // A time is read from the text as minutes and seconds, not from the float above.
    value = MAHJONG_BOARD::TimeTaskSeconds(text);
  }
}

// A grid coordinate as the file gives it, bounded.
double Grid(const pugi::xml_node& tile, const char* name) {
  // Out-of-range positions are pulled back to ±kMaxGrid instead of being rejected.
  return std::clamp(AttributeDouble(tile, name), -MAHJONG_BOARD::kMaxGrid, MAHJONG_BOARD::kMaxGrid);
}

// "%g", as the writer has always written grid positions.
void SetNumber(pugi::xml_attribute attribute, double value) {
  // "%g" keeps six significant digits, so 3.5 writes "3.5" and 12 writes "12", and a 64-byte
  // buffer holds any double in this format.
  char text[64];
  std::snprintf(text, sizeof(text), "%g", value);
  attribute.set_value(text);
}

// These are the same three names ReadTask accepts, so a written task reads back with its type. Any
// other code gives an empty name.
const char* TaskTypeName(std::int32_t type) {
  switch (type) {
    case kTaskMoney:
      return "money";
    case kTaskTime:
      return "time";
    case kTaskMoves:
      return "moves";
    default:
      return "";
  }
}

}  // namespace

// Another example: "1.45" is 1.45000005 as a float, giving 60 + 45.000005 and so 105 seconds.
int MAHJONG_BOARD::TimeTaskSeconds(const char* text) {
  const auto value = static_cast<float>(MAHJONG_XML::ToDouble(text));
  // Minutes and seconds, M.SS, on the 32-bit value: "2.3" is 2.29999995 and gives 149 seconds.
  const double whole = std::trunc(static_cast<double>(value));
  const double fraction = static_cast<double>(value) - whole;
  return QOR::fTruncateToInt(whole * 60.0 + fraction * 100.0);
}

std::string MAHJONG_BOARD::TimeTaskText(int seconds) {
  char text[48];
  // Integer division truncates toward zero, so -90 gives minutes -1 and rest 30. Between -59 and
  // -1 the minutes are 0 and lose the sign, so the "-" is written by hand: -30 becomes "-0.30".
  const int minutes = seconds / 60;
  const int rest = std::abs(seconds % 60);
  std::snprintf(text, sizeof(text), "%s%d.%02d", seconds < 0 && minutes == 0 ? "-" : "", minutes, rest);
  // The plain text is kept only when it reads back to the same count. For example, 150 gives
  // "2.30", which reads back as 149 and so falls through.
  if (TimeTaskSeconds(text) == seconds) return text;
  // Where the float falls just below the intended seconds, half a second more reads back right.
  std::snprintf(text, sizeof(text), "%s%d.%02d5", seconds < 0 && minutes == 0 ? "-" : "", minutes, rest);
  // For 150 this writes "2.305", which is 2.30500007 and reads back as 150. For -90 it writes
  // "-1.305" in place of "-1.30", which reads as -89.
  return text;
}

void MAHJONG_BOARD::ReadLevel(const pugi::xml_node& document, const std::string& name) {
  // Chips and level fields are cleared first, so a document with no tiles leaves an empty board.
  DeleteAllChips();
  ResetLevelFields();
  m_pack = PackFromName(name);
  const pugi::xml_node tiles = document.child("tiles");
  // The tile pass runs when the document has any child. Without a `tiles` element the null node
  // yields no children, and the sort and free update then run on an empty list.
  if (document.first_child()) {
    const TILE_GEOMETRY geometry = GetGeometry();
    for (const pugi::xml_node& tile : tiles.children()) {
      // Only elements count as tiles; comments and text between them are skipped.
      if (tile.type() != pugi::node_element) continue;
      const bool bonus = HasAttribute(tile, "isbonus");
      const bool special = HasAttribute(tile, "isspecial");
      const double y = Grid(tile, "posy");
      const double x = Grid(tile, "posx");
      const std::int32_t layer = std::clamp(AttributeInt(tile, "level"), 0, kMaxLayer);
      // The grid position is in half tiles, and PlaceOf turns it into the chip's cell.
      auto* chip = new MAHJONG_CHIP(m_faceSprite, geometry.PlaceOf(x, y), layer, bonus, special);
      chip->m_type = AttributeInt(tile, "type");
      chip->m_fixed = HasAttribute(tile, "fixed");
      AddChip(chip);
      m_topLayer = std::max(m_topLayer, layer);
    }
    // The drop layer starts from the highest layer found in the file.
    m_dropTopLayer = m_topLayer;
    // This leaves the lowest layer first and, within a layer, the farthest chip first. It must
    // come before UpdateAllFree, because the face test treats chips later in the list as drawn
    // over a chip.
    SortChips(1, true);
    UpdateAllFree();
  }
  const pugi::xml_node suits = document.child("suits");
  // Without a `suits` element the previous suits and capacity are kept. With one, only the suits
  // named as attributes are set, whatever their values.
  if (suits) {
    ClearSuits();
    for (const MAHJONG_FACES::SUIT_INFO& suit : MAHJONG_FACES::kSuits) {
      if (!HasAttribute(suits, suit.name)) continue;
      m_suits[suit.flag] = 1;
      m_suitCapacity += suit.capacity;
    }
  }
  // A count below 0 means none asked for: every candidate, as 0 does.
  if (tiles) m_specsTotal = std::max(0, AttributeInt(tiles, "specsTotal"));
  ReadTask(document.child("extratask1"), m_task1Type, m_task1Value);
  ReadTask(document.child("extratask2"), m_task2Type, m_task2Value);
  QOR::fLog() << "LOADED FROM " << name << " total chips == " << m_chips.size();
}

// Time tasks are turned back into M.SS text. A task of type kTaskNone keeps its default empty
// value, so WriteLevel writes no element for it.
LEVEL_FILE_SETTINGS MAHJONG_BOARD::CurrentLevelSettings() const {
  LEVEL_FILE_SETTINGS settings;
  settings.targetMoves = m_targetMoves;
  settings.specsTotal = std::to_string(m_specsTotal);
  for (int i = 0; i < MAHJONG_FACES::kSuitCount; ++i) settings.suits[i] = m_suits[MAHJONG_FACES::kSuits[i].flag] != 0;
  const std::int32_t types[2] = {m_task1Type, m_task2Type};
  const std::int32_t values[2] = {m_task1Value, m_task2Value};
  for (int t = 0; t < 2; ++t) {
    if (types[t] == kTaskNone) continue;
    settings.tasks[t].type = TaskTypeName(types[t]);
    settings.tasks[t].value = types[t] == kTaskTime ? TimeTaskText(values[t]) : std::to_string(values[t]);
  }
  return settings;
}

void MAHJONG_BOARD::WriteLevel(pugi::xml_document& document, const LEVEL_FILE_SETTINGS& settings) const {
  document.reset();
  pugi::xml_node tiles = document.append_child("tiles");
  tiles.append_attribute("targetmoves").set_value(settings.targetMoves);
  // An empty specsTotal writes no attribute. Otherwise the text is parsed back to a number before
  // it is stored.
  if (!settings.specsTotal.empty()) {
    tiles.append_attribute("specsTotal").set_value(MAHJONG_XML::ToInt(settings.specsTotal.c_str()));
  }
  if (!settings.background.empty()) {
    tiles.append_attribute("background").set_value(("data/surfaces/" + settings.background + ".png").c_str());
  }
  pugi::xml_node suits = document.append_child("suits");
  for (int i = 0; i < MAHJONG_FACES::kSuitCount; ++i) {
    // Only enabled suits are written. Reading checks presence only, so "true" is simply a marker.
    if (settings.suits[i]) suits.append_attribute(MAHJONG_FACES::kSuits[i].name).set_value("true");
  }
  const TILE_GEOMETRY geometry = GetGeometry();
  for (const MAHJONG_CHIP* chip : m_chips) {
    pugi::xml_node tile = tiles.append_child("tile");
    const GRID_POSITION grid = geometry.GridOf(chip->GetCell());
    SetNumber(tile.append_attribute("posx"), grid.x);
    SetNumber(tile.append_attribute("posy"), grid.y);
    tile.append_attribute("level").set_value(chip->m_layer);
    // Flags are written only when set, because ReadLevel treats any present attribute as true.
    if (chip->m_fixed) tile.append_attribute("fixed").set_value("true");
    tile.append_attribute("type").set_value(chip->m_type);
    if (chip->m_isBonus) tile.append_attribute("isbonus").set_value("true");
    if (chip->m_isSpecial) tile.append_attribute("isspecial").set_value("true");
  }
  for (int t = 0; t < 2; ++t) {
    // A task with an empty value is skipped even if its type is set.
    if (settings.tasks[t].value.empty()) continue;
    pugi::xml_node task = document.append_child(t == 0 ? "extratask1" : "extratask2");
    task.append_attribute("val").set_value(settings.tasks[t].value.c_str());
    task.append_attribute("type").set_value(settings.tasks[t].type.c_str());
  }
}
