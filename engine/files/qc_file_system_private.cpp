// The user's own folders: made private, locked, and second names for their files.
#include "engine/files/qc_file_system.h"
#include "engine/files/qc_private_folder.h"
#include "engine/files/user_folders.h"
#include "host/file_lock.h"
#include "host/win_files.h"

#include <fcntl.h>
#include <unistd.h>

namespace QOR {

int QC_FILE_SYSTEM::fMakePrivateFolder(const std::string& folder, std::string* cause, const std::string& file) {
  const QC_PRIVATE_FOLDER made(host_files::fPathIn(folder, file), true);
  if (cause != nullptr) *cause = made.fCause();
  // A result of 0 becomes -108. Any other result passes through unchanged.
  return made.fResult() == 0 ? -108 : made.fResult();
}

int QC_FILE_SYSTEM::fLockPrivateFile(const std::string& path, std::string* cause) {
  // Built with the same flag as fMakePrivateFolder, so the folder is made as that method makes it
  // before locking.
  const QC_PRIVATE_FOLDER folder(path, true);
  if (folder.fResult() != 1) {
    if (cause != nullptr) *cause = folder.fCause();
    return -1;
  }
  // No handle is kept: the lock lasts until the process ends.
  std::string why;
  const host_files::QE_LOCK taken = host_files::fTakeFileLock(folder.fDescriptor(), folder.fName().c_str(), nullptr,
                                                              &why, folder.fPath().c_str());
  // The cause is filled for every outcome, success included.
  if (cause != nullptr) *cause = why;
  switch (taken) {
    case host_files::QE_LOCK::kTaken:
      // The program's folder lock is tied to this file from now on.
      QC_USER_FOLDERS::fHoldLock(folder.fDescriptor(), folder.fName());
      return 1;
    case host_files::QE_LOCK::kHeldElsewhere:
      return 0;
    case host_files::QE_LOCK::kHeldUnnamed:
      return kLockHolderUnnamed;
    case host_files::QE_LOCK::kNoLock:
      return kNoLock;
    case host_files::QE_LOCK::kNotPrivate:
      // That folder holds nothing of the user's for the rest of the run.
      QC_USER_FOLDERS::fRefuseFolder(folder.fDescriptor(), why);
      return -1;
    case host_files::QE_LOCK::kUnavailable:
      // Falls through to the -1 below.
      break;
  }
  return -1;
}

namespace {
// One switch for the whole process, not one per file system.
bool gRefuseLinks = false;
}  // namespace

void QC_FILE_SYSTEM::fRefuseLinks(bool refuse) { gRefuseLinks = refuse; }

bool QC_FILE_SYSTEM::fLinkPrivateFile(const std::string& path, const std::string& secondName) {
  if (gRefuseLinks) return false;
  const QC_PRIVATE_FOLDER folder(path, false);
  // Without AT_SYMLINK_FOLLOW a link at path gets the second name itself; nothing is followed.
  return folder.fResult() == 1 && secondName.find('/') == std::string::npos &&
         ::linkat(folder.fDescriptor(), folder.fName().c_str(), folder.fDescriptor(), secondName.c_str(), 0) == 0;
}

bool QC_FILE_SYSTEM::fUnlinkPrivateFile(const std::string& path) {
  const QC_PRIVATE_FOLDER folder(path, false);
  // An empty name is refused. Flag 0 removes only a non-folder entry.
  return folder.fResult() == 1 && !folder.fName().empty() &&
         ::unlinkat(folder.fDescriptor(), folder.fName().c_str(), 0) == 0;
}

}  // namespace QOR
