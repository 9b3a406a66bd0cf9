// A folder seen through a small FUSE file system of the test's own whose flock always fails with
// ENOLCK, as NFS gives without its lock daemon; every other call goes through to a backing folder.
// It is served by a child process of the test's while the object lives. Mounting needs libfuse3
// (at build time), /dev/fuse and the right to mount (root); where one is missing, fWhyNot says
// which and the test skips.
#pragma once

#include <memory>
#include <string>

namespace qor_test {

class LocklessMount {
 public:
  // Mounts the folder backing (made when missing) at the folder mountPoint (made when missing).
  LocklessMount(const std::string& backing, const std::string& mountPoint);
  ~LocklessMount();
  LocklessMount(const LocklessMount&) = delete;
  LocklessMount& operator=(const LocklessMount&) = delete;

  // Empty while mounted; otherwise why it could not be.
  const std::string& fWhyNot() const { return _whyNot; }

 private:
  struct SERVER;
  std::unique_ptr<SERVER> _server;
  std::string _whyNot;
};

}  // namespace qor_test
