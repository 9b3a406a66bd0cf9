// The suite never reaches the user's own files: test programs of the game run in a home that holds
// saved games in every folder the documents rule could choose ($HOME, ~/Documents and the folder
// user-dirs.dirs names) pass and leave that home byte for byte as it was.
#include "tests/kit/child_process.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every entry below folder: its kind, mode and (for a regular file) bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    std::string state = std::to_string(info.st_mode);
    if (S_ISREG(info.st_mode)) state += ":" + qor_test::fReadBytes(entry.path().string());
    entries[fs::relative(entry.path(), folder).string()] = state;
  }
  return entries;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  qor_test::fWriteBytes(path.string(), bytes);
}

TEST(TestKit, GameTestsLeaveTheSavedGamesOfTheHomeTheyRunInAlone) {
  qor_test::ScratchDir scratch;
  ASSERT_TRUE(scratch.fCreate("qor_player_home_"));
  const fs::path home = scratch.fPath();
  const std::string save =
      "<?xml version=\"1.0\"?>\n<players current=\"Ann\"><player name=\"Ann\" money=\"1234\"/></players>\n";
  for (const char* folder : {"", "Documents/", "Papers/"}) {
    WriteFile(home / (std::string(folder) + "Greyfern/Lantern Tiles/player.xml"), save);
    WriteFile(home / (std::string(folder) + "Greyfern/Lantern Tiles/levels/mine.xml"), "<level/>\n");
  }
  WriteFile(home / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  const std::map<std::string, std::string> before = Snapshot(home);

  // Programs whose tests make, save into and remove the game's folder and the designer's levels.
  // Their tests run here in one process, where each test's services stay for the next (the suite
  // runs each in a process of its own): a sanitizer build's leak check would count them.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  const std::string noLeakCheck = "ASAN_OPTIONS=" + std::string(sanitizer != nullptr ? sanitizer : "") +
                                  ":detect_leaks=0";
  for (const auto& [program, filter] : {std::pair<std::string, std::string>{QOR_TITLE_TESTS, "TitleTest.*"},
                                        {QOR_EDITOR_ROAD_TESTS, "*"}}) {
    qor_test::ChildProcess child;
    ASSERT_TRUE(child.fStart(program, fs::current_path().string(),
                             {"HOME=" + home.string(), "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "GTEST_FILTER=" + filter,
                              noLeakCheck}));
    const int status = child.fFinish(std::chrono::seconds(600));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program << "\n" << child.fOutput();
  }
  EXPECT_EQ(Snapshot(home), before);
}

}  // namespace
