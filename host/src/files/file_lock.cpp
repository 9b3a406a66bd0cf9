// Advisory file locks: flock on a descriptor of the stand-in's own, so the lock goes with the open
// file and the system releases it when the process ends; where the file system has no flock, a
// lock record made only when absent.
#include "host/file_lock.h"

#include "host/private_files.h"
#include "host/process_table.h"
#include "host/regular_files.h"
#include "host/test_doors.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace {
std::atomic<int> g_flockError{0};
std::atomic<int> g_recordError{0};
}  // namespace

namespace host_test {
void fSetLockFailures(int flockError, int recordError) {
  g_flockError.store(flockError);
  g_recordError.store(recordError);
}
}  // namespace host_test

namespace host_files {

namespace {

enum class QE_HOLDER { kUnknown, kOwnUser, kAnotherUser };

// Whose process pid is. The user's own processes are always in the user's view of the process
// table, so one that lives unseen (a /proc mounted with hidepid) is another user's; one that is gone
// (it ended while a child keeps its open) or lies outside this system's view (pid 0) is unknown.
QE_HOLDER ownerOf(long pid) {
  const long user = fProcessUser(pid);
  if (user >= 0) return isOwnUser(static_cast<unsigned>(user)) ? QE_HOLDER::kOwnUser : QE_HOLDER::kAnotherUser;
  return isProcessAlive(pid) ? QE_HOLDER::kAnotherUser : QE_HOLDER::kUnknown;
}

struct HOLDER {
  QE_HOLDER who = QE_HOLDER::kUnknown;
  long pid = 0;
};

// Who holds the flock on the file info describes, by the lock table: another user's when any
// holder is, the user's own when every one found is (root's counts, as isOwnUser says), unknown
// when none is found or one cannot be told.
HOLDER lockHolder(const struct stat& info) {
  HOLDER holder;
  bool unknown = false;
  for (const long pid : fFlockHolders(info.st_dev, info.st_ino)) {
    const QE_HOLDER who = ownerOf(pid);
    if (who == QE_HOLDER::kAnotherUser) return {who, pid};
    if (who == QE_HOLDER::kUnknown) unknown = true;
    if (who == QE_HOLDER::kOwnUser) holder = {who, pid};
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

int takeFlock(int descriptor) {
  if (const int error = g_flockError.load(); error != 0) {
    errno = error;
    return -1;
  }
  return ::flock(descriptor, LOCK_EX | LOCK_NB);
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
  if (takeFlock(descriptor) == 0 && ::renameat(folder, next.c_str(), folder, name.c_str()) == 0) {
    return descriptor;
  }
  ::unlinkat(folder, next.c_str(), 0);
  ::close(descriptor);
  return -1;
}

// The refusal of a lock file that is no regular file (the kind its mode gives), or the user's own
// link to one, with the command that removes it: no lock could be held there, and the next start
// makes one.
std::string notRegularRefusal(const std::string& shown, mode_t mode, bool link) {
  const char* kind = S_ISDIR(mode)    ? "a folder"
                     : S_ISFIFO(mode) ? "a named pipe"
                     : S_ISSOCK(mode) ? "a socket"
                                      : "a device";
  if (link) return fLockRefusal(shown, shown + " is a link to " + kind);
  if (!S_ISDIR(mode)) return fLockRefusal(shown, shown + " is " + kind);
  return shown + " is a folder; run rm -r " + fShellQuoted(shown) + " to mend it";
}

// Lock records, for a file system that refuses flock (NFS without its lock daemon, some FUSE
// file systems): a file beside the lock file, made only when absent, naming the process that
// holds it, when it started and on which host. It is judged stale only when that process is gone
// from this host (a crash never blocks the next start), and removed when its holder releases it
// or ends.
constexpr char kRecordSuffix[] = ".pid";
// A record is a line; one being written is whole at once.
constexpr std::uint64_t kLargestRecord = 512;
constexpr int kRecordReads = 50;
constexpr std::chrono::milliseconds kRecordWrite{10};

std::string hostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof(name) - 1) != 0 || name[0] == '\0') return "localhost";
  return name;
}

struct RECORD {
  int folder = -1;
  std::string name;
  dev_t device = 0;
  ino_t inode = 0;
  pid_t maker = 0;
};

// The records this process holds, by handle (a descriptor of the record's folder).
struct RECORDS {
  std::mutex guard;
  std::map<int, RECORD> held;
};

RECORDS& records() {
  static RECORDS all;
  return all;
}

// Removes the record when it is still the one made (not by a child that inherited the list).
void removeRecord(const RECORD& record) {
  struct stat info {};
  info.st_dev = record.device;
  info.st_ino = record.inode;
  if (::getpid() == record.maker && stillNamed(record.folder, record.name, false, info)) {
    ::unlinkat(record.folder, record.name.c_str(), 0);
  }
  ::close(record.folder);
}

void removeRecordsAtExit() {
  RECORDS& all = records();
  const std::lock_guard<std::mutex> lock(all.guard);
  for (const auto& [handle, record] : all.held) removeRecord(record);
  all.held.clear();
}

// Keeps the record made as name in folder until its release or the process's end: its handle.
int keepRecord(int folder, const std::string& name, const struct stat& info) {
  RECORDS& all = records();
  const std::lock_guard<std::mutex> lock(all.guard);
  static const bool removedAtExit = std::atexit(&removeRecordsAtExit) == 0;
  static_cast<void>(removedAtExit);
  const int handle = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (handle >= 0) all.held[handle] = {handle, name, info.st_dev, info.st_ino, ::getpid()};
  return handle;
}

// What a record there says of its holder.
enum class QE_RECORD { kNone, kStale, kLive, kOtherHost, kRefused };

// Judges the record name in folder (shown as shown): kRefused when it is not a regular file of the
// user's (cause gives the command that removes it); kOtherHost when it names another host's
// process (cause says which, and the command that removes it if none runs there).
QE_RECORD judgeRecord(int folder, const std::string& name, const std::string& shown, struct stat& info,
                      std::string& cause) {
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return QE_RECORD::kNone;
  if (!S_ISREG(info.st_mode)) {
    cause = S_ISLNK(info.st_mode) ? fLockRefusal(shown, shown + " is a link")
                                  : notRegularRefusal(shown, info.st_mode, false);
    return QE_RECORD::kRefused;
  }
  if (!isOwnUser(info.st_uid)) {
    cause = fLockRefusal(shown, shown + " belongs to another user");
    return QE_RECORD::kRefused;
  }
  // Made and written in one go: a record read empty is being written, or its maker died between
  // the two, which only time tells.
  long pid = 0;
  long long start = -1;
  std::string host;
  for (int read = 0; read < kRecordReads; ++read) {
    std::string text;
    if (fReadRegularFileIn(folder, name.c_str(), text, kLargestRecord) != QE_FOUND::kFile) return QE_RECORD::kNone;
    std::istringstream fields(text);
    if (fields >> pid >> start >> host && pid > 0) break;
    pid = 0;
    std::this_thread::sleep_for(kRecordWrite);
  }
  if (pid <= 0) return QE_RECORD::kStale;
  if (host != hostName()) {
    cause = shown + " names process " + std::to_string(pid) + " on " + host + "; if no game runs there, run rm " +
            fShellQuoted(shown) + " to mend it";
    return QE_RECORD::kOtherHost;
  }
  // A pid used again by a later process is not the holder: its start differs.
  return isProcessAlive(pid) && fProcessStart(pid) == start ? QE_RECORD::kLive : QE_RECORD::kStale;
}

// True when a record's making failed because the folder takes no new file: nothing can be saved
// there either, so there is nothing for a lock to guard.
bool takesNoFile(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ENOTDIR || error == ENOENT;
}

int createRecord(int folder, const std::string& name) {
  if (const int error = g_recordError.load(); error != 0) {
    errno = error;
    return -1;
  }
  return ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
}

// Takes the lock of the lock file name (shown as shown) by its record, flock being refused with
// refusal (the error's text).
QE_LOCK takeRecord(int folder, const std::string& name, const std::string& shown, const std::string& refusal,
                   int* handle, std::string& cause) {
  const std::string record = name + kRecordSuffix;
  const std::string shownRecord = shown + kRecordSuffix;
  const std::string text =
      std::to_string(::getpid()) + " " + std::to_string(fProcessStart(::getpid())) + " " + hostName() + "\n";
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int made = createRecord(folder, record);
    if (made >= 0) {
      struct stat info {};
      const bool written = ::write(made, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                           ::fstat(made, &info) == 0;
      const int error = errno;
      ::close(made);
      if (!written) {
        ::unlinkat(folder, record.c_str(), 0);
        cause = "flock: " + refusal + "; " + shownRecord + ": " + std::strerror(error);
        return QE_LOCK::kNoLock;
      }
      const int kept = keepRecord(folder, record, info);
      if (handle != nullptr) *handle = kept;
      cause = "flock: " + refusal + "; held by " + shownRecord;
      return QE_LOCK::kTaken;
    }
    const int error = errno;
    if (error != EEXIST) {
      cause = "flock: " + refusal + "; " + shownRecord + ": " + std::strerror(error);
      return takesNoFile(error) ? QE_LOCK::kUnavailable : QE_LOCK::kNoLock;
    }
    struct stat info {};
    switch (judgeRecord(folder, record, shownRecord, info, cause)) {
      case QE_RECORD::kLive:
        return QE_LOCK::kHeldElsewhere;
      case QE_RECORD::kOtherHost:
        return QE_LOCK::kHeldUnnamed;
      case QE_RECORD::kRefused:
        return QE_LOCK::kNotPrivate;
      case QE_RECORD::kStale:
        if (stillNamed(folder, record, false, info)) ::unlinkat(folder, record.c_str(), 0);
        break;
      case QE_RECORD::kNone:
        break;
    }
  }
  cause = shownRecord + " was replaced at every try";
  return QE_LOCK::kUnavailable;
}

}  // namespace

