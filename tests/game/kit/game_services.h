// Starts the engine's services the way the game does, over the Resources folder the build lays out
// beside the game program: the working folder is the game's, the user's folders those of a scratch
// home of the test's own (a file one test saved never steers the next test's choice of documents
// folder), and the stand-in uses its test doors (recording device, manual clock, no dialogs). The
// game's hooks stay empty unless a test sets them.
#pragma once

#include "engine/files/qc_file_system.h"
#include "engine/files/user_folders.h"
#include "engine/service/qc_game.h"
#include "engine/service/qc_globals.h"
#include "tests/kit/engine_fixture.h"
#include "tests/kit/environment_guard.h"
#include "tests/kit/scratch_folder.h"
#include "tests/kit/scratch_home.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>

namespace qor_test {

// The folder the game program runs from (it holds Resources).
inline std::filesystem::path fGameDir() { return QOR_TEST_GAME_DIR; }
// The hand-written data sources (data/).
inline std::filesystem::path fGameDataSourceDir() { return QOR_TEST_DATA_SOURCE_DIR; }

class GameServices : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(_home.fCreate("qor_game_home_"));
    for (const USER_FOLDER& folder : kUserFolders) _savedFolders.emplace_back(folder.variable);
    ASSERT_TRUE(fPointUserFoldersInto(_home.fPath()));
    _documents = std::getenv("XDG_DOCUMENTS_DIR");
    // Each test is a run of its own: its folders are chosen at its first use of them.
    QOR::QC_USER_FOLDERS::fChooseAgain();
    // The game's file system takes the working folder when it is first made, and enters its
    // Resources folder; every test starts there, as the game does, whichever test made it.
    ASSERT_EQ(chdir(fGameDir().c_str()), 0);
    ASSERT_EQ(chdir(QOR::QC_FILE_SYSTEM::fGetInstance()->fGetResourceDirectory().c_str()), 0);
    fUseTestDoors();
    // A desktop that holds the game's window with its frame (SDL's dummy display is only 1024 x
    // 768, where a window starts full screen).
    host_test::fSetDesktopSize(1280, 1024);
    QOR::qcGAME = QOR::QC_GAME::fGetGame();
    if (startServices()) {
      ASSERT_EQ(QOR::QC_GAME::fInitServices(QOR::qcGAME, "Test Game"), 0);
    }
  }
  void TearDown() override {
    // The folder the test's saves went to (or would go to): never one of the user's.
    const std::string chosen = QOR::QC_USER_FOLDERS::fDocuments();
    EXPECT_TRUE(chosen.empty() || isInsideScratch(chosen)) << "the documents folder " << chosen << " lies outside the test's scratch";
    _savedFolders.clear();
    _home.fRemove();
  }
  // A test that only needs the file system (no window, renderer or mixer) says false.
  virtual bool startServices() const { return true; }

  // The scratch documents folder of this test.
  const std::filesystem::path& documents() const { return _documents; }

 private:
  ScratchDir _home;
  std::filesystem::path _documents;
  std::list<EnvironmentGuard> _savedFolders;
};

}  // namespace qor_test
