// Advisory file locks: flock on a descriptor of the stand-in's own, so the lock goes with the open
// file and the system releases it when the process ends.
#include "host/file_lock.h"

#include "host/private_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host_files {

namespace {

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
      // Whoever holds a lock others can open may be another user: never taken for a second game.
      if (openToOthers) return refuse(QE_LOCK::kNotPrivate, fLockRefusal(shown, "other users can open " + shown));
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
