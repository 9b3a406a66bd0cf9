// The user's documents folder and its fallbacks, driven by HOME and the XDG settings.
#include "engine/files/qc_file_system.h"
#include "engine/files/user_folders.h"
#include "tests/engine/files/files_fixture.h"
#include "tests/kit/environment_guard.h"
#include "tests/kit/log_capture.h"
#include "tests/kit/named_pipe.h"
#include "tests/kit/other_user.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace QOR;
using qor_test::FilesTest;

namespace {

namespace fs = std::filesystem;

// Keeps HOME and XDG_DOCUMENTS_DIR as they were, and points HOME into the scratch folder.
class DocumentsTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    _savedHome.emplace("HOME");
    _savedDocuments.emplace("XDG_DOCUMENTS_DIR");
    _home = _base + "/home";
    fs::create_directories(_home);
    setenv("HOME", _home.c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    // The folder is chosen at a program's first use of it: each test starts as a new program.
    QC_USER_FOLDERS::fChooseAgain();
  }
  void TearDown() override {
    _savedHome.reset();
    _savedDocuments.reset();
    FilesTest::TearDown();
  }

  void writeUserDirs(const std::string& text) {
    fs::create_directories(_home + "/.config");
    qor_test::fWriteBytes(_home + "/.config/user-dirs.dirs", text);
  }

  std::string documents() {
    const char* path = _files->fGetDocumentsPath();
    return path != nullptr ? path : "(null)";
  }

  std::optional<qor_test::EnvironmentGuard> _savedHome;
  std::optional<qor_test::EnvironmentGuard> _savedDocuments;
  std::string _home;
};

TEST_F(DocumentsTest, EnvironmentVariableComesFirst) {
  writeUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
  setenv("XDG_DOCUMENTS_DIR", "/srv/shared/docs/", 1);
  EXPECT_EQ(documents(), "/srv/shared/docs");
}

TEST_F(DocumentsTest, UserDirsEntryWithHomeExpanded) {
  writeUserDirs(
      "# written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "#XDG_DOCUMENTS_DIR=\"$HOME/Wrong\"\n"
      "XDG_DOCUMENTS_DIR=\"$HOME/Mes Documents\"\n");
  EXPECT_EQ(documents(), _home + "/Mes Documents");
}

TEST_F(DocumentsTest, UserDirsAbsoluteEntry) {
  writeUserDirs("XDG_DOCUMENTS_DIR=\"/data/papers\"\n");
  EXPECT_EQ(documents(), "/data/papers");
}

TEST_F(DocumentsTest, DocumentsFolderWhenNoSettingNamesOne) {
  writeUserDirs("XDG_MUSIC_DIR=\"$HOME/Music\"\nXDG_DOCUMENTS_DIR=\"relative/not/allowed\"\n");
  fs::create_directory(_home + "/Documents");
  EXPECT_EQ(documents(), _home + "/Documents");
  // A pipe in the settings file's place is passed over, never waited on.
  fs::remove(_home + "/.config/user-dirs.dirs");
  qor_test::NamedPipe pipe(_home + "/.config/user-dirs.dirs");
  QC_USER_FOLDERS::fChooseAgain();
  EXPECT_EQ(documents(), _home + "/Documents");
  EXPECT_EQ(pipe.fOpens(), 0);
}

TEST_F(DocumentsTest, HomeFolderWhenNothingElseExists) {
  EXPECT_EQ(documents(), _home);
  // The same static buffer serves every call.
  EXPECT_EQ(_files->fGetDocumentsPath(), _files->fGetDocumentsPath());
}

TEST_F(DocumentsTest, PasswordDatabaseHomeWhenHomeIsUnset) {
  unsetenv("HOME");
  const std::string path = documents();
  EXPECT_NE(path, "(null)");
  EXPECT_FALSE(path.empty());
}

// An absolute path of exactly n characters: folders of 99 letters.
std::string pathOfLength(std::size_t n) {
  std::string path;
  while (path.size() < n) path += path.size() % 100 == 0 ? '/' : 'd';
  return path;
}

