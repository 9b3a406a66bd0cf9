// The configuration documents hold every key the game reads, with values the game can use.
#include "tests/data/data_fixture.h"
#include "tests/data/strings_table.h"

#include "tools/data/levels/level_designer.h"
#include "tools/data/levels/level_file.h"
#include "tools/data/manifest.h"
#include "tools/data/resource_layout.h"
#include "tools/data/xml/xml_step.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <set>

namespace {

using qor_test::fResourceBytes;

// One frame at 60 per second, the FPS_LIMIT the consts test requires.
constexpr float kFrame = 1.0f / 60.0f;

// Caches each parsed document by name for the whole run; the loose flag only matters on the first
// request for a name, and a document that fails to load stays cached empty after its failure is
// reported.
pugi::xml_document& document(const std::string& name, bool loose = false) {
  static std::map<std::string, std::unique_ptr<pugi::xml_document>> documents;
  auto& slot = documents[name];
  if (!slot) {
    slot = std::make_unique<pugi::xml_document>();
    const std::string bytes = fResourceBytes(name, loose);
    EXPECT_TRUE(slot->load_buffer(bytes.data(), bytes.size())) << name;
  }
  return *slot;
}

const qor_test::QS_STRINGS_TABLE& strings() {
  // Parsed once; every strings test shares this table.
  static const qor_test::QS_STRINGS_TABLE table = [] {
    qor_test::QS_STRINGS_TABLE t;
    EXPECT_TRUE(qor_test::fReadStringsTable(fResourceBytes("strings.xml"), t));
    return t;
  }();
  return table;
}

// Accepts exactly eight hex digits with no prefix, e.g. "FF336699".
bool isHexColour(const std::string& text) {
  if (text.size() != 8) return false;
  return text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

TEST(DataConfig, ConstsHoldEveryKeyWithUsableValues) {
  const pugi::xml_node c = document("consts.xml").child("mahjong_consts");
  ASSERT_TRUE(c);
  // Empty is the absent case, so an attribute that exists with an empty value also passes here.
  for (const char* key : {"window_header", "blend_multiply", "MUSIC", "SOUND", "lang", "trophies_store_header_text_space",
                          "save_folder_studio", "save_folder_game", "ability_tip_lvl1", "ability_tip_lvl2",
                          "ability_tip_lvl3", "ability_tip_lvl4", "multiplier_sound_delay", "FPS_LIMIT", "UPS_LIMIT",
                          "pack_level_highlight", "money_color", "golden_color", "tutorial_flickering",
                          "storebtn_flickering", "comics_fadein_speed", "pause_fade_in_out",
                          "ability_show_tip_flickering"})
    EXPECT_FALSE(c.attribute(key).empty()) << key;
  EXPECT_STREQ(c.attribute("SOUND").value(), "true");
  EXPECT_STREQ(c.attribute("MUSIC").value(), "true");
  EXPECT_EQ(c.attribute("FPS_LIMIT").as_int(), 60);
  EXPECT_EQ(c.attribute("UPS_LIMIT").as_int(), 60);
  EXPECT_STRNE(c.attribute("window_header").value(), "");
  for (const char* key : {"money_color", "golden_color"}) {
    EXPECT_TRUE(isHexColour(c.attribute(key).value())) << key;
    // The top byte must be FF: for "FF336699", 0xFF336699 >> 24 = 0xFF passes, while "80336699"
    // gives 0x80 and fails.
    EXPECT_EQ(std::strtoul(c.attribute(key).value(), nullptr, 16) >> 24, 0xFFu) << key << " is not opaque";
  }
  // Durations drive faders and animators, which never advance when they are not above one frame.
  for (const char* key : {"pack_level_highlight", "tutorial_flickering", "storebtn_flickering", "comics_fadein_speed",
                          "pause_fade_in_out", "ability_show_tip_flickering", "ability_tip_lvl1", "ability_tip_lvl2",
                          "ability_tip_lvl3", "ability_tip_lvl4"})
    EXPECT_GT(c.attribute(key).as_float(), kFrame) << key;
}

TEST(DataConfig, FxParamsHoldEveryKeyAndDurationsOutlastAFrame) {
  const pugi::xml_node fx = document("fx_params.xml").child("effects");
  ASSERT_TRUE(fx);
  const std::map<std::string, std::vector<std::string>> keys = {
      {"showspecial", {"hide_speed", "hide_layer_delay", "show_speed", "show_delay"}},
      {"show_level_speed_up", {"val"}}, {"alpha_additive", {"transparency"}}, {"show_layers_delay", {"val"}},
      {"highligh_tile_duration", {"val"}}, {"darken_tiles_duration", {"val"}}, {"border_alpha_duration", {"val"}},
      {"remove_chip_bezier_durration", {"val"}}, {"remove_chip_bezier_end", {"val_x", "val_y"}},
      {"remove_chip_bezier_mid", {"val_x", "val_y"}}, {"pts_delay_time", {"val"}}, {"pts_fade_time", {"val"}},
      {"pts_height", {"val"}}, {"fade_time", {"val"}}, {"delay_time", {"val"}}, {"cicles_count", {"val"}},
      {"incr_to_scale", {"val"}}, {"scale_dur", {"val"}}, {"fade_durr", {"val"}}, {"flash_delay", {"val"}},
      {"flash_count", {"val"}}, {"tilestrail", {"chip_trail_frequency", "chip_trail_length"}},
      {"fade_in_out_time", {"val"}}, {"show_level_time", {"val"}}, {"hide_level_time", {"val"}},
      {"start_panel_bezier_time", {"val"}}, {"strtpnl_bezier_mid_point", {"val_x", "val_y"}},
      {"increment_money_and_xp", {"effect_delay", "incr_delay", "color", "increment"}},
      {"lvlbtn_unblock", {"incr_to_scale", "incr_time", "fade_time"}},
      {"flash_pack_lock", {"incr_to_scale", "incr_time", "fade_time"}},
      {"flash_pack_btn", {"incr_to_scale", "incr_time", "fade_time"}}, {"motion_trail", {"freq", "length"}},
      {"browse_screens_speed", {"trophy", "levels"}}, {"flashrank", {"duration", "scale"}},
      {"stars_blob", {"duration", "amplitude", "frequency", "decay", "delayTime"}},
  };
  // Only presence is checked here; an element that is missing yields an empty attribute and fails
  // the same way.
  for (const auto& [element, attributes] : keys)
    for (const std::string& attribute : attributes)
      EXPECT_FALSE(fx.child(element.c_str()).attribute(attribute.c_str()).empty()) << element << " " << attribute;
  const std::vector<std::pair<std::string, std::string>> durations = {
      {"showspecial", "hide_speed"}, {"showspecial", "show_speed"}, {"show_layers_delay", "val"},
      {"highligh_tile_duration", "val"}, {"darken_tiles_duration", "val"}, {"border_alpha_duration", "val"},
      {"remove_chip_bezier_durration", "val"}, {"pts_delay_time", "val"}, {"pts_fade_time", "val"},
      {"fade_time", "val"}, {"delay_time", "val"}, {"scale_dur", "val"}, {"fade_durr", "val"}, {"flash_delay", "val"},
      {"tilestrail", "chip_trail_frequency"}, {"fade_in_out_time", "val"}, {"show_level_time", "val"},
      {"hide_level_time", "val"}, {"start_panel_bezier_time", "val"}, {"increment_money_and_xp", "incr_delay"},
      {"lvlbtn_unblock", "incr_time"}, {"lvlbtn_unblock", "fade_time"}, {"flash_pack_lock", "incr_time"},
      {"flash_pack_lock", "fade_time"}, {"flash_pack_btn", "incr_time"}, {"flash_pack_btn", "fade_time"},
      {"browse_screens_speed", "trophy"}, {"browse_screens_speed", "levels"}, {"flashrank", "duration"},
      {"stars_blob", "duration"}};
  // as_float gives 0 for a missing or non-numeric value, so these also catch bad text.
  for (const auto& [element, attribute] : durations)
    EXPECT_GT(fx.child(element.c_str()).attribute(attribute.c_str()).as_float(), kFrame) << element << " " << attribute;
  // The drop-in after a click lasts show_level_time x (1 - speed-up): it must stay a real duration.
  const float speedUp = fx.child("show_level_speed_up").attribute("val").as_float();
  // For example, show_level_time 0.5 with speed-up 0.9 lasts 0.05 s and passes, but speed-up 0.98
  // gives 0.01 s, less than a frame.
  EXPECT_GT(fx.child("show_level_time").attribute("val").as_float() * (1.0f - speedUp), kFrame);
  // Loop and flash counts below one would show nothing.
  EXPECT_GE(fx.child("cicles_count").attribute("val").as_int(), 1);
  EXPECT_GE(fx.child("flash_count").attribute("val").as_int(), 1);
  // The transparency must fit a byte and be visible: 1 to 255.
  const int alpha = fx.child("alpha_additive").attribute("transparency").as_int();
  EXPECT_GT(alpha, 0);
  EXPECT_LE(alpha, 255);
}

TEST(DataConfig, TilesXmlMatchesItsAtlases) {
  const pugi::xml_node tiles = document("tiles.xml").child("tiles");
  const int sizeX = tiles.attribute("sizeX").as_int();
  const int sizeY = tiles.attribute("sizeY").as_int();
  EXPECT_GT(sizeX, 0);
  // Both tile sizes must be even.
  EXPECT_EQ(sizeX % 2, 0);
  EXPECT_EQ(sizeY % 2, 0);
  EXPECT_GT(document("tiles.xml").child("layout").attribute("rows").as_int(), 0);
  EXPECT_GT(document("tiles.xml").child("layout").attribute("columns").as_int(), 0);
  std::set<std::string> names;
  for (pugi::xml_node set : tiles.children("set")) {
    names.insert(set.attribute("name").value());
    qor_test::QS_PICTURE_INFO info;
    std::string why;
    // The atlas named by each set must decode; its size is then checked against the tile geometry.
    ASSERT_TRUE(qor_test::fDecodePicture(fResourceBytes(set.attribute("pic").value()), info, why)) << why;
    // The back, bonus, special and shadow cells are drawn at (2 x layer offset + size).
    EXPECT_EQ(info.width, 9 * (2 * tiles.attribute("layer_offsetX").as_int() + sizeX)) << set.attribute("pic").value();
    EXPECT_EQ(info.height, 6 * (2 * tiles.attribute("layer_offsetY").as_int() + sizeY)) << set.attribute("pic").value();
  }
  // Exactly these three sets, no more and no fewer.
  EXPECT_EQ(names, (std::set<std::string>{"1", "2", "3"}));
}

// The money targets are estimated as the game counts: with multiplier values whose products pass
// the int range, the first pair raises the multiplier to 2, which the progress, kept at the int
// limit, never leaves (10 pairs of 20 points taken with no pause, 4 tiles left at 5).
TEST(DataConfig, BalanceScoresEveryPack) {
  QOR::QS_BALANCE balance;
  std::string why;
  EXPECT_TRUE(QOR::fReadBalance(fResourceBytes("balance.xml"), balance, why)) << why;
  EXPECT_GT(document("balance.xml").child("multiplier").attribute("multi_bonus").as_int(), 0);
  // Values this large make the multiplier's products pass the int range, the case the comment
  // above describes.
  balance.multiPair = balance.multiIncrAp = 150000000;
  // 20 for the first pair at multiplier 1, 9 more pairs at 2 for 360, plus 4 tiles at 5: 400 in
  // all.
  EXPECT_EQ(QOR::fEstimatePoints(balance, 1, 10, 4, 0.0f), 20 * (1 + 2 * 9) + 4 * 5);
}

TEST(DataStrings, SheetKeepsTextsAndRefusesRepeatedKeys) {
  std::string sheet;
  std::string why;
  ASSERT_TRUE(QOR::fMakeStringsSheet(
      "<texts><text key=\"a\">One &amp; two\nlines</text><text key=\"Grand Master\">Gro\xc3\x9fmeister</text></texts>",
      sheet, why))
      << why;
  qor_test::QS_STRINGS_TABLE table;
  ASSERT_TRUE(qor_test::fReadStringsTable(sheet, table));
  EXPECT_EQ(table.value("a"), "One & two\nlines");
  EXPECT_EQ(table.value("Grand Master"), "Gro\xc3\x9fmeister");
  // A repeated key makes the sheet fail instead of keeping one of the texts.
  EXPECT_FALSE(QOR::fMakeStringsSheet("<texts><text key=\"a\"/><text key=\"a\"/></texts>", sheet, why));
  // An unclosed document is refused too.
  EXPECT_FALSE(QOR::fMakeStringsSheet("<texts><text key=\"a\">", sheet, why));
}

TEST(DataStrings, EveryKeyTheGameLooksUpIsThere) {
  for (const std::string& key : qor_test::fGameTextKeys()) EXPECT_TRUE(strings().has(key)) << key;
  // A missing key reads as "not found", so this shows the file name is not itself a key.
  EXPECT_EQ(strings().value(QOR::kRegularFontFnt), "not found");
  EXPECT_EQ(strings().value("regular_font_fnt"), QOR::kRegularFontFnt);
  EXPECT_EQ(strings().value("bold_font_stroke_png"), QOR::kBoldFontStrokePng);
  EXPECT_EQ(strings().value("big_font_png"), QOR::kBigFontPng);
  // "Exit" gives the bold font its narrow spacing.
  EXPECT_EQ(strings().value("quit"), "Exit");
}

// Each text's conversions, joined in order, must equal the ones listed for its key, or be empty
// when it is not listed.
TEST(DataStrings, PercentSignsOnlyWhereTheGamePassesArguments) {
  for (const auto& [key, text] : strings().rows) {
    const auto formatted = qor_test::fFormattedKeys().find(key);
    std::string conversions;
    // The search resumes two characters past each percent, so the character after it is never
    // taken as a new one: "%d of %s" gives "%d%s", and "%%" counts once.
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 2))
      conversions += text.substr(at, 2);
    const std::string expected = formatted == qor_test::fFormattedKeys().end() ? "" : formatted->second;
    EXPECT_EQ(conversions, expected) << key;
  }
}

