/*
 * A pass-through FUSE file system over a backing folder, on which every flock fails with ENOLCK.
 * LocklessMount forks a child that serves it, and waits on a pipe for one byte saying whether the
 * mount took. If there is no mount, _whyNot holds the reason, which the tests turn into a skip.
 * The destructor kills and reaps the server, then detaches the mount point. Built without
 * QOR_TEST_FUSE, the class only reports that libfuse3 is missing.
 */
#include "tests/kit/lockless_mount.h"

#include <filesystem>
#include <system_error>

#ifdef QOR_TEST_FUSE

// Must be defined before fuse.h, which reads it to choose the API whose callback signatures are
// used below.
#define FUSE_USE_VERSION 35
#include <fuse.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The backing path of a path in the mount ("/..." from its root).
std::string backed(const char* path) {
  // private_data is the server's normalized root with no trailing slash, so root "/t/backing" and
  // path "/player.lock" give "/t/backing/player.lock".
  return *static_cast<const std::string*>(fuse_get_context()->private_data) + path;
}

// FUSE callbacks report failure as a negative errno, not libc's -1.
int result(int value) { return value < 0 ? -errno : value; }

fuse_operations passThroughWithoutFlock() {
  fuse_operations ops{};
  // The pointer init returns becomes the private_data that backed() reads in every later callback.
  ops.init = [](fuse_conn_info* connection, fuse_config* config) -> void* {
    // flock goes to this file system (which refuses it), not to the kernel's local locks.
    if ((connection->capable & FUSE_CAP_FLOCK_LOCKS) != 0) connection->want |= FUSE_CAP_FLOCK_LOCKS;
    // No caches: the test changes the backing folder too, and inode numbers are the backing ones.
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->use_ino = 1;
    config->hard_remove = 1;
    return fuse_get_context()->private_data;
  };
  // This stands in for NFS without its lock daemon, so the lock code has to fall back to its
  // record file.
  ops.flock = [](const char*, fuse_file_info*, int) { return -ENOLCK; };
  // With an open file, this stats its backing descriptor; otherwise lstat is used, so a link shows
  // as a link and is not followed.
  ops.getattr = [](const char* path, struct stat* info, fuse_file_info* file) {
    return result(file != nullptr ? ::fstat(static_cast<int>(file->fh), info) : ::lstat(backed(path).c_str(), info));
  };
  ops.mkdir = [](const char* path, mode_t mode) { return result(::mkdir(backed(path).c_str(), mode)); };
  ops.unlink = [](const char* path) { return result(::unlink(backed(path).c_str())); };
  ops.rmdir = [](const char* path) { return result(::rmdir(backed(path).c_str())); };
  // Rename flags are refused rather than ignored, so a no-replace or exchange rename never
  // silently overwrites.
  ops.rename = [](const char* from, const char* to, unsigned int flags) {
    return flags != 0 ? -EINVAL : result(::rename(backed(from).c_str(), backed(to).c_str()));
  };
  ops.link = [](const char* from, const char* to) { return result(::link(backed(from).c_str(), backed(to).c_str())); };
  ops.chmod = [](const char* path, mode_t mode, fuse_file_info* file) {
    return result(file != nullptr ? ::fchmod(static_cast<int>(file->fh), mode) : ::chmod(backed(path).c_str(), mode));
  };
  ops.truncate = [](const char* path, off_t size, fuse_file_info* file) {
    return result(file != nullptr ? ::ftruncate(static_cast<int>(file->fh), size)
                                  : ::truncate(backed(path).c_str(), size));
  };
  ops.open = [](const char* path, fuse_file_info* file) {
    // The backing descriptor is kept in fh for read, write, fsync and chmod, and closed in
    // release.
    const int descriptor = ::open(backed(path).c_str(), file->flags | O_CLOEXEC);
    if (descriptor < 0) return -errno;
    file->fh = static_cast<uint64_t>(descriptor);
    return 0;
  };
  ops.create = [](const char* path, mode_t mode, fuse_file_info* file) {
    const int descriptor = ::open(backed(path).c_str(), file->flags | O_CREAT | O_CLOEXEC, mode);
    if (descriptor < 0) return -errno;
    file->fh = static_cast<uint64_t>(descriptor);
    return 0;
  };
  // pread and pwrite take the offset from each request, so no file position is shared between
  // requests.
  ops.read = [](const char*, char* buffer, size_t size, off_t offset, fuse_file_info* file) -> int {
    const ssize_t done = ::pread(static_cast<int>(file->fh), buffer, size, offset);
    return done < 0 ? -errno : static_cast<int>(done);
  };
  ops.write = [](const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* file) -> int {
    const ssize_t done = ::pwrite(static_cast<int>(file->fh), buffer, size, offset);
    return done < 0 ? -errno : static_cast<int>(done);
  };
  ops.release = [](const char*, fuse_file_info* file) { return result(::close(static_cast<int>(file->fh))); };
  ops.fsync = [](const char*, int, fuse_file_info* file) { return result(::fsync(static_cast<int>(file->fh))); };
  ops.fsyncdir = [](const char*, int, fuse_file_info*) { return 0; };
  // Only the inode and type come from each entry, with offset 0, so the whole listing goes in one
  // call; a nonzero fill means the buffer is full.
  ops.readdir = [](const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags) {
    DIR* folder = ::opendir(backed(path).c_str());
    if (folder == nullptr) return -errno;
    while (const dirent* entry = ::readdir(folder)) {
      struct stat info {};
      info.st_ino = entry->d_ino;
      info.st_mode = static_cast<mode_t>(DTTOIF(entry->d_type));
      if (fill(buffer, entry->d_name, &info, 0, static_cast<fuse_fill_dir_flags>(0)) != 0) break;
    }
    ::closedir(folder);
    return 0;
  };
  return ops;
}

}  // namespace