QE_LOCK fTakeFileLock(int folder, const char* name, int* handle, std::string* cause, const char* path) {
  const std::string file = name != nullptr ? name : "";
  const std::string shown = path != nullptr ? path : file;
  std::string why;
  const auto answer = [cause, &why](QE_LOCK result) {
    if (cause != nullptr) *cause = why;
    return result;
  };
  const auto refuse = [&answer, &why](QE_LOCK result, const std::string& text) {
    why = text;
    return answer(result);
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
    // Anything but a regular file holds no lock: a pipe or a device is never opened, not even for
    // an instant without waiting.
    struct stat target {};
    if (::fstatat(folder, file.c_str(), &target, 0) == 0 && !S_ISREG(target.st_mode)) {
      return refuse(QE_LOCK::kNotPrivate, notRegularRefusal(shown, target.st_mode, link));
    }
    const int descriptor = ::openat(folder, file.c_str(),
                                    O_RDONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (link ? 0 : O_NOFOLLOW),
                                    0600);
    if (descriptor < 0) return refuse(QE_LOCK::kUnavailable, std::strerror(errno));
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
      const int error = errno;
      ::close(descriptor);
      return refuse(QE_LOCK::kUnavailable, std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
      ::close(descriptor);
      return refuse(QE_LOCK::kNotPrivate, notRegularRefusal(shown, info.st_mode, link));
    }
    if (!isOwnUser(info.st_uid)) {
      ::close(descriptor);
      return refuse(QE_LOCK::kNotPrivate, fLockRefusal(shown, shown + " belongs to another user"));
    }
    const bool openToOthers = isOpenToOthers(descriptor);
    if (takeFlock(descriptor) != 0) {
      const int error = errno;
      ::close(descriptor);
      if (error != EWOULDBLOCK) return answer(takeRecord(folder, file, shown, std::strerror(error), handle, why));
      // Who holds it decides, whatever the file's mode says (a file system without modes shows
      // every file open to all): another user's process is never taken for a second game of the
      // user's; the user's own is. One that cannot be told is judged by who can open the file:
      // only the user's processes can hold one of the user's alone.
      const HOLDER holder = lockHolder(info);
      if (holder.who == QE_HOLDER::kAnotherUser) {
        const std::string process = "a process of another user (" + std::to_string(holder.pid) + ")";
        return refuse(QE_LOCK::kNotPrivate, fLockRefusal(shown, process + " holds " + shown));
      }
      if (holder.who == QE_HOLDER::kUnknown && openToOthers) {
        return refuse(QE_LOCK::kHeldUnnamed, shown + " is held by a process that cannot be named; run fuser -v " +
                                                 fShellQuoted(shown) + " to find it");
      }
      return answer(QE_LOCK::kHeldElsewhere);
    }
    // The lock counts only while the name still leads to the file locked: a game that replaced it
    // meanwhile holds the one in its place.
    if (!stillNamed(folder, file, link, info)) {
      ::close(descriptor);
      continue;
    }
    // A game on a file system whose flock came back (a lock daemon restarted) may hold its record.
    struct stat recordInfo {};
    const QE_RECORD record = judgeRecord(folder, file + kRecordSuffix, shown + kRecordSuffix, recordInfo, why);
    if (record == QE_RECORD::kLive || record == QE_RECORD::kOtherHost) {
      ::close(descriptor);
      return answer(record == QE_RECORD::kLive ? QE_LOCK::kHeldElsewhere : QE_LOCK::kHeldUnnamed);
    }
    int held = descriptor;
    if (openToOthers) {
      held = replacedByPrivate(folder, file);
      ::close(descriptor);
      if (held < 0) return refuse(QE_LOCK::kNotPrivate, fLockRefusal(shown, "other users can open " + shown));
    }
    if (handle != nullptr) *handle = held;
    return refuse(QE_LOCK::kTaken, std::string());
  }
  return refuse(QE_LOCK::kUnavailable, "the file was replaced at every try");
}

void fReleaseFileLock(int handle) {
  if (handle < 0) return;
  RECORDS& all = records();
  const std::lock_guard<std::mutex> lock(all.guard);
  const auto found = all.held.find(handle);
  if (found == all.held.end()) {
    ::close(handle);
    return;
  }
  removeRecord(found->second);
  all.held.erase(found);
}

}  // namespace host_files