TEST(DataStrings, CreditsRunFromTheFirstEntryWithoutGaps) {
  int entries = 0;
  // Counts numbered entries until the first number with none of its three keys.
  for (int n = 1;; ++n) {
    const std::string base = "credits_" + std::to_string(n);
    if (!strings().has(base) && !strings().has(base + "_b") && !strings().has(base + "_company")) break;
    ++entries;
  }
  EXPECT_GE(entries, 3);
  int keys = 0;
  for (const auto& row : strings().rows)
    if (row.first.rfind("credits_", 0) == 0) ++keys;
  // Equality also needs each entry to use exactly one of its three keys; a second key for the same
  // number counts twice.
  EXPECT_EQ(keys, entries) << "a credits line lies after a gap and is never shown";
}

TEST(DataTrophies, TwentySixTrophiesWithTitlesAndDescriptions) {
  std::set<int> ids;
  for (pugi::xml_node trophy = document("trophies.xml").first_child(); trophy; trophy = trophy.next_sibling()) {
    // Comments and other non-element nodes between trophies are skipped.
    if (trophy.type() != pugi::node_element) continue;
    EXPECT_STREQ(trophy.name(), "trophy");
    const int id = trophy.attribute("id").as_int();
    // The id must be written as its plain integer: "07" or "7a" differ from to_string and fail.
    EXPECT_EQ(std::to_string(id), trophy.attribute("id").value());
    ids.insert(id);
    EXPECT_TRUE(strings().has(trophy.attribute("title").value())) << id;
    // The description key is "tr" followed by the id.
    EXPECT_TRUE(strings().has("tr" + std::to_string(id))) << id;
  }
  // 26 distinct ids from 1 to 26 can only be every number in between.
  EXPECT_EQ(ids.size(), 26u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 26);
}

