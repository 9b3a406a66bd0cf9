// The folders of the user's own files for one run of a program: the user's documents folder and
// the program's folder in it. Both are chosen once, at the program's start (the first time any
// code asks), and stay the same for the whole run, whatever appears or goes on the disk meanwhile:
// every read, save and lock of one run uses one folder, so a save never leaves the folder whose
// lock it holds.
#pragma once

#include <string>

namespace QOR {

class QC_USER_FOLDERS {
 public:
  // The user's documents folder, by the shell's rules (host/win_shell.h, which logs a rule passed
  // over), looked up at the first call of the process; empty when no rule names a usable one.
  static std::string fDocuments();

  // Names the program's own folder in the documents folder ('/'-separated folder names, such as
  // "Greyfern/Lantern Tiles"): the first name given holds for the run.
  static void fNameGameFolder(const std::string& chain);
  // The documents folder + "/" + the program's folder; empty when there is no documents folder or
  // the program named none.
  static std::string fGameFolder();

  // Test door: the next call looks the documents folder up again and the program's folder is
  // named anew, as in a new process (each test has a scratch documents folder of its own).
  static void fChooseAgain();
};

}  // namespace QOR
