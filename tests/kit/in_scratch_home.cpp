// in_scratch_home SCRATCH COMMAND [ARGUMENT...]: runs the command with the user's folders in the
// scratch folder SCRATCH, made as every test program makes its own (fPointUserFoldersInto), so the
// test command keeps ctest and everything it starts away from the user's own files. The caller
// removes SCRATCH afterwards.
#include "tests/kit/scratch_home.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: in_scratch_home SCRATCH COMMAND [ARGUMENT...]\n";
    return 2;
  }
  std::error_code error;
  const std::filesystem::path scratch = std::filesystem::absolute(argv[1], error);
  if (error || !qor_test::fPointUserFoldersInto(scratch)) {
    std::cerr << "in_scratch_home: cannot make the scratch home in " << argv[1] << "\n";
    return 2;
  }
  ::execvp(argv[2], argv + 2);
  std::cerr << "in_scratch_home: " << argv[2] << ": " << std::strerror(errno) << "\n";
  return 127;
}
