// The folders of the user's own files for one run of a program: the user's documents folder and
// the program's folder in it. Both are chosen once, at the program's start (the first time any
// code asks), and stay the same for the whole run, whatever appears or goes on the disk meanwhile:
// every read, save, lock and sweep of one run uses one folder, so a save never leaves the folder
// whose lock it holds. The program's folder is held open from its first private open
// (QC_PRIVATE_FOLDER; a game's lock is its first), so even a rename of it or of a folder above it
// while the program runs moves its files with it.
#pragma once

#include <string>

namespace QOR {

class QC_USER_FOLDERS {
 public:
  // The user's documents folder, by the shell's rules (host/win_shell.h, which logs a rule passed
  // over), looked up at the first call of the process; empty when no rule names a usable one. Of
  // the usable folders, the first that already holds the program's file (fNameGameFolder) wins;
  // only when none does, the first usable one.
  static std::string fDocuments();

  // Names the program's own folder in the documents folder ('/'-separated folder names, such as
  // "Greyfern/Lantern Tiles") and the file in it that shows a documents folder holds the program's
  // files (such as "player.xml"): the first names given hold for the run. A program names them
  // before its first use of the documents folder, whose choice looks for that file.
  static void fNameGameFolder(const std::string& chain, const std::string& file);
  // The documents folder + "/" + the program's folder; empty when there is no documents folder or
  // the program named none.
  static std::string fGameFolder();

  // A descriptor of the program's folder as held for the run (the caller closes it); -1 when none
  // is held yet, or the held folder was removed (it is then opened by its path again).
  static int fHeldGameFolder();
  // Holds descriptor (taken over) as the program's folder when none is held: a descriptor of the
  // folder held, which the caller closes; -1 when none can be made.
  static int fHoldGameFolder(int descriptor);

  // A folder whose lock is not the user's alone (another user owns it or can hold it) holds
  // nothing of the user's for the rest of the run: the open folder is refused so, with cause;
  // fRefusal gives that cause for an open folder, empty when it is not refused.
  static void fRefuseFolder(int descriptor, const std::string& cause);
  static std::string fRefusal(int descriptor);

  // Test door: the next call looks the documents folder up again, the program's folder is named
  // anew and no folder is held or refused, as in a new process (each test has a scratch documents
  // folder of its own).
  static void fChooseAgain();
};

}  // namespace QOR
