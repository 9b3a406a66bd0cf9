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
  // over), looked up at the first call of the process; empty when no rule names a usable one.
  // Which usable folder wins, by the program's file in it (fNameGameFolder), is the shell's one
  // rule, fGetPathHoldingFromIDList.
  static std::string fDocuments();

  // What the program's file holds, judged by the program from its bytes: true for a profile.
  using HOLDS_PROFILE = bool (*)(const std::string& bytes);
  // Names the program's own folder in the documents folder ('/'-separated folder names, such as
  // "Greyfern/Lantern Tiles"), the file in it that shows a documents folder holds the program's
  // files (such as "player.xml") and the program's judgement of that file: the first names given
  // hold for the run. A program names them before its first use of the documents folder, whose
  // choice looks for that file.
  static void fNameGameFolder(const std::string& chain, const std::string& file, HOLDS_PROFILE holdsProfile);
  // The documents folder + "/" + the program's folder; empty when there is no documents folder or
  // the program named none.
  static std::string fGameFolder();
  // The file name in the program's folder (host_files::fPathIn; the folder with a trailing '/' for
  // an empty name); empty when there is none. The program's folder, its lock file and its settings
  // file are named here alone; the program names its player file (fNameGameFolder).
  static std::string fGameFile(const std::string& name);
  // The file whose lock the running program holds against a second one on the same files.
  static constexpr char kLockFile[] = "player.lock";
  // The engine's settings file.
  static constexpr char kSettingsFile[] = "config.xml";

  // A descriptor of the program's folder as held for the run (the caller closes it); -1 when none
  // is held yet, or the held folder was removed (it is then opened by its path again).
  static int fHeldGameFolder();
  // Holds descriptor (taken over) as the program's folder when none is held: a descriptor of the
  // folder held, which the caller closes; -1 when none can be made. Where the run held a folder
  // with its lock (fHoldLock) that was removed since, the folder made in its place takes that lock
  // first: one that cannot (another game holds it there) is refused for the run (fRefuseFolder),
  // so a save there fails as any failed save does; the program's folder never stands without it.
  static int fHoldGameFolder(int descriptor);
  // The run holds the lock of the file name in the open folder descriptor for good: when that is
  // the program's held folder, its lock goes with it (fHoldGameFolder).
  static void fHoldLock(int descriptor, const std::string& name);
  // The held folder refused because another game held its lock when it was made again
  // (fHoldGameFolder) tries that lock once more: true when it is taken now, the refusal lifted (that
  // game has ended). The quit's last try at a held save asks first.
  static bool fRetakeLock();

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
