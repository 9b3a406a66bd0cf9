#include "tests/kit/scratch_home.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

namespace qor_test {

namespace {

namespace fs = std::filesystem;

// The variables that name a folder of the user's; each must lie inside the scratch folder.
constexpr const char* kUserFolders[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XDG_DATA_HOME",
                                         "XDG_CACHE_HOME", "XDG_STATE_HOME", "TMPDIR"};

fs::path& root() {
  static fs::path folder;
  return folder;
}

// Fails the test that ends with a user folder pointing outside the scratch folder (one it set and
// did not put back), so the next test cannot inherit it.
class ScratchGuard : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
    for (const char* name : kUserFolders) {
      const char* value = std::getenv(name);
      if (value != nullptr && value[0] != '\0') {
        EXPECT_TRUE(isInsideScratch(value)) << name << "=" << value << " is left outside the test's scratch folder";
      }
    }
  }
};

}  // namespace

bool fEnterScratchHome() {
  std::string pattern = (fs::temp_directory_path() / "qor_test_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return false;
  root() = fs::canonical(pattern);
  // Other users the tests play (a child dropped to nobody) reach the folders they are given below.
  ::chmod(root().c_str(), 0755);
  const fs::path home = root() / "home";
  const fs::path temporary = root() / "tmp";
  std::error_code error;
  for (const fs::path& folder : {home / ".config", home / ".local" / "share", home / ".local" / "state",
                                 home / ".cache", root() / "documents", temporary}) {
    fs::create_directories(folder, error);
    if (error) return false;
  }
  ::chmod(temporary.c_str(), 01777);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (root() / "documents").c_str(), 1);
  setenv("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
  setenv("XDG_STATE_HOME", (home / ".local" / "state").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
  setenv("TMPDIR", temporary.c_str(), 1);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ScratchGuard);
  return true;
}

void fLeaveScratchHome() {
  if (root().empty()) return;
  std::error_code error;
  fs::remove_all(root(), error);
}

fs::path fScratchRoot() { return root(); }

bool isInsideScratch(const fs::path& path) {
  if (root().empty()) return false;
  std::error_code error;
  const fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error) return false;
  const auto [end, at] = std::mismatch(root().begin(), root().end(), resolved.begin(), resolved.end());
  return end == root().end() && at != resolved.end();
}

}  // namespace qor_test
