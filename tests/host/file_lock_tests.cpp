// The stand-in's advisory file lock: one holder at a time, released with its open.
#include "host/file_lock.h"
#include "host/process_table.h"
#include "host/test_doors.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/lock_table.h"
#include "tests/kit/lockless_mount.h"
#include "tests/kit/named_pipe.h"
#include "tests/kit/other_user.h"
#include "tests/kit/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using host_files::QE_LOCK;

// A process that holds the lock of path until it is killed, run as another user (nobody) when
// asked: its id once it holds it, or -1.
pid_t holdInChild(const fs::path& path, bool asAnotherUser) {
  int held[2] = {-1, -1};
  if (::pipe(held) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    if (asAnotherUser && (::setgid(qor_test::OtherUser::kNobody) != 0 || ::setuid(qor_test::OtherUser::kNobody) != 0)) {
      ::_exit(1);
    }
    const int lock = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const char step = 0;
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0 || ::write(held[1], &step, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  char step = 0;
  ::close(held[1]);
  const bool holds = child > 0 && ::read(held[0], &step, 1) == 1;
  ::close(held[0]);
  return holds ? child : -1;
}

// Two opens of one file (a lock belongs to its open): the second is refused while the first holds
// it and takes it once the first is released; the lock is made rw------- whatever the umask, and
// one the user owns that others can open is replaced while its lock is held (an open of the old one
// holds nothing). A lock held elsewhere is judged by the process that holds it, never by the file's
// mode: the user's own (another open here, another process, an older build's lock open to others,
// one on a file system without modes where every file shows rwxr-xr-x) is another game of the
// user's; another user's is refused with the command that mends it; one that cannot be told is
// judged by who can open the file (below). Where no file can be made there is no lock, the cause is
// given and nothing is made (a link another user planted in a shared folder never makes the file it
// points to); a lock or a link another user owns, and one that is no regular file (a folder, a pipe
// never opened, the user's link to a folder), is refused with the command that mends it. (A killed
// holder: the start tests' second game.)
TEST(FileLock, OneHolderAtATimeUntilItsOpenEnds) {
  qor_test::ScratchDir scratch;
  ASSERT_TRUE(scratch.fCreate("qor_file_lock_"));
  const fs::path shared = scratch.fPath() / "shared";
  fs::create_directory(shared);
  fs::permissions(scratch.fPath(), fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const int folder = ::open(shared.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  const mode_t umaskBefore = ::umask(022);
  int first = -1;
  int second = -1;
  ASSERT_EQ(host_files::fTakeFileLock(folder, "player.lock", &first), QE_LOCK::kTaken);
  EXPECT_EQ(host_files::fTakeFileLock(folder, "player.lock", &second), QE_LOCK::kHeldElsewhere);
  host_files::fReleaseFileLock(first);
  ASSERT_EQ(host_files::fTakeFileLock(folder, "player.lock", &second), QE_LOCK::kTaken);
  host_files::fReleaseFileLock(second);
  const fs::path lock = shared / "player.lock";
  const fs::perms own = fs::perms::owner_read | fs::perms::owner_write;
  EXPECT_EQ(fs::status(lock).permissions(), own) << "made under umask 022";

  // Who holds it (another user only when the tests run as root); in a table of the test's own, the
  // holder's owner by its status (its effective user counts), or, where the table shows no status,
  // a process that lives (hidden from the user: another user's) or is gone. One that cannot be told
  // (not named, pid 0 as from another container, gone) holding a file only the user can open is
  // another game of the user's; one others can open too is told as a holder that cannot be named.
  enum HOLDER { kNobody, kThisProcess, kOwnProcess, kAnotherUsersProcess };
  enum TABLE { kSystems, kNamesNone, kPidZero, kStatus, kOthersElsewhere, kHidden, kGone };
  const fs::perms openToAll = own | fs::perms::group_read | fs::perms::others_read;
  const fs::perms withoutModes = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec;
  const long self = static_cast<long>(::geteuid());
  const long stranger = self == qor_test::OtherUser::kNobody ? 1 : qor_test::OtherUser::kNobody;
  const struct ROW {
    const char* what;
    fs::perms mode;
    HOLDER holder;
    QE_LOCK result;
    TABLE table = kSystems;
    long real = 0;       // the table's holder's users (kStatus)
    long effective = 0;
  } holders[] = {
      {"open to others, held by no one", openToAll, kNobody, QE_LOCK::kTaken},
      {"open to others (an older build's), held by another open of this process", openToAll, kThisProcess,
       QE_LOCK::kHeldElsewhere},
      {"open to others, held by another process of the user's", openToAll, kOwnProcess, QE_LOCK::kHeldElsewhere},
      {"on a file system without modes, held by another process of the user's", withoutModes, kOwnProcess,
       QE_LOCK::kHeldElsewhere},
      {"open to others, held by another user's process", openToAll, kAnotherUsersProcess, QE_LOCK::kNotPrivate},
      {"open to others, held by a process the lock table does not name", openToAll, kThisProcess,
       QE_LOCK::kHeldUnnamed, kNamesNone},
      {"open to others, held by a process of another container (pid 0)", openToAll, kThisProcess,
       QE_LOCK::kHeldUnnamed, kPidZero},
      {"the user's alone, held by a process of another container (pid 0)", own, kThisProcess,
       QE_LOCK::kHeldElsewhere, kPidZero},
      {"held by another user's process, by its status", own, kThisProcess, QE_LOCK::kNotPrivate, kStatus, stranger,
       stranger},
      {"held by a process of the user's acting as another user", own, kThisProcess, QE_LOCK::kNotPrivate, kStatus,
       self, stranger},
      {"held by another user's process acting as the user", own, kThisProcess, QE_LOCK::kHeldElsewhere, kStatus,
       stranger, self},
      {"held by the user's process, another user's holding another file", own, kThisProcess,
       QE_LOCK::kHeldElsewhere, kOthersElsewhere},
      {"held by a process that lives but is hidden (hidepid)", own, kThisProcess, QE_LOCK::kNotPrivate, kHidden},
      {"the user's alone, held by a process that is gone (a child keeps it)", own, kThisProcess,
       QE_LOCK::kHeldElsewhere, kGone},
      {"open to others, held by a process that is gone (a child keeps it)", openToAll, kThisProcess,
       QE_LOCK::kHeldUnnamed, kGone},
  };
  // A pid no process has any more.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const fs::path table = scratch.fPath() / "proc";
  for (const ROW& row : holders) {
    if (row.holder == kAnotherUsersProcess && !qor_test::OtherUser::isReal()) continue;
    SCOPED_TRACE(row.what);
    fs::remove(lock);
    ASSERT_EQ(host_files::fTakeFileLock(folder, "player.lock", &first), QE_LOCK::kTaken);
    host_files::fReleaseFileLock(first);
    fs::permissions(lock, row.mode);
    const int theirs = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(theirs, 0);
    pid_t holder = -1;
    if (row.holder == kOwnProcess || row.holder == kAnotherUsersProcess) {
      holder = holdInChild(lock, row.holder == kAnotherUsersProcess);
      ASSERT_GT(holder, 0);
    } else if (row.holder != kNobody) {
      ASSERT_EQ(::flock(theirs, LOCK_EX | LOCK_NB), 0);
    }
    if (row.table != kSystems) {
      // The holder the table names: 4242 with a status, this process unseen, a pid gone, or pid 0.
      holder = row.table == kHidden ? ::getpid() : row.table == kGone ? gone : row.table == kPidZero ? 0 : 4242;
      fs::remove_all(table);
      fs::create_directories(table / "4242");
      fs::create_directories(table / "4343");
      const std::string file = qor_test::fLockTableId(lock.string());
      const std::string line = "1: FLOCK  ADVISORY  WRITE " + std::to_string(holder) + " " + file + " 0 EOF\n";
      std::ofstream(table / "locks") << (row.table == kNamesNone ? "1: POSIX  ADVISORY  WRITE 1 00:00:1 0 EOF\n"
                                         : row.table == kOthersElsewhere
                                             ? "1: FLOCK  ADVISORY  WRITE 4343 00:00:1 0 EOF\n" + line
                                             : line);
      const auto status = [&table](const char* pid, long real, long effective) {
        std::ofstream(table / pid / "status") << "Name:\tgame\nUid:\t" << real << "\t" << effective << "\t"
                                              << effective << "\t" << effective << "\n";
      };
      status("4242", row.table == kStatus ? row.real : self, row.table == kStatus ? row.effective : self);
      status("4343", stranger, stranger);
      host_test::fSetProcessTable(table.c_str());
    }
    std::string told;
    EXPECT_EQ(host_files::fTakeFileLock(folder, "player.lock", &first, &told), row.result);
    host_test::fSetProcessTable(nullptr);
    if (row.result == QE_LOCK::kNotPrivate) {
      EXPECT_EQ(told, "a process of another user (" + std::to_string(holder) +
                          ") holds player.lock; run rm 'player.lock' to mend it");
    }
    if (row.result == QE_LOCK::kHeldUnnamed) {
      EXPECT_EQ(told, "player.lock is held by a process that cannot be named; run fuser -v 'player.lock' to find it");
    }
    if (row.result == QE_LOCK::kTaken) {
      EXPECT_EQ(fs::status(lock).permissions(), own);
      EXPECT_EQ(::flock(theirs, LOCK_EX | LOCK_NB), 0) << "the old open still reaches the lock";
      EXPECT_EQ(host_files::fTakeFileLock(folder, "player.lock", &second), QE_LOCK::kHeldElsewhere);
      host_files::fReleaseFileLock(first);
    } else {
      EXPECT_EQ(fs::status(lock).permissions(), row.mode) << "a held lock is left as it is";
    }
    if (row.table == kSystems && holder > 0) {
      ::kill(holder, SIGKILL);
      ::waitpid(holder, nullptr, 0);
    }
    ::close(theirs);
  }

  std::ofstream(shared / "plain") << "a file";
  fs::create_directory(shared / "folder");
  qor_test::NamedPipe pipe((shared / "pipe").string());
  ASSERT_TRUE(pipe.made);
  const fs::path target = scratch.fPath() / "made_through_the_link";
  qor_test::OtherUser other;
  ASSERT_EQ(other.fRun([&] {
              const int made = ::open((shared / "theirs").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
              return ::symlink(target.c_str(), (shared / "link").c_str()) + (made >= 0 ? ::close(made) : 1);
            }),
            0);
  ASSERT_EQ(::symlink((shared / "folder").c_str(), (shared / "own_link").c_str()), 0);
  const struct { const char* name; QE_LOCK result; std::string cause; } rows[] = {
      {"plain/player.lock", QE_LOCK::kUnavailable, "Not a directory"},
      {"folder", QE_LOCK::kNotPrivate, "folder is a folder; run rm -r 'folder' to mend it"},
      {"pipe", QE_LOCK::kNotPrivate, "pipe is a named pipe; run rm 'pipe' to mend it"},
      {"own_link", QE_LOCK::kNotPrivate, "own_link is a link to a folder; run rm 'own_link' to mend it"},
      {"link", QE_LOCK::kNotPrivate, "link is a link another user owns; run rm 'link' to mend it"},
      {"theirs", QE_LOCK::kNotPrivate, "theirs belongs to another user; run rm 'theirs' to mend it"}};
  for (const auto& [name, result, cause] : rows) {
    std::string told;
    EXPECT_EQ(host_files::fTakeFileLock(folder, name, &second, &told), result) << name;
    EXPECT_EQ(told, cause) << name;
  }
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(pipe.fOpens(), 0);
  ::umask(umaskBefore);
  ::close(folder);
}

// Where flock is refused for the file system (a test double, and a real FUSE file system whose
// flock fails with ENOLCK, as NFS without its lock daemon), a record beside the lock file, made only
// when absent, keeps a second holder out until the first releases it; a record whose process is
// gone, or whose pid another process took since (its start differs), is stale and taken over, while
// one of another host cannot be judged and is told with the command that removes it. Where no
// record can be made either, there is no lock (kUnavailable where the folder takes no new file, as
// nothing can be saved there either).
TEST(FileLock, WhereFlockFailsALockRecordBesideItHolds) {
  constexpr long kFuseMagic = 0x65735546;
  qor_test::ScratchDir scratch;
  ASSERT_TRUE(scratch.fCreate("qor_lock_record_"));
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  char name[256] = {};
  ASSERT_EQ(::gethostname(name, sizeof(name) - 1), 0);
  const std::string host = name;
  const std::string self = std::to_string(::getpid());
  const std::string start = std::to_string(host_files::fProcessStart(::getpid()));
  const std::string later = std::to_string(host_files::fProcessStart(::getpid()) + 1);
  std::unique_ptr<qor_test::LocklessMount> mount;
  for (const bool door : {true, false}) {
    SCOPED_TRACE(door ? "flock refused (test double)" : "a FUSE file system whose flock fails");
    fs::path place = scratch.fPath() / "local";
    fs::create_directories(place);
    if (!door) {
      place = scratch.fPath() / "mount";
      mount = std::make_unique<qor_test::LocklessMount>((scratch.fPath() / "backing").string(), place.string());
      if (!mount->fWhyNot().empty()) GTEST_SKIP() << "no FUSE file system to try: " << mount->fWhyNot();
      struct statfs system {};
      ASSERT_EQ(::statfs(place.c_str(), &system), 0);
      ASSERT_EQ(system.f_type, kFuseMagic) << "not the FUSE file system";
    }
    host_test::fSetLockFailures(door ? ENOLCK : 0, 0);
    const int folder = ::open(place.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const fs::path record = place / "player.lock.pid";
    int first = -1;
    int second = -1;
    std::string told;
    ASSERT_EQ(host_files::fTakeFileLock(folder, "player.lock", &first, &told), QE_LOCK::kTaken);
    EXPECT_EQ(told, "flock: No locks available; held by player.lock.pid");
    EXPECT_EQ(qor_test::fReadBytes(record.string()), self + " " + start + " " + host + "\n");
    EXPECT_EQ(host_files::fTakeFileLock(folder, "player.lock", &second), QE_LOCK::kHeldElsewhere);
    host_files::fReleaseFileLock(first);
    EXPECT_FALSE(fs::exists(record));

    const struct { const char* what; std::string text; QE_LOCK result; std::string cause; } records[] = {
        {"its process gone", std::to_string(gone) + " " + start + " " + host, QE_LOCK::kTaken, ""},
        {"its pid taken by a later process", self + " " + later + " " + host, QE_LOCK::kTaken, ""},
        {"another host's", self + " " + start + " elsewhere.example", QE_LOCK::kHeldUnnamed,
         "player.lock.pid names process " + self +
             " on elsewhere.example; if no game runs there, run rm 'player.lock.pid' to mend it"},
    };
    for (const auto& row : records) {
      SCOPED_TRACE(row.what);
      qor_test::fWriteBytes(record.string(), row.text + "\n");
      told.clear();
      EXPECT_EQ(host_files::fTakeFileLock(folder, "player.lock", &first, &told), row.result);
      if (row.result == QE_LOCK::kTaken) {
        EXPECT_EQ(qor_test::fReadBytes(record.string()), self + " " + start + " " + host + "\n");
        host_files::fReleaseFileLock(first);
      } else {
        EXPECT_EQ(told, row.cause);
      }
      fs::remove(record);
    }
    if (door) {
      host_test::fSetLockFailures(ENOLCK, EINVAL);
      EXPECT_EQ(host_files::fTakeFileLock(folder, "player.lock", &first, &told), QE_LOCK::kNoLock);
      EXPECT_EQ(told, "flock: No locks available; player.lock.pid: Invalid argument");
      host_test::fSetLockFailures(ENOLCK, EROFS);
      EXPECT_EQ(host_files::fTakeFileLock(folder, "player.lock", &first, &told), QE_LOCK::kUnavailable);
      host_test::fSetLockFailures(0, 0);
    }
    ::close(folder);
  }
}

}  // namespace
