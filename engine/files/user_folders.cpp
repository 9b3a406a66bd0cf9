/*
 * Keeps one process-wide record of the user's folders for the run (the documents folder, the
 * program's folder name, the descriptor of the held game folder, the lock held in it and the
 * refused folders); every public method reads or writes it under gGuard. fNameGameFolder must come
 * before the first fDocuments, because the lookup uses the named profile file and is made once.
 * fHoldGameFolder adopts the first folder descriptor offered and returns duplicates. fHoldLock
 * records the lock taken there, so a folder made again after removal must retake that lock or is
 * refused; fRetakeLock can lift that refusal. Refusals are keyed by device and inode, so any
 * descriptor of the same folder finds them.
 */
#include "engine/files/user_folders.h"

#include "engine/files/qc_file_system.h"
#include "engine/service/qc_log.h"
#include "host/file_lock.h"
#include "host/win_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace QOR {

namespace {

using FILE_ID = std::pair<dev_t, ino_t>;

// documents stays empty (nullopt) until looked up. A lookup that found no folder stores an empty
// string, which is not looked up again.
struct CHOSEN {
  std::optional<std::string> documents;
  std::string gameFolder;
  std::string gameFile;
  QC_USER_FOLDERS::HOLDS_PROFILE holdsProfile = nullptr;
  // -1 while no folder is held. Otherwise this descriptor is owned here: fHeldGameFolder closes it
  // once the folder is gone, and fChooseAgain closes it on reset.
  int held = -1;
  // The lock the run holds in its held folder, by name; empty when it holds none there.
  std::string lock;
  // The held folder was refused because another game held that lock when it was made again.
  bool lockHeldElsewhere = false;
  // Refusal cause by the folder's (device, inode); a later refusal of the same folder overwrites
  // the earlier cause.
  std::map<FILE_ID, std::string> refused;
};

// Guards every field of chosen(). The helpers below expect it to be held already.
std::mutex gGuard;

CHOSEN& chosen() {
  static CHOSEN folders;
  return folders;
}

// The documents folder + "/" + the program's folder, as chosen; empty while either is missing.
std::string gameFolderOf(const CHOSEN& folders) {
  if (!folders.documents || folders.documents->empty() || folders.gameFolder.empty()) return std::string();
  return host_files::fPathIn(*folders.documents, folders.gameFolder);
}

// Takes the run's lock in its held folder, for the rest of the run: why names the lock (and, when
// it is not taken, why not).
host_files::QE_LOCK takeHeldLock(const CHOSEN& folders, std::string& why) {
  const std::string path = host_files::fPathIn(gameFolderOf(folders), folders.lock);
  const host_files::QE_LOCK taken =
      host_files::fTakeFileLock(folders.held, folders.lock.c_str(), nullptr, &why, path.c_str());
  // Rewrites why so that each result names the lock's path: the bare path when taken, "another
  // game holds" plus the path when held elsewhere, and the path before the call's own reason when
  // unavailable or there is no lock.
  if (taken == host_files::QE_LOCK::kTaken) why = path;
  if (taken == host_files::QE_LOCK::kHeldElsewhere) why = "another game holds " + path;
  if (taken == host_files::QE_LOCK::kUnavailable || taken == host_files::QE_LOCK::kNoLock) why = path + ": " + why;
  return taken;
}

std::optional<FILE_ID> idOf(int descriptor) {
  struct stat info {};
  // A failed fstat gives no id, so callers then record nothing for that descriptor.
  if (::fstat(descriptor, &info) != 0) return std::nullopt;
  return FILE_ID{info.st_dev, info.st_ino};
}

}  // namespace

std::string QC_USER_FOLDERS::fDocuments() {
  const std::lock_guard<std::mutex> lock(gGuard);
  CHOSEN& folders = chosen();
  // Looked up on the first call only. The profile file's path is empty when no game folder was
  // named yet, so the lookup then cannot use that file.
  if (!folders.documents) {
    const std::string holding =
        folders.gameFolder.empty() ? std::string() : host_files::fPathIn(folders.gameFolder, folders.gameFile);
    folders.documents =
        host_files::fWithoutTrailingSlash(QC_FILE_SYSTEM::fFindDocumentsFolder(holding, folders.holdsProfile));
  }
  return *folders.documents;
}

void QC_USER_FOLDERS::fNameGameFolder(const std::string& chain, const std::string& file, HOLDS_PROFILE holdsProfile) {
  const std::lock_guard<std::mutex> lock(gGuard);
  // The first names given win; later calls change nothing.
  if (!chosen().gameFolder.empty()) return;
  chosen().gameFolder = chain;
  chosen().gameFile = file;
  chosen().holdsProfile = holdsProfile;
}