namespace qor_test {

// server stays -1 unless the fork succeeded; the destructor checks it.
struct LocklessMount::SERVER {
  std::string mountPoint;
  pid_t server = -1;
};

LocklessMount::LocklessMount(const std::string& backing, const std::string& mountPoint)
    : _server(std::make_unique<SERVER>()) {
  std::error_code error;
  std::filesystem::create_directories(backing, error);
  std::filesystem::create_directories(mountPoint, error);
  _server->mountPoint = mountPoint;
  if (::access("/dev/fuse", R_OK | W_OK) != 0) {
    _whyNot = "/dev/fuse cannot be opened";
    return;
  }
  // A process of its own serves the file system: its end (however the test ends) closes the
  // connection, so nothing waits on it for good.
  int mounted[2] = {-1, -1};
  // If the child exits without writing, the read below gets end of file instead of blocking.
  if (::pipe2(mounted, O_CLOEXEC) != 0) {
    _whyNot = "no pipe to the server";
    return;
  }
  const pid_t server = ::fork();
  if (server == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::string root = std::filesystem::absolute(backing).lexically_normal().string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    char name[] = "qor_lockless";
    char option[] = "-o";
    // default_permissions has the kernel check file modes itself.
    char options[] = "default_permissions,fsname=qor_lockless";
    char* arguments[] = {name, option, options, nullptr};
    fuse_args args = FUSE_ARGS_INIT(3, arguments);
    const fuse_operations ops = passThroughWithoutFlock();
    fuse* system = fuse_new(&args, &ops, sizeof(ops), &root);
    // ready is 1 only when both fuse_new and fuse_mount succeed.
    const char ready = system != nullptr && fuse_mount(system, mountPoint.c_str()) == 0 ? 1 : 0;
    if (::write(mounted[1], &ready, 1) != 1 || ready == 0) ::_exit(1);
    ::close(mounted[1]);
    ::_exit(fuse_loop(system) == 0 ? 0 : 1);
  }
  ::close(mounted[1]);
  char ready = 0;
  // A zero-byte read (the child exited) or a ready of 0 both count as not served.
  const bool served = server > 0 && ::read(mounted[0], &ready, 1) == 1 && ready == 1;
  ::close(mounted[0]);
  // The pid is kept even when the mount failed, so the destructor still reaps that child.
  if (server > 0) _server->server = server;
  if (!served) _whyNot = "mounting a FUSE file system at " + mountPoint + " is not allowed here";
}

LocklessMount::~LocklessMount() {
  if (_server->server <= 0) return;
  ::kill(_server->server, SIGKILL);
  ::waitpid(_server->server, nullptr, 0);
  ::umount2(_server->mountPoint.c_str(), MNT_DETACH);
}

}  // namespace qor_test

#else

namespace qor_test {

struct LocklessMount::SERVER {};

// Tests that need the mount skip with this reason.
LocklessMount::LocklessMount(const std::string&, const std::string&)
    : _whyNot("the tests were built without libfuse3") {}

LocklessMount::~LocklessMount() = default;

}  // namespace qor_test

#endif
