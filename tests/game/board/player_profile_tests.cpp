// The player profile and player.xml: a full round trip, saves that keep the rest of the file, a
// save killed before its rename, damaged files, and the file's reading rules.
#include "engine/files/replace_file.h"
#include "game/board/mahjong_player.h"
#include "tests/game/kit/game_services.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/log_capture.h"

#include <pugixml.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// These wrappers let the tests pass fs::path values to the kit's string-path helpers; comparisons
// below are made on the whole byte content.
std::string readBytes(const fs::path& path) { return qor_test::fReadBytes(path.string()); }
void writeBytes(const fs::path& path, const std::string& bytes) { qor_test::fWriteBytes(path.string(), bytes); }

// A node as text, to compare elements that must come through a save untouched.
std::string nodeText(const pugi::xml_node& node) {
  // Both sides of a comparison are printed the same way, so two texts differ only if a name,
  // value, attribute order or child differs.
  std::ostringstream text;
  node.print(text, "\t");
  return text.str();
}

// Names come back in document order, which lets the tests check the order in which a save writes
// attributes.
std::vector<std::string> attributeNames(const pugi::xml_node& node) {
  std::vector<std::string> names;
  for (const pugi::xml_attribute& attribute : node.attributes()) names.emplace_back(attribute.name());
  return names;
}

// Only top-level player elements are counted, and names are compared byte for byte; the tests use
// this to check that a save leaves exactly one element per name.
int countPlayers(const pugi::xml_document& document, const char* name) {
  int count = 0;
  for (const pugi::xml_node& player : document.children("player")) {
    if (std::string(player.attribute("name").value()) == name) ++count;
  }
  return count;
}

// The name the file holds for Ünïcødé plus a tile beyond 16 bits (U+1F004).
const std::wstring kWideName = L"\u00dcn\u00efc\u00f8d\u00e9 \U0001F004";
// The file must hold exactly these bytes in both name and lpname; compared as std::string, any
// other encoding of the same name fails.
const std::string kUtf8Name =
    "\xc3\x9cn\xc3\xaf"
    "c\xc3\xb8"
    "d\xc3\xa9 \xf0\x9f\x80\x84";

// Each test gets a player.xml path under the documents folder. SetUp creates the folders but not
// the file, so every test either seeds it from the default or writes its own bytes.
class PlayerProfile : public qor_test::GameServices {
 protected:
  // The base set-up runs before documents() is used; create_directories does nothing when the
  // folders already exist.
  void SetUp() override {
    GameServices::SetUp();
    _file = documents() / "Greyfern" / "Lantern Tiles" / "player.xml";
    fs::create_directories(_file.parent_path());
  }
  // player.xml as the first run makes it.
  void seedDefaultFile() const { fs::copy_file(defaultFile(), _file, fs::copy_options::overwrite_existing); }
  // seedDefaultFile and expectDefaultPacksAndRanks both use this one source file, so the packs and
  // ranks compared later are the ones the seed copied.
  fs::path defaultFile() const { return qor_test::fGameDataSourceDir() / "default_player.xml"; }
  const fs::path& file() const { return _file; }
  // The string form is what the MAHJONG_PLAYER constructor and SavePlayers take.
  std::string path() const { return _file.string(); }

  // Checks that the file's packs and ranks are those of default_player.xml.
  void expectDefaultPacksAndRanks(const pugi::xml_document& document) const {
    // The defaults are loaded afresh on each call. An ASSERT here returns only from this helper,
    // so the calling test goes on, marked as failed.
    pugi::xml_document defaults;
    ASSERT_TRUE(defaults.load_file(defaultFile().c_str()));
    ASSERT_TRUE(document.child("packs"));
    // packs and ranks are top-level siblings of the player elements, so equal text means a save
    // copied them unchanged.
    EXPECT_EQ(nodeText(document.child("packs")), nodeText(defaults.child("packs")));
    EXPECT_EQ(nodeText(document.child("ranks")), nodeText(defaults.child("ranks")));
  }

 private:
  fs::path _file;
};

// The save-kill test needs no engine services: the child only reads and writes the file.
class PlayerProfileFile : public PlayerProfile {
 protected:
  // Only the choice of services changes; the player.xml path and folder still come from
  // PlayerProfile::SetUp.
  bool startServices() const override { return false; }
};