TEST(DataPlayer, DefaultPlayerHoldsSixPacksAndSixRisingRanksBeforeAnyPlayer) {
  pugi::xml_document& player = document("default_player.xml");
  ASSERT_TRUE(player.child("lastplayer"));
  EXPECT_FALSE(player.child("player")) << "a first run must ask for a name";
  std::set<std::string> titles;
  int previous = -1;
  int count = 0;
  for (pugi::xml_node rank : player.child("ranks").children("rank")) {
    // XP must rise strictly; starting from -1, the first rank may need 0.
    EXPECT_GT(rank.attribute("xp").as_int(), previous);
    previous = rank.attribute("xp").as_int();
    titles.insert(rank.attribute("title").value());
    EXPECT_TRUE(strings().has(rank.attribute("title").value()));
    ++count;
  }
  EXPECT_EQ(count, 6);
  int packs = 0;
  for (int id = 1; id <= 6; ++id) {
    const pugi::xml_node pack = player.child("packs").find_child_by_attribute("id", std::to_string(id).c_str());
    ASSERT_TRUE(pack) << id;
    EXPECT_TRUE(strings().has(pack.attribute("name").value())) << id;
    // A pack's rank must name exactly one of the rank titles read above.
    EXPECT_EQ(titles.count(pack.attribute("rank").value()), 1u) << id;
    ++packs;
  }
  EXPECT_EQ(packs, 6);
}

