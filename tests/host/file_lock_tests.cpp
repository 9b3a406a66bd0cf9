// The stand-in's advisory file lock: one holder at a time, released with its open.
#include "host/file_lock.h"
#include "tests/kit/other_user.h"
#include "tests/kit/named_pipe.h"
#include "tests/kit/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using host_files::QE_LOCK;

// Two opens of one file (a lock belongs to its open): the second is refused while the first holds
// it and takes it once the first is released; the lock is made rw------- whatever the umask, and
// one the user owns that others can open is replaced while its lock is held (an open of the old one
// holds nothing), or refused while another open holds it. Where no regular file can be opened
// there is no lock, the cause is given and nothing is made (a link another user planted in a
// shared folder never makes the file it points to); a lock or a link another user owns is refused
// with the command that mends it. (A killed holder: the start tests' second game.)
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
  for (const bool heldMeanwhile : {false, true}) {
    fs::remove(lock);
    ASSERT_EQ(host_files::fTakeFileLock(folder, "player.lock", &first), QE_LOCK::kTaken);
    host_files::fReleaseFileLock(first);
    fs::permissions(lock, own | fs::perms::group_read | fs::perms::others_read);
    const int theirs = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_TRUE(theirs >= 0 && (!heldMeanwhile || ::flock(theirs, LOCK_EX | LOCK_NB) == 0));
    std::string told;
    if (heldMeanwhile) {
      EXPECT_EQ(host_files::fTakeFileLock(folder, "player.lock", &first, &told), QE_LOCK::kNotPrivate);
      EXPECT_EQ(told, "other users can open player.lock; run rm 'player.lock' to mend it");
    } else {
      ASSERT_EQ(host_files::fTakeFileLock(folder, "player.lock", &first), QE_LOCK::kTaken);
      EXPECT_EQ(fs::status(lock).permissions(), own);
      EXPECT_EQ(::flock(theirs, LOCK_EX | LOCK_NB), 0) << "the old open still reaches the lock";
      EXPECT_EQ(host_files::fTakeFileLock(folder, "player.lock", &second), QE_LOCK::kHeldElsewhere);
      host_files::fReleaseFileLock(first);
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
