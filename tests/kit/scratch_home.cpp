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

fs::path& root() {
  static fs::path folder;
  return folder;
}

// Fails the test that ends with a user folder pointing outside the scratch folder (one it set and
// did not put back), so the next test cannot inherit it.
class ScratchGuard : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
    for (const USER_FOLDER& folder : kUserFolders) {
      const char* value = std::getenv(folder.variable);
      if (value != nullptr && value[0] != '\0') {
        EXPECT_TRUE(isInsideScratch(value))
            << folder.variable << "=" << value << " is left outside the test's scratch folder";
      }
    }
  }
};

}  // namespace

bool fPointUserFoldersInto(const fs::path& scratch) {
  std::error_code error;
  fs::create_directories(scratch, error);
  // Other users the tests play (a child dropped to nobody) reach the folders they are given below.
  ::chmod(scratch.c_str(), 0755);
  for (const USER_FOLDER& folder : kUserFolders) {
    const fs::path path = scratch / folder.folder;
    fs::create_directories(path, error);
    if (error) return false;
    if (folder.mode != 0) ::chmod(path.c_str(), folder.mode);
    setenv(folder.variable, path.c_str(), 1);
  }
  return true;
}

bool fEnterScratchHome() {
  std::string pattern = (fs::temp_directory_path() / "qor_test_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return false;
  root() = fs::canonical(pattern);
  if (!fPointUserFoldersInto(root())) return false;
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