TEST_F(PlayerProfile, EverythingTheFileCarriesComesBackAfterASave) {
  seedDefaultFile();
  // An empty name loads whoever lastplayer names. Reset then gives a fresh profile under the wide
  // name, so only the fields set below differ from a new player.
  MAHJONG_PLAYER saved(path(), L"");
  saved.Reset(kWideName);
  saved.m_totalScore = 12345;
  saved.m_money = 678;
  saved.m_XP = 42.5;
  saved.m_rank = 3;
  saved.m_totalTilesRemoved = 900;
  saved.m_totalBonusUsed = 17;
  saved.m_abilitySlots = 2;
  saved.m_bonusSlots = 3;
  saved.m_lastPack = 2;
  saved.m_lastLevel = 5;
  saved.m_soundVolume = 0.25f;
  saved.m_musicVolume = 0.8f;
  saved.m_customCursor = false;
  saved.m_fullScreen = false;
  saved.m_seenStartComics = true;
  saved.m_seenEndComics = true;
  saved.m_tutorialShow = false;
  saved.m_showShopMsg = false;
  saved.m_doTilesShadowing = true;
  saved.m_tileset = "3";
  saved.m_sessionsCount = 9;
  saved.m_bonuses[0].recover = 13;
  saved.m_bonuses[0].impr = 2;
  saved.m_bonuses[0].set = 1;
  saved.m_bonuses[3].recover = 2;
  saved.m_bonuses[3].impr = 4;
  saved.m_abilities[1].impr = 3;
  saved.m_abilities[1].set = 1;
  saved.m_bonusSlot[0] = 4;
  saved.m_bonusSlot[1] = 1;
  saved.m_bonusSlot[2] = 3;
  saved.m_abilitySlot[0] = 1;
  saved.m_abilitySlot[2] = 4;
  // Pack indexes 0, 2 and 5 are written as id1, id3 and id6: a file id is the index plus one.
  saved.m_packs[0] = saved.m_packs[2] = saved.m_packs[5] = 1;
  // The save writes trophies in vector order (id26 first), while loading sorts them.
  saved.m_trophies = {26, 7, 1, 99};
  // A level attribute is "lvl" followed by the pack and the level, so LevelIndex(2, 5) is written
  // as lvl25. A stored 0 is still written (lvl11), and an unset level reads back as -1.
  saved.m_levels[MAHJONG_PLAYER::LevelIndex(2, 5)] = 3;
  saved.m_levels[MAHJONG_PLAYER::LevelIndex(1, 20)] = 2;
  saved.m_levels[MAHJONG_PLAYER::LevelIndex(1, 1)] = 0;
  saved.m_levels[MAHJONG_PLAYER::LevelIndex(6, 20)] = 1;
  ASSERT_TRUE(saved.SavePlayers(path()));

  // The file as written: the attribute order, numbers and flags as text, tabs, the UTF-8 name.
  const std::string text = readBytes(file());
  // The bonuses element must start its own line, indented by one tab, with slot1..slot3 taken from
  // m_bonusSlot[0..2] in that order.
  EXPECT_NE(text.find("\n\t<bonuses slot1=\"4\" slot2=\"1\" slot3=\"3\">"), std::string::npos) << text;
  pugi::xml_document document;
  // The parse is asserted so that the lookups below never run on an empty document.
  ASSERT_TRUE(document.load_string(text.c_str()));
  const pugi::xml_node player = document.child("player");
  // This is the order the save writes, not alphabetical order; for example, DoTilesShadowing sits
  // between seen_start_comics and seen_end_comics.
  EXPECT_EQ(attributeNames(player), (std::vector<std::string>{"name",
                                                              "totalscore",
                                                              "tileset",
                                                              "money",
                                                              "XP",
                                                              "rank",
                                                              "ability_slots",
                                                              "bonus_slots",
                                                              "totaltilesremoved",
                                                              "totalbonusused",
                                                              "custom_cursor",
                                                              "full_screen",
                                                              "sound_volume",
                                                              "music_volume",
                                                              "seen_start_comics",
                                                              "DoTilesShadowing",
                                                              "seen_end_comics",
                                                              "tutorial_show",
                                                              "show_shop_msg",
                                                              "lastlevel",
                                                              "lastpack",
                                                              "sessionscount"}));
  EXPECT_EQ(std::string(player.attribute("name").value()), kUtf8Name);
  EXPECT_EQ(std::string(document.child("lastplayer").attribute("lpname").value()), kUtf8Name);
  // 0.8f has to come out as "0.8", not with the extra digits the float would show when printed at
  // full double precision.
  EXPECT_STREQ(player.attribute("XP").value(), "42.5");
  EXPECT_STREQ(player.attribute("sound_volume").value(), "0.25");
  EXPECT_STREQ(player.attribute("music_volume").value(), "0.8");
  // Flags are written as the words true and false, not as 0 and 1.
  EXPECT_STREQ(player.attribute("full_screen").value(), "false");
  EXPECT_STREQ(player.attribute("DoTilesShadowing").value(), "true");
  std::vector<std::string> children;
  for (const pugi::xml_node& child : player.children()) children.emplace_back(child.name());
  EXPECT_EQ(children, (std::vector<std::string>{"bonuses", "abilities", "trophies", "packs", "levels"}));
  // lvl11 appears even though its value is 0; the four attributes are ordered by pack and then by
  // level.
  EXPECT_EQ(attributeNames(player.child("levels")), (std::vector<std::string>{"lvl11", "lvl120", "lvl25", "lvl620"}));
  EXPECT_STREQ(player.child("levels").attribute("lvl25").value(), "3");
  EXPECT_EQ(attributeNames(player.child("packs")), (std::vector<std::string>{"id1", "id3", "id6"}));
  EXPECT_EQ(attributeNames(player.child("trophies")), (std::vector<std::string>{"id26", "id7", "id1", "id99"}));
  // A bonus with data writes recover, impr and set after name and id; the cleared-list check
  // further down shows that only name and id remain when there is none.
  EXPECT_EQ(attributeNames(player.child("bonuses").child("bonus")),
            (std::vector<std::string>{"name", "id", "recover", "impr", "set"}));
  // The default packs and ranks must survive a save that only changed a player.
  expectDefaultPacksAndRanks(document);

  // Read back as the last player: equal but for what loading defines (first slots, trophy order,
  // full charges).
  MAHJONG_PLAYER loaded(path(), L"");
  // The copy is adjusted by the loading rules seen again in the rules test. The first bonus slot
  // always loads as 2 and the first ability slot as 3, trophies come back in ascending order, and
  // every charge equals its recover.
  MAHJONG_PLAYER expected = saved;
  expected.m_bonusSlot[0] = 2;
  expected.m_abilitySlot[0] = 3;
  expected.m_trophies = {1, 7, 26, 99};
  for (PLAYER_BONUS& bonus : expected.m_bonuses) bonus.charge = bonus.recover;
  EXPECT_EQ(loaded.m_name, kWideName);
  EXPECT_EQ(loaded.m_levels[MAHJONG_PLAYER::LevelIndex(2, 5)], 3);
  // A level never set reads back as -1, not as 0.
  EXPECT_EQ(loaded.m_levels[MAHJONG_PLAYER::LevelIndex(2, 6)], -1);
  // operator== compares the whole profile, so this line covers every field not adjusted above.
  EXPECT_TRUE(loaded == expected);
}

