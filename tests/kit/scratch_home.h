// The scratch home every test program runs in: made before the first test, it holds the home, the
// settings folder, the documents folder and the temporary folder the program and every program it
// starts use, so no test can reach the user's own files whatever home the suite was started in.
#pragma once

#include <filesystem>

namespace qor_test {

// Makes the scratch folder and points HOME, XDG_CONFIG_HOME, XDG_DOCUMENTS_DIR, the other XDG
// folders and TMPDIR into it; false when it cannot be made (nothing is then run).
bool fEnterScratchHome();
// Removes the scratch folder with everything the tests left in it.
void fLeaveScratchHome();

// The scratch folder of this test program; empty before fEnterScratchHome.
std::filesystem::path fScratchRoot();
// True when path, once its links are resolved, lies inside the scratch folder.
bool isInsideScratch(const std::filesystem::path& path);

}  // namespace qor_test