// A pack needs the XP of its rank, which must be within what the packs before it can earn (one
// star per level plus one per extra task); the top rank must lie within a whole career.
TEST(DataPlayer, RanksAreReachableThroughTheCareer) {
  pugi::xml_document& player = document("default_player.xml");
  std::map<std::string, int> rankXp;
  for (pugi::xml_node rank : player.child("ranks").children("rank"))
    rankXp[rank.attribute("title").value()] = rank.attribute("xp").as_int();
  int earnable = 0;
  int previousNeed = -1;
  for (int pack = 1; pack <= 6; ++pack) {
    const pugi::xml_node node = player.child("packs").find_child_by_attribute("id", std::to_string(pack).c_str());
    // A title with no rank reads as 0 XP through the map's default.
    const int need = rankXp[node.attribute("rank").value()];
    // earnable holds only what earlier packs can give, so pack 1 must need 0 XP.
    EXPECT_LE(need, earnable) << "pack " << pack << " needs more XP than the career can earn before it";
    EXPECT_GT(need, previousNeed) << "packs must ask for rising ranks";
    previousNeed = need;
    for (int level = 1; level <= 20; ++level) {
      QOR::QS_LEVEL read;
      std::string why;
      ASSERT_TRUE(QOR::fReadLevel(fResourceBytes(QOR::fLevelFileName(pack, level)), read, why)) << why;
      earnable += 1;
      for (const QOR::QS_LEVEL_TASK& task : read.tasks)
        if (task.type != QOR::TASK_NONE && task.value != 0) earnable += 1;
    }
  }
  int top = 0;
  // The top rank is the highest XP over all titles, in any order.
  for (const auto& [title, xp] : rankXp) top = std::max(top, xp);
  EXPECT_LE(top, earnable);
}

