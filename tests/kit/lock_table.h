// A file as the system's lock table (/proc/locks) names it, for tests that write a table of their
// own (host_test::fSetProcessTable).
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <string>

namespace qor_test {

// "major:minor:inode" of the file at path; empty when it cannot be examined.
inline std::string fLockTableId(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::string();
  char id[64];
  std::snprintf(id, sizeof(id), "%02x:%02x:%llu", ::major(info.st_dev), ::minor(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));
  return id;
}

}  // namespace qor_test