TEST_F(PlayerProfile, SavesReplaceOnlyTheirOwnPlayerAndKeepTheRestOfTheFile) {
  seedDefaultFile();
  // Each name saves its own player. m_money takes the first character's code ('A' is 65), and the
  // check at the end of the test reads it back.
  for (const wchar_t* name : {L"Anna", L"Boris"}) {
    MAHJONG_PLAYER player(path(), name);
    player.Reset(name);
    player.m_money = name[0];
    ASSERT_TRUE(player.SavePlayers(path()));
  }
  // A file edited by hand may hold a player twice; the save leaves one.
  pugi::xml_document before;
  ASSERT_TRUE(before.load_file(file().c_str()));
  // Two copies of the first player (Anna) are appended at the end of the document and renamed,
  // giving Anna, Boris, Carl, Carl.
  before.append_copy(before.child("player")).attribute("name").set_value("Carl");
  before.append_copy(before.child("player")).attribute("name").set_value("Carl");
  ASSERT_TRUE(before.save_file(file().c_str(), "\t"));
  // These texts are taken after the hand edit, so the checks below show that Carl's saves leave
  // the other two players exactly as printed here.
  const std::string anna = nodeText(before.child("player"));
  const std::string boris = nodeText(before.child("player").next_sibling("player"));

  // Constructing with "Carl" loads one of the two Carl elements.
  MAHJONG_PLAYER carl(path(), L"Carl");
  carl.m_money = 1;
  // The first save uses an explicit path; the second uses the path the profile was constructed
  // with. Both must still leave a single Carl.
  ASSERT_TRUE(carl.SavePlayers(path()));
  carl.m_money = 2;
  ASSERT_TRUE(carl.SavePlayers());  // the profile's own file

  pugi::xml_document after;
  ASSERT_TRUE(after.load_file(file().c_str()));
  EXPECT_EQ(countPlayers(after, "Carl"), 1);
  EXPECT_EQ(countPlayers(after, "Anna"), 1);
  EXPECT_EQ(countPlayers(after, "Boris"), 1);
  // The saving player's element ends up last in the document, after Anna and Boris.
  EXPECT_STREQ(after.last_child().attribute("name").value(), "Carl");
  EXPECT_STREQ(after.last_child().attribute("money").value(), "2");
  EXPECT_EQ(nodeText(after.child("player")), anna);
  EXPECT_EQ(nodeText(after.child("player").next_sibling("player")), boris);
  // Each save also points lastplayer at the player who saved.
  EXPECT_STREQ(after.child("lastplayer").attribute("lpname").value(), "Carl");
  expectDefaultPacksAndRanks(after);
  // Anna still loads with money 65, so her element came through both of Carl's saves.
  EXPECT_EQ(MAHJONG_PLAYER(path(), L"Anna").m_money, 'A');
}

