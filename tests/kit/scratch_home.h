// The scratch home every test program runs in: made before the first test, it holds the home, the
// settings folder, the documents folder and the temporary folder the program and every program it
// starts use, so no test can reach the user's own files whatever home the suite was started in.
#pragma once

#include <filesystem>

namespace qor_test {

// A variable that names a folder of the user's, that folder's place in a scratch home, and its
// mode (0: as the umask makes it).
struct USER_FOLDER {
  const char* variable;
  const char* folder;
  unsigned mode = 0;
};
// Every such variable: the one map of a scratch home, which the test programs, the game tests' own
// homes and the test command (through the in_scratch_home program) all make. The temporary folder
// is writable by all, sticky, as /tmp is: the other users some tests play make files there too.
inline constexpr USER_FOLDER kUserFolders[] = {{"HOME", "home"},
                                               {"XDG_CONFIG_HOME", "home/.config"},
                                               {"XDG_DATA_HOME", "home/.local/share"},
                                               {"XDG_STATE_HOME", "home/.local/state"},
                                               {"XDG_CACHE_HOME", "home/.cache"},
                                               {"XDG_DOCUMENTS_DIR", "documents"},
                                               {"TMPDIR", "tmp", 01777}};

// Makes scratch (when missing, reachable by the other users some tests play) and every folder of
// kUserFolders in it, and points each variable at its folder; false when one cannot be made.
bool fPointUserFoldersInto(const std::filesystem::path& scratch);

// Makes the scratch folder and points the user's folders into it (fPointUserFoldersInto); false
// when it cannot be made (nothing is then run).
bool fEnterScratchHome();
// Removes the scratch folder with everything the tests left in it.
void fLeaveScratchHome();

// The scratch folder of this test program; empty before fEnterScratchHome.
std::filesystem::path fScratchRoot();
// True when path, once its links are resolved, lies inside the scratch folder.
bool isInsideScratch(const std::filesystem::path& path);

}  // namespace qor_test
