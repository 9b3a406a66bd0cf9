// Advisory file locks: flock on a descriptor of the stand-in's own, so the lock goes with the open
// file and the system releases it when the process ends.
#include "host/file_lock.h"

#include "host/private_files.h"
#include "host/regular_files.h"
#include "host/test_doors.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace {
std::atomic<const char*> g_processTable{nullptr};
}  // namespace

namespace host_test {
void fSetProcessTable(const char* folder) { g_processTable.store(folder); }
}  // namespace host_test

namespace host_files {

namespace {

// The lock table is a line per lock; far more than any system holds is no table.
constexpr std::uint64_t kLargestTable = std::uint64_t{16} << 20;
constexpr std::uint64_t kLargestStatus = 1 << 16;

enum class QE_HOLDER { kUnknown, kOwnUser, kAnotherUser };

// The effective user of the process pid (by its status in the process table), or -1.
long processUser(const std::string& table, long pid) {
  std::string status;
  const std::string path = table + "/" + std::to_string(pid) + "/status";
  if (fReadRegularFile(path.c_str(), status, kLargestStatus) != QE_FOUND::kFile) return -1;
  std::istringstream lines(status);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.compare(0, 4, "Uid:") != 0) continue;
    std::istringstream ids(line.substr(4));
    long real = -1;
    long effective = -1;
    return ids >> real >> effective ? effective : -1;
  }
  return -1;
}

struct HOLDER {
  QE_HOLDER who = QE_HOLDER::kUnknown;
  long pid = 0;
};

// Who holds a lock on the file info describes, by the system's lock table (/proc/locks: a line per
// lock, "id: FLOCK ADVISORY WRITE pid major:minor:inode start end", a waiter's marked "->"), and
// the owner of each holding process: another user's when any holder is, the user's own when every
// one found is (root's counts, as isOwnUser says), unknown when none is found or a holder's owner
// cannot be read (it ended, or lies outside this process's view).
HOLDER lockHolder(const struct stat& info) {
  const char* door = g_processTable.load();
  const std::string table = door != nullptr ? door : "/proc";
  std::string text;
  if (fReadRegularFile((table + "/locks").c_str(), text, kLargestTable) != QE_FOUND::kFile) return {};
  char wanted[64];
  std::snprintf(wanted, sizeof(wanted), "%02x:%02x:%llu", ::major(info.st_dev), ::minor(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));
  HOLDER holder;
  bool unknown = false;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string id, kind, mode, access, file;
    long pid = 0;
    if (!(words >> id >> kind) || kind != "FLOCK") continue;
    if (!(words >> mode >> access >> pid >> file) || file != wanted) continue;
    const long user = pid > 0 ? processUser(table, pid) : -1;
    if (user < 0) {
      unknown = true;
    } else if (!isOwnUser(static_cast<unsigned>(user))) {
      return {QE_HOLDER::kAnotherUser, pid};
    } else {
      holder = {QE_HOLDER::kOwnUser, pid};
    }
  }
  return unknown ? HOLDER{} : holder;
}

// How often a lock file replaced between its open and its lock is opened again.
constexpr int kAttempts = 16;

// True when name (followed when link) still leads to the file info describes.
bool stillNamed(int folder, const std::string& name, bool link, const struct stat& info) {
  struct stat now {};
  return ::fstatat(folder, name.c_str(), &now, link ? 0 : AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == info.st_dev &&
         now.st_ino == info.st_ino;
}

// Puts a new lock file of the user's alone in name's place and takes its lock: its descriptor, or
// -1. The caller holds the old file's lock meanwhile, so no other game is here at once, and a file
// left at the new file's name by a process killed here is no one's.
int replacedByPrivate(int folder, const std::string& name) {
  const std::string next = name + ".new";
  ::unlinkat(folder, next.c_str(), 0);
  const int descriptor =
      ::openat(folder, next.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (descriptor < 0) return -1;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::renameat(folder, next.c_str(), folder, name.c_str()) == 0) {
    return descriptor;
  }
  ::unlinkat(folder, next.c_str(), 0);
  ::close(descriptor);
  return -1;
}

}  // namespace

QE_LOCK fTakeFileLock(int folder, const char* name, int* handle, std::string* cause, const char* path) {
  const std::string file = name != nullptr ? name : "";
  const std::string shown = path != nullptr ? path : file;
  const auto refuse = [cause](QE_LOCK result, const std::string& why) {
    if (cause != nullptr) *cause = why;
    return result;
  };
  if (handle != nullptr) *handle = -1;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Read-only is enough for a lock, so a file left in a folder that became read-only still
    // serves; the open never waits (a pipe put at the path) and the descriptor is not inherited.
    // A link is followed only when the user owns it: one another user planted would make the file
    // where it points. One put there after this look is never followed.
    struct stat entry {};
    const bool link = ::fstatat(folder, file.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode);
    if (link && !isOwnUser(entry.st_uid)) {
      return refuse(QE_LOCK::kNotPrivate, fLockRefusal(shown, shown + " is a link another user owns"));
    }
    // A pipe or a device is never opened, not even for an instant without waiting.
    struct stat target {};
    if (::fstatat(folder, file.c_str(), &target, 0) == 0 && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode)) {
      return refuse(QE_LOCK::kUnavailable, "not a regular file");
    }
    const int descriptor = ::openat(folder, file.c_str(),
                                    O_RDONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (link ? 0 : O_NOFOLLOW),
                                    0600);
    if (descriptor < 0) return refuse(QE_LOCK::kUnavailable, std::strerror(errno));
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(descriptor);
      return refuse(QE_LOCK::kUnavailable, "not a regular file");
    }
    if (!isOwnUser(info.st_uid)) {
      ::close(descriptor);
      return refuse(QE_LOCK::kNotPrivate, fLockRefusal(shown, shown + " belongs to another user"));
    }
    const bool openToOthers = isOpenToOthers(descriptor);
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(descriptor);
      if (error != EWOULDBLOCK) return refuse(QE_LOCK::kUnavailable, std::strerror(error));
      // Who holds it decides, whatever the file's mode says (a file system without modes shows
      // every file open to all): another user's process is never taken for a second game of the
      // user's; the user's own, or one that cannot be told, is.
      const HOLDER holder = lockHolder(info);
      if (holder.who == QE_HOLDER::kAnotherUser) {
        const std::string process = "a process of another user (" + std::to_string(holder.pid) + ")";
        return refuse(QE_LOCK::kNotPrivate, fLockRefusal(shown, process + " holds " + shown));
      }
      return QE_LOCK::kHeldElsewhere;
    }
    // The lock counts only while the name still leads to the file locked: a game that replaced it
    // meanwhile holds the one in its place.
    if (!stillNamed(folder, file, link, info)) {
      ::close(descriptor);
      continue;
    }
    int held = descriptor;
    if (openToOthers) {
      held = replacedByPrivate(folder, file);
      ::close(descriptor);
      if (held < 0) return refuse(QE_LOCK::kNotPrivate, fLockRefusal(shown, "other users can open " + shown));
    }
    if (handle != nullptr) *handle = held;
    return QE_LOCK::kTaken;
  }
  return refuse(QE_LOCK::kUnavailable, "the file was replaced at every try");
}

void fReleaseFileLock(int handle) {
  if (handle >= 0) ::close(handle);
}

}  // namespace host_files