TEST(DataStore, StoreSettingsHasEveryLeafTheStoreReads) {
  // The loose flag is passed through to the resource reader for this file only.
  pugi::xml_document& store = document("store_settings.xml", true);
  const auto checkLeaf = [&](pugi::xml_node leaf, const std::string& where) {
    // ASSERT here only leaves the lambda, so the loops go on to the next leaf.
    ASSERT_TRUE(leaf) << where;
    EXPECT_TRUE(strings().has(leaf.attribute("title").value())) << where;
    EXPECT_GT(leaf.attribute("price").as_float(), 0.0f) << where;
  };
  // Four bonuses and four abilities, each with four improvement levels.
  for (int id = 1; id <= 4; ++id)
    for (int level = 1; level <= 4; ++level) {
      const std::string i = std::to_string(id);
      const std::string l = std::to_string(level);
      checkLeaf(store.child("bonuses").find_child_by_attribute("bonus", "id", i.c_str()).find_child_by_attribute(
                    "improve", "lvl", l.c_str()),
                "bonus " + i + " level " + l);
      checkLeaf(store.child("abilities").find_child_by_attribute("ability", "id", i.c_str()).find_child_by_attribute(
                    "improve", "lvl", l.c_str()),
                "ability " + i + " level " + l);
    }
  // Slot 1 is not read from this file; slots 2 to 4 are, for bonuses and abilities alike.
  for (int slot = 2; slot <= 4; ++slot) {
    const std::string s = std::to_string(slot);
    checkLeaf(store.child("slots4bonus").find_child_by_attribute("slot", "id", s.c_str()), "bonus slot " + s);
    checkLeaf(store.child("slots4ability").find_child_by_attribute("slot", "id", s.c_str()), "ability slot " + s);
  }
}

}  // namespace
