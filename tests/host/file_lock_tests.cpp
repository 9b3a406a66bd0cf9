// The stand-in's advisory file lock: one holder at a time, released with its open.
#include "host/file_lock.h"
#include "host/test_doors.h"
#include "tests/kit/other_user.h"
#include "tests/kit/named_pipe.h"
#include "tests/kit/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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
// one on a file system without modes where every file shows rwxr-xr-x) or one the lock table does
// not name is another game of the user's; another user's is refused with the command that mends
// it. Where no regular file can be opened there is no lock, the cause is given and nothing is made
// (a link another user planted in a shared folder never makes the file it points to); a lock or a
// link another user owns is refused with the command that mends it. (A killed holder: the start
// tests' second game.)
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

  // Who holds it (another user only when the tests run as root); in a table of the test's own, a
  // holder the lock table does not name, and one it names by a process whose owner cannot be read
  // (pid 0: a process of another container).
  enum HOLDER { kNobody, kThisProcess, kOwnProcess, kAnotherUsersProcess, kUntold, kOwnerUntold };
  const fs::perms openToAll = own | fs::perms::group_read | fs::perms::others_read;
  const fs::perms withoutModes = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec;
  const struct { const char* what; fs::perms mode; HOLDER holder; QE_LOCK result; } holders[] = {
      {"open to others, held by no one", openToAll, kNobody, QE_LOCK::kTaken},
      {"open to others (an older build's), held by another open of this process", openToAll, kThisProcess,
       QE_LOCK::kHeldElsewhere},
      {"open to others, held by another process of the user's", openToAll, kOwnProcess, QE_LOCK::kHeldElsewhere},
      {"on a file system without modes, held by another process of the user's", withoutModes, kOwnProcess,
       QE_LOCK::kHeldElsewhere},
      {"open to others, held by another user's process", openToAll, kAnotherUsersProcess, QE_LOCK::kNotPrivate},
      {"open to others, held by a process the lock table does not name", openToAll, kUntold, QE_LOCK::kHeldElsewhere},
      {"open to others, held by a process whose owner cannot be told", openToAll, kOwnerUntold,
       QE_LOCK::kHeldElsewhere},
  };
  const fs::path table = scratch.fPath() / "proc";
  for (const auto& row : holders) {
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
    if (row.holder == kUntold || row.holder == kOwnerUntold) {
      fs::create_directories(table);
      struct stat info {};
      ASSERT_EQ(::stat(lock.c_str(), &info), 0);
      char file[64];
      std::snprintf(file, sizeof(file), "%02x:%02x:%llu", ::major(info.st_dev), ::minor(info.st_dev),
                    static_cast<unsigned long long>(info.st_ino));
      std::ofstream(table / "locks") << (row.holder == kUntold ? "1: POSIX  ADVISORY  WRITE 1 00:00:1 0 EOF\n"
                                                               : "1: FLOCK  ADVISORY  WRITE 0 " + std::string(file) +
                                                                     " 0 EOF\n");
      host_test::fSetProcessTable(table.c_str());
    }
    std::string told;
    EXPECT_EQ(host_files::fTakeFileLock(folder, "player.lock", &first, &told), row.result);
    host_test::fSetProcessTable(nullptr);
    if (row.result == QE_LOCK::kNotPrivate) {
      EXPECT_EQ(told, "a process of another user (" + std::to_string(holder) +
                          ") holds player.lock; run rm 'player.lock' to mend it");
    }
    if (row.result == QE_LOCK::kTaken) {
      EXPECT_EQ(fs::status(lock).permissions(), own);
      EXPECT_EQ(::flock(theirs, LOCK_EX | LOCK_NB), 0) << "the old open still reaches the lock";
      EXPECT_EQ(host_files::fTakeFileLock(folder, "player.lock", &second), QE_LOCK::kHeldElsewhere);
      host_files::fReleaseFileLock(first);
    } else {
      EXPECT_EQ(fs::status(lock).permissions(), row.mode) << "a held lock is left as it is";
    }
    if (holder > 0) {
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
  const struct { const char* name; QE_LOCK result; std::string cause; } rows[] = {
      {"plain/player.lock", QE_LOCK::kUnavailable, "Not a directory"},
      {"folder", QE_LOCK::kUnavailable, "Is a directory"},
      {"pipe", QE_LOCK::kUnavailable, "not a regular file"},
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

}  // namespace