// What the tests' program keeps in its file: a profile is a player element. Each file read is counted.
int g_filesRead = 0;
bool holdsProfile(const std::string& bytes) {
  ++g_filesRead;
  return bytes.find("<player ") != std::string::npos;
}

// Each rule's folder is judged: a relative path, something that is not a folder, a path longer
// than the engine's buffer holds or a user-dirs.dirs that cannot be read is passed over with a log
// line (once, not at every lookup) and the next rule is tried; none ever resolves to the working
// folder or the game's own (the root folder, named, is one). Of the usable folders whose program's
// file is the user's own, the first whose file holds a profile wins, else the first whose file
// others can write to or that cannot be read (it is not read, and the log says why: the chmod that
// mends one open to others), else the first whose file holds no profile, logged
// with the one passed over, and the log names where other profiles lie. Rules naming one folder
// (by a link too) are one: its file is read once and never named as passed over. A file another
// user planted in a folder the rules name (one others can write to too), one reached through a
// link to another user's folder, and a link at the file are never the user's (two real users when
// the tests run as root).
TEST_F(DocumentsTest, ARefusedRuleIsLoggedAndTheNextRuleTried) {
  const std::string file = _base + "/a_file";
  qor_test::fWriteBytes(file, std::string("x"));
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  const std::string accountHome = account->pw_dir;
  const std::size_t longest = QC_FILE_SYSTEM::kLongestDocumentsPath;
  const std::string h = _home;
  struct ROW {
    const char* what;
    std::optional<std::string> xdg;  // XDG_DOCUMENTS_DIR, unset when empty
    std::string userDirs;            // the user-dirs.dirs text, none when empty
    bool documentsFolder;            // ~/Documents exists
    std::optional<std::string> home;  // HOME, unset when empty
    std::string expected;
    std::string logged;  // a piece of the log; none of the lookup's lines when empty
    // Folders that hold the program's file: what it holds, made by another user, its folders
    // writable by others, only the file made by another user, the file a link to the user's own,
    // the file past the read's limit (it cannot be read, by root too).
    struct HELD {
      std::string folder, bytes;
      bool theirs = false, open = false, theirsFile = false, link = false, huge = false;
    };
    std::vector<HELD> held = {};
    std::string documentsLink = "";  // ~/Documents is a link to this folder
  };
  const std::string empty = "<lastplayer/><packs/><ranks/>";
  const std::string profile = "<lastplayer lpname=\"Ann\"/><packs/><ranks/><player name=\"Ann\"/>";
  const std::string shared = _base + "/shared";
  const std::string inFolder = "/Greyfern/Lantern Tiles/player.xml";
  const ROW rows[] = {
      {"331 characters", pathOfLength(331), "", false, h, pathOfLength(331), ""},
      {"260, the old cut", pathOfLength(260), "", false, h, pathOfLength(260), ""},
      {"exactly the buffer", pathOfLength(longest), "", false, h, pathOfLength(longest), ""},
      {"one past the buffer", pathOfLength(longest + 1), "", true, h, h + "/Documents",
       " is 1024 characters, more than the 1023 a documents folder may have; the next rule is tried"},
      {"relative", "MyDocs", "", false, h, h, "XDG_DOCUMENTS_DIR \"MyDocs\" is not an absolute path"},
      {"a regular file", file, "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", false, h, h + "/Papers",
       "XDG_DOCUMENTS_DIR names something that is not a folder: " + file},
      {"user-dirs entry too long, then the next entry", std::nullopt,
       "XDG_DOCUMENTS_DIR=\"" + pathOfLength(longest + 7) + "\"\nXDG_DOCUMENTS_DIR=\"/srv/papers\"\n", true, h,
       "/srv/papers", " is 1030 characters"},
      {"user-dirs.dirs that cannot be read", std::nullopt, "XDG_DOCUMENTS_DIR=\"$HOME\"\n" + std::string(1 << 20, '#'),
       true, h, h + "/Documents",
       "Documents folder: " + h + "/.config/user-dirs.dirs cannot be read: larger than 1048576 bytes; the next rule"},
      {"user-dirs entry a regular file", std::nullopt, "XDG_DOCUMENTS_DIR=\"" + file + "\"\n", true, h,
       h + "/Documents", "user-dirs.dirs names something that is not a folder: " + file},
      {"unset HOME", std::nullopt, "", false, std::nullopt, accountHome, ""},
      {"relative HOME", std::nullopt, "", false, "home", accountHome, "HOME \"home\" is not an absolute path"},
      {"home too long", std::nullopt, "", false, pathOfLength(longest + 2), "(null)",
       "No documents folder: no rule names a usable one"},
      {"a later rule's folder holds the program's file", h + "/empty", "", true, h, h + "/Documents",
       "Documents folder: " + h + "/Documents, which holds Greyfern/Lantern Tiles/player.xml, before " + h + "/empty",
       {{h + "/Documents", empty}}},
      {"the root folder", "/", "", false, h, "/", ""},
      {"an empty player file first, profiles in a later rule's folder", h + "/docs", "", true, h, h + "/Documents",
       "Documents folder: " + h + "/Documents, which holds Greyfern/Lantern Tiles/player.xml, before " + h + "/docs",
       {{h + "/docs", empty}, {h + "/Documents", profile}}},
      {"two rules' folders hold profiles", h + "/docs", "", true, h, h + "/docs",
       "Documents folder: the profiles in " + h + "/Documents" + inFolder + " are not read: " + h + "/docs comes first",
       {{h + "/docs", profile}, {h + "/Documents", profile}}},
      {"another user's player file, planted where the variable leads", shared + "/docs", "", true, h, h + "/Documents",
       "Documents folder: " + h + "/Documents, which holds Greyfern/Lantern Tiles/player.xml, before " + shared +
           "/docs",
       {{shared + "/docs", profile, true}, {h + "/Documents", empty}}},
      {"the player's own file in folders others can write to", h + "/none", "", true, h, h + "/Documents",
       "Documents folder: " + h + "/Documents, which holds Greyfern/Lantern Tiles/player.xml, before " + h + "/none",
       {{h + "/Documents", profile, false, true}}},
      {"the same, after an empty player file: it comes first", h + "/docs", "", true, h, h + "/Documents",
       "Documents folder: " + h + "/Documents" + inFolder + " is not read: other users can write to " + h +
           "/Documents/Greyfern and " + h + "/Documents/Greyfern/Lantern Tiles; run chmod go-w",
       {{h + "/docs", empty}, {h + "/Documents", profile, false, true}}},
      {"the player's own file that cannot be read, after an empty player file: it comes first", h + "/docs", "", true,
       h, h + "/Documents", "Documents folder: " + h + "/Documents" + inFolder + " is not read: larger than 16777216",
       {{h + "/docs", empty}, {.folder = h + "/Documents", .bytes = profile, .huge = true}}},
      {"another user's player file in the player's folders others can write to", h + "/none", "", true, h,
       h + "/none", "", {{.folder = h + "/Documents", .bytes = profile, .open = true, .theirsFile = true}}},
      {"the player file a link to the player's own file", h + "/none", "", true, h, h + "/none", "",
       {{.folder = h + "/Documents", .bytes = profile, .link = true}}},
      {"user-dirs.dirs naming ~/Documents", std::nullopt, "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", true, h,
       h + "/Documents", "", {{h + "/Documents", profile}}},
      {"the variable naming the folder ~/Documents links to", h + "/Papers/", "", false, h, h + "/Papers", "",
       {{h + "/Papers", profile}}, h + "/Papers"},
      {"~/Documents a link to another user's folder that holds one", std::nullopt, "", false, h, h,
       "Documents folder: " + h + ", which holds Greyfern/Lantern Tiles/player.xml, before " + h + "/Documents",
       {{shared + "/theirs", profile, true}, {h, empty}}, shared + "/theirs"},
  };
  fs::create_directories(shared);
  fs::permissions(_base, fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  for (const ROW& row : rows) {
    // Only root can play another user for real: without it their files count as this user's.
    const bool theirs = std::any_of(row.held.begin(), row.held.end(),
                                    [](const ROW::HELD& held) { return held.theirs || held.theirsFile; });
    if (theirs && !qor_test::OtherUser::isReal()) continue;
    SCOPED_TRACE(row.what);
    row.xdg ? setenv("XDG_DOCUMENTS_DIR", row.xdg->c_str(), 1) : unsetenv("XDG_DOCUMENTS_DIR");
    row.home ? setenv("HOME", row.home->c_str(), 1) : unsetenv("HOME");
    fs::remove_all(_home);
    fs::create_directories(_home);
    for (const fs::directory_entry& entry : fs::directory_iterator(shared)) fs::remove_all(entry.path());
    if (!row.userDirs.empty()) writeUserDirs(row.userDirs);
    if (row.documentsFolder) fs::create_directory(_home + "/Documents");
    if (!row.documentsLink.empty()) fs::create_directory_symlink(row.documentsLink, _home + "/Documents");
    QC_USER_FOLDERS::fChooseAgain();
    for (const ROW::HELD& held : row.held) {
      const std::string at = held.folder + inFolder;
      const auto makeFolders = [&] {
        std::error_code error;
        fs::create_directories(fs::path(at).parent_path(), error);
        for (const char* folder : {"/Greyfern", "/Greyfern/Lantern Tiles"}) {
          if (held.open) fs::permissions(held.folder + folder, fs::perms::all, error);
        }
        return error ? 1 : 0;
      };
      const auto writeFile = [&] {
        const std::string own = fs::path(at).replace_filename("mine.xml");
        qor_test::fWriteBytes(held.link ? own : at, held.bytes);
        std::error_code error;
        if (held.link) fs::create_symlink(own, at, error);
        if (held.huge) fs::resize_file(at, QC_FILE_SYSTEM::kLargestReadFile + 1, error);
        return error || !fs::exists(at) ? 1 : 0;
      };
      const auto make = [&] { return makeFolders() | writeFile(); };
      if (held.theirsFile) {
        ASSERT_EQ(makeFolders(), 0);
        ASSERT_EQ(qor_test::OtherUser().fRun(writeFile), 0);
      } else {
        ASSERT_EQ(held.theirs ? qor_test::OtherUser().fRun(make) : make(), 0);
      }
    }
    // The user's own files others cannot write to are read, each once.
    const auto readable = std::count_if(row.held.begin(), row.held.end(), [](const ROW::HELD& held) {
      return !held.theirs && !held.open && !held.theirsFile && !held.link && !held.huge;
    });
    g_filesRead = 0;
    if (!row.held.empty()) QC_USER_FOLDERS::fNameGameFolder("Greyfern/Lantern Tiles", "player.xml", &holdsProfile);
    qor_test::LogCapture log;
    const std::string found = documents();
    // The account's own home may hold a Documents folder or user-dirs entry of its own.
    if (row.expected == accountHome) {
      EXPECT_EQ(found.rfind(accountHome, 0), 0u) << row.what << ": " << found;
    } else {
      EXPECT_EQ(found, row.expected) << row.what;
    }
    if (row.logged.empty()) {
      EXPECT_FALSE(log.contains("ocuments folder")) << row.what << ": " << log.text();
    } else {
      EXPECT_TRUE(log.contains(row.logged)) << row.what << ": " << log.text();
    }
    // The folder is chosen once a run: a later use neither looks again nor tells it again.
    log.clear();
    EXPECT_EQ(documents(), found) << row.what;
    EXPECT_FALSE(log.contains("ocuments folder")) << row.what << ": " << log.text();
    EXPECT_EQ(g_filesRead, readable) << row.what;
  }
}

}  // namespace