// The hook receives the temporary file's path. SIGKILL ends the process at once, with no handlers
// and no cleanup, which stands in for a crash between the write and the rename.
void killHere(const std::string& /*temporaryPath*/) { raise(SIGKILL); }

TEST_F(PlayerProfileFile, ASaveKilledBetweenWriteAndRenameLosesNothing) {
  seedDefaultFile();
  MAHJONG_PLAYER anna(path(), L"Anna");
  anna.Reset(L"Anna");
  anna.m_totalScore = 100;
  ASSERT_TRUE(anna.SavePlayers(path()));
  const std::string before = readBytes(file());

  // Forking lets the kill end only the child; the parent then inspects what the child left on
  // disk.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The hook is set in the child's own memory, so the parent's saves are not paused.
    QOR::fSetReplaceFilePause(&killHere);
    MAHJONG_PLAYER changed(path(), L"Anna");
    changed.m_totalScore = 999;
    changed.SavePlayers(path());
    // _exit would skip atexit handlers and the test framework's teardown in the child.
    _exit(0);  // not reached: the pause kills the child
  }
  int status = 0;
  // The status must show SIGKILL; otherwise the pause was never reached and the file checks below
  // would prove nothing.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

  // The old file must be unchanged byte for byte, and Anna must still load her old score.
  EXPECT_EQ(readBytes(file()), before);
  EXPECT_EQ(MAHJONG_PLAYER(path(), L"Anna").m_totalScore, 100);
  // The kill came after the whole new file was written: it lies beside the old one, complete.
  int leftovers = 0;
  // The folder holds player.xml plus whatever the killed save left behind.
  for (const fs::directory_entry& entry : fs::directory_iterator(file().parent_path())) {
    if (entry.path() == file()) continue;
    ++leftovers;
    pugi::xml_document temporary;
    EXPECT_TRUE(temporary.load_file(entry.path().c_str()));
    // The leftover is a complete player file: loading Anna from it gives the new score of 999.
    EXPECT_EQ(MAHJONG_PLAYER(entry.path().string(), L"Anna").m_totalScore, 999);
  }
  // Exactly one temporary file is left.
  EXPECT_EQ(leftovers, 1);
}