std::string QC_USER_FOLDERS::fGameFolder() {
  // fDocuments takes and releases gGuard itself; std::mutex is not recursive, so it must run
  // before the lock below is taken.
  fDocuments();
  const std::lock_guard<std::mutex> lock(gGuard);
  return gameFolderOf(chosen());
}

std::string QC_USER_FOLDERS::fGameFile(const std::string& name) {
  const std::string folder = fGameFolder();
  return folder.empty() ? std::string() : host_files::fPathIn(folder, name);
}

int QC_USER_FOLDERS::fHeldGameFolder() {
  const std::lock_guard<std::mutex> lock(gGuard);
  int& held = chosen().held;
  struct stat info {};
  // A removed folder keeps no name: nothing saved in it could be found again.
  if (held >= 0 && (::fstat(held, &info) != 0 || info.st_nlink == 0)) {
    ::close(held);
    held = -1;
  }
  // The caller gets a close-on-exec duplicate it must close; the held descriptor stays here. A
  // failing fcntl returns -1.
  return held < 0 ? -1 : ::fcntl(held, F_DUPFD_CLOEXEC, 0);
}

int QC_USER_FOLDERS::fHoldGameFolder(int descriptor) {
  const std::lock_guard<std::mutex> lock(gGuard);
  CHOSEN& folders = chosen();
  // When a folder is already held, the offered descriptor is closed and a duplicate of the held
  // one returned.
  if (folders.held >= 0) {
    ::close(descriptor);
    return ::fcntl(folders.held, F_DUPFD_CLOEXEC, 0);
  }
  folders.held = descriptor;
  // A folder made again in place of the one whose lock the run holds: never without that lock.
  if (!folders.lock.empty()) {
    std::string why;
    const host_files::QE_LOCK taken = takeHeldLock(folders, why);
    if (taken == host_files::QE_LOCK::kTaken) {
      fLog("The game folder was made again and its lock taken: " + why);
    } else {
      fLog("The game folder made again holds nothing of this run: " + why);
      // The refusal is stored by folder id, so fRefusal reports it for any descriptor of this
      // folder. lockHeldElsewhere is set only for kHeldElsewhere, the one case fRetakeLock tries
      // again.
      if (const std::optional<FILE_ID> id = idOf(descriptor)) folders.refused[*id] = why;
      folders.lockHeldElsewhere = taken == host_files::QE_LOCK::kHeldElsewhere;
    }
  }
  return ::fcntl(folders.held, F_DUPFD_CLOEXEC, 0);
}

bool QC_USER_FOLDERS::fRetakeLock() {
  const std::lock_guard<std::mutex> lock(gGuard);
  CHOSEN& folders = chosen();
  const std::optional<FILE_ID> id = folders.held >= 0 ? idOf(folders.held) : std::nullopt;
  // Nothing to retry unless the refusal came from another game holding the lock and the held
  // folder's id can still be read.
  if (!folders.lockHeldElsewhere || !id) return false;
  std::string why;
  if (takeHeldLock(folders, why) != host_files::QE_LOCK::kTaken) return false;
  fLog("The game folder's lock is free again and taken: " + why);
  folders.refused.erase(*id);
  folders.lockHeldElsewhere = false;
  return true;
}

void QC_USER_FOLDERS::fHoldLock(int descriptor, const std::string& name) {
  // The caller's descriptor is examined before gGuard is taken, since it is not part of the shared
  // record.
  const std::optional<FILE_ID> id = idOf(descriptor);
  const std::lock_guard<std::mutex> lock(gGuard);
  CHOSEN& folders = chosen();
  // The name is recorded only when the descriptor is the held folder (same device and inode); any
  // other folder's lock is ignored.
  if (id && folders.held >= 0 && idOf(folders.held) == id) folders.lock = name;
}

void QC_USER_FOLDERS::fRefuseFolder(int descriptor, const std::string& cause) {
  const std::optional<FILE_ID> id = idOf(descriptor);
  const std::lock_guard<std::mutex> lock(gGuard);
  if (id) chosen().refused[*id] = cause;
}

std::string QC_USER_FOLDERS::fRefusal(int descriptor) {
  const std::optional<FILE_ID> id = idOf(descriptor);
  const std::lock_guard<std::mutex> lock(gGuard);
  const auto found = id ? chosen().refused.find(*id) : chosen().refused.end();
  // Empty when the folder is not refused or its id cannot be read.
  return found != chosen().refused.end() ? found->second : std::string();
}

void QC_USER_FOLDERS::fChooseAgain() {
  const std::lock_guard<std::mutex> lock(gGuard);
  // The held descriptor is closed first: assigning a fresh CHOSEN only sets held to -1.
  if (chosen().held >= 0) ::close(chosen().held);
  chosen() = CHOSEN();
}

}  // namespace QOR