TEST_F(PlayerProfile, DamagedOrMissingFilesResetTheProfileAndSavesRebuildTheFile) {
  seedDefaultFile();
  MAHJONG_PLAYER boris(path(), L"Boris");
  boris.Reset(L"Boris");
  boris.m_money = 77;
  ASSERT_TRUE(boris.SavePlayers(path()));
  MAHJONG_PLAYER anna(path(), L"Anna");
  anna.Reset(L"Anna");
  anna.m_money = 55;
  ASSERT_TRUE(anna.SavePlayers(path()));
  const std::string whole = readBytes(file());
  // Boris was saved first, and a save puts its player last, so his element lies wholly before this
  // cut. The cut falls 30 bytes into Anna's opening tag.
  const std::string truncated = whole.substr(0, whole.find("<player name=\"Anna\"") + 30);

  // The result of a reset is the expected value for every damaged load below.
  MAHJONG_PLAYER fresh(path(), L"Anna");
  fresh.Reset(L"Anna");
  struct CASE {
    const char* what;
    std::string bytes;
    bool keepsBoris;
  };
  // The "missing" case never uses its bytes; it removes the file instead. Only the truncated file
  // still holds a whole other player.
  for (const CASE& damaged : {CASE{"truncated", truncated, true}, CASE{"garbage", "\x01\xff<<player name=", false},
                              CASE{"empty", "", false}, CASE{"missing", "", false}}) {
    SCOPED_TRACE(damaged.what);
    if (std::string(damaged.what) == "missing") {
      fs::remove(file());
    } else {
      writeBytes(file(), damaged.bytes);
    }
    // The capture starts before the constructor, so the load's log lines are caught.
    qor_test::LogCapture log;
    MAHJONG_PLAYER loaded(path(), L"Anna");
    // Every case logs the same line, the truncated one included: a file that does not fully parse
    // counts as failed for loading.
    EXPECT_TRUE(log.hasLine(" PLAYER XML DOC IS EMPTY "));
    fresh.m_filePath = path();
    EXPECT_TRUE(loaded == fresh);

    loaded.m_money = 5;
    // A save after a failed load rebuilds lastplayer and the default packs and ranks. From the
    // truncated file it also keeps Boris.
    ASSERT_TRUE(loaded.SavePlayers(path()));
    pugi::xml_document rebuilt;
    ASSERT_TRUE(rebuilt.load_file(file().c_str()));
    EXPECT_STREQ(rebuilt.child("lastplayer").attribute("lpname").value(), "Anna");
    expectDefaultPacksAndRanks(rebuilt);
    EXPECT_EQ(countPlayers(rebuilt, "Anna"), 1);
    // An empty name loads the lastplayer, which is now Anna with money 5.
    EXPECT_EQ(MAHJONG_PLAYER(path(), L"").m_money, 5);
    // Profiles the damaged file still held whole are kept.
    EXPECT_EQ(countPlayers(rebuilt, "Boris"), damaged.keepsBoris ? 1 : 0);
    if (damaged.keepsBoris) {
      EXPECT_EQ(MAHJONG_PLAYER(path(), L"Boris").m_money, 77);
    }
  }

  // A file that is there but cannot be read is never written over.
  fs::remove(file());
  // A folder at the file's path makes the file exist but cannot be read as one.
  fs::create_directory(file());
  qor_test::LogCapture log;
  // The save must fail, log, and leave the folder in place.
  EXPECT_FALSE(anna.SavePlayers(path()));
  EXPECT_TRUE(log.contains("player.xml not saved"));
  EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(PlayerProfile, NumbersFlagsAndListsFollowTheFileRules) {
  // lpname names no player, so First is the fallback. Eve carries out-of-range and odd values, and
  // Max carries huge ones.
  writeBytes(file(), R"(<lastplayer lpname="Nobody"/>
<player name="First" totalscore="1"/>
<player name="Eve" totalscore="12.9" money="-3.7" XP="inf" sound_volume="nan" music_volume="1e60"
        rank="7" lastpack="1e3" full_screen="yes" custom_cursor="yes" tutorial_show="True"
        show_shop_msg="true">
  <bonuses slot1="4" slot2="3"><bonus id="3" recover="4" impr="1" set="1"/><!-- note --><x id="9" recover="7"/></bonuses>
  <abilities slot1="0" slot3="2"/>
  <trophies id0="" id5="" id100=""/>
  <levels lvl11="2" lvl121="3" lvl71="1" lvl25=""/>
</player>
<player name="Max" totalscore="1e300" money="-1e300"/>)");
  MAHJONG_PLAYER eve(path(), L"Eve");
  // Money floors at 0 (-3.7 gives 0) and 12.9 is cut to 12. inf, nan and 1e60 give 0 for XP and
  // both volumes, and lastpack "1e3" reads as 1.
  EXPECT_EQ(eve.m_totalScore, 12);
  EXPECT_EQ(eve.m_money, 0);
  EXPECT_EQ(eve.m_XP, 0.0f);
  EXPECT_EQ(eve.m_soundVolume, 0.0f);
  EXPECT_EQ(eve.m_musicVolume, 0.0f);
  EXPECT_EQ(eve.m_rank, 7);
  EXPECT_EQ(eve.m_lastPack, 1);
  // lastlevel is absent and reads 0.
  EXPECT_EQ(eve.m_lastLevel, 0);
  // The same text "yes" gives true for full_screen but false for custom_cursor, and "True" with a
  // capital reads as false, so each flag's rule differs.
  EXPECT_TRUE(eve.m_fullScreen);
  EXPECT_FALSE(eve.m_customCursor);
  EXPECT_FALSE(eve.m_tutorialShow);
  EXPECT_TRUE(eve.m_showShopMsg);
  // With no tileset attribute the tileset is "2".
  EXPECT_EQ(eve.m_tileset, "2");
  // The file's slot1="4" is ignored: the first bonus slot loads as 2 and the first ability slot as
  // 3. slot2 and slot3 keep their values at indexes 1 and 2.
  EXPECT_EQ(eve.m_bonusSlot[0], 2);
  EXPECT_EQ(eve.m_bonusSlot[1], 3);
  EXPECT_EQ(eve.m_abilitySlot[0], 3);
  EXPECT_EQ(eve.m_abilitySlot[2], 2);
  // The comment node is skipped, but the <x> element counts as a bonus: the element's name is not
  // checked, only its attributes.
  ASSERT_EQ(eve.m_bonuses.size(), 2u);
  // The expected bonus has id 3, impr 1, recover and charge of 4, and set 1.
  EXPECT_EQ(eve.m_bonuses[0], [] {
    PLAYER_BONUS b(3, 1);
    b.recover = b.charge = 4;
    b.set = 1;
    return b;
  }());
  EXPECT_EQ(eve.m_bonuses[1].charge, 7);
  // An abilities element with only slot attributes gives no abilities.
  EXPECT_TRUE(eve.m_abilities.empty());
  // Trophy ids 0 and 100 are dropped and 5 is kept.
  EXPECT_EQ(eve.m_trophies, std::vector<int>{5});
  // lvl121 and lvl71 set nothing, and an empty lvl25 stores 0, so exactly two levels differ from
  // -1.
  EXPECT_EQ(eve.m_levels[MAHJONG_PLAYER::LevelIndex(1, 1)], 2);
  EXPECT_EQ(eve.m_levels[MAHJONG_PLAYER::LevelIndex(2, 5)], 0);
  EXPECT_EQ(eve.m_levels[MAHJONG_PLAYER::LevelIndex(1, 2)], -1);
  EXPECT_EQ(std::count(std::begin(eve.m_levels), std::end(eve.m_levels), -1), MAHJONG_PLAYER::kLevels - 2);
  // Eve's element has no packs child, so every pack stays 0; the file has no top-level packs
  // either.
  EXPECT_EQ(std::count(std::begin(eve.m_packs), std::end(eve.m_packs), 0), MAHJONG_PLAYER::kPacks);
  MAHJONG_PLAYER max(path(), L"Max");
  // Out of range, totalscore 1e300 caps at INT_MAX and money -1e300 floors at 0.
  EXPECT_EQ(max.m_totalScore, INT_MAX);
  EXPECT_EQ(max.m_money, 0);

  // An unknown name falls back to the first player; a file without players gives a nameless reset.
  {
    qor_test::LogCapture log;
    // An empty name looks up lastplayer "Nobody", which is not found, so the load logs it and
    // takes the first player.
    EXPECT_EQ(MAHJONG_PLAYER(path(), L"").m_name, L"First");
    EXPECT_TRUE(log.hasLine("player Nobody not found"));
  }
  // A file with no player elements at all.
  writeBytes(file(), "<lastplayer lpname=\"Eve\"/><packs/>");
  MAHJONG_PLAYER nobody(path(), L"Eve");
  EXPECT_EQ(nobody.m_name, L"");
  // The nameless reset still has its four default bonuses and keeps the path it was given.
  EXPECT_EQ(nobody.m_bonuses.size(), 4u);
  EXPECT_EQ(nobody.m_filePath, path());

  // Without bonuses or abilities each element holds only its name and id.
  eve.m_bonuses.clear();
  eve.m_abilities.clear();
  ASSERT_TRUE(eve.SavePlayers(path()));
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_file(file().c_str()));
  const pugi::xml_node written = saved.find_child_by_attribute("player", "name", "Eve");
  std::vector<std::string> names;
  for (const pugi::xml_node& bonus : written.child("bonuses").children()) {
    EXPECT_EQ(attributeNames(bonus), (std::vector<std::string>{"name", "id"}));
    names.emplace_back(bonus.attribute("name").value());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"allclickable", "tosschips", "deleteany", "showspec"}));
  for (const pugi::xml_node& ability : written.child("abilities").children()) {
    EXPECT_EQ(attributeNames(ability), (std::vector<std::string>{"name", "id"}));
  }

  // Recover by id and improvement level, one log line per bonus.
  MAHJONG_PLAYER table(path(), L"Eve");
  table.m_bonuses.clear();
  for (int id = 1; id <= 4; ++id) {
    for (int impr : {4, 3, 2, 1, 0, 7}) table.m_bonuses.emplace_back(id, impr);
  }
  qor_test::LogCapture log;
  table.UpdateBonusRecover();
  std::vector<int> recovers;
  for (const PLAYER_BONUS& bonus : table.m_bonuses) recovers.push_back(bonus.recover);
  EXPECT_EQ(recovers,
            (std::vector<int>{10, 12, 13, 15, 15, 15, 4, 6, 8, 10, 10, 10, 1, 2, 3, 4, 4, 4, 2, 4, 6, 8, 8, 8}));
  // A bonus with id 3 at impr 3 has recover 2, and that is logged.
  EXPECT_TRUE(log.hasLine("bonus id==3 rec = 2"));
  table.m_bonuses[0].set = 1;
  // Only bonus 0 is marked set. After FillBonuses and ChargeBonuses(3), bonus 0 sits at its
  // recover of 10 and bonus 1 (recover 12) holds 3.
  table.FillBonuses();
  table.ChargeBonuses(3);
  EXPECT_EQ(table.m_bonuses[0].charge, 10);  // filled, then already at its recover
  EXPECT_EQ(table.m_bonuses[1].charge, 3);

  // Money and experience as the game holds and shows them: never below 0 nor past the largest int,
  // and the experience saved reads back exactly at any size (older saves wrote "1.5e+07" and "16").
  struct COUNT {
    const char* text;
    double xp;
    int money;
    const char* saved;
  };
  // 16777218 and 2147483647 check that large values come back exactly. 9e99 caps to the largest
  // int for experience as well as money, and 10.25 keeps its fraction only in experience.
  for (const COUNT& c : {COUNT{"16", 16.0, 16, "16"}, COUNT{"1.5e+07", 15e6, 15000000, "15000000"},
                         COUNT{"16777218", 16777218.0, 16777218, "16777218"},
                         COUNT{"2147483647", 2147483647.0, INT_MAX, "2147483647"},
                         COUNT{"9e99", 2147483647.0, INT_MAX, "2147483647"}, COUNT{"-5000", 0.0, 0, "0"},
                         COUNT{"10.25", 10.25, 10, "10.25"}}) {
    SCOPED_TRACE(c.text);
    // The same quoted text is used for XP, money and totaltilesremoved.
    const std::string count = std::string("\"") + c.text + "\"";
    writeBytes(file(), "<lastplayer lpname=\"Cy\"/><player name=\"Cy\" XP=" + count + " money=" + count +
                           " totaltilesremoved=" + count + "/>");
    MAHJONG_PLAYER cy(path(), L"Cy");
    EXPECT_EQ(cy.m_XP, c.xp);
    EXPECT_EQ(cy.m_money, c.money);
    EXPECT_EQ(cy.m_totalTilesRemoved, c.money);
    ASSERT_TRUE(cy.SavePlayers(path()));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(file().c_str()));
    // The saved experience has no exponent, so "1.5e+07" is written as "15000000".
    EXPECT_STREQ(document.child("player").attribute("XP").value(), c.saved);
    // Reading the saved file gives the same experience again.
    EXPECT_EQ(MAHJONG_PLAYER(path(), L"Cy").m_XP, c.xp);
  }
}

}  // namespace
