// /proc's lock table and process entries, read as bounded regular files (never waiting on what
// stands in their place).
#include "host/process_table.h"

#include "host/regular_files.h"
#include "host/test_doors.h"
#include "host/win_files.h"

#include <signal.h>
#include <sys/sysmacros.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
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
constexpr std::uint64_t kLargestEntry = 1 << 16;

// The file name in the process table: /proc's, or the test's folder in its place.
std::string tablePath(const std::string& name) {
  const char* door = g_processTable.load();
  return fPathIn(door != nullptr ? door : "/proc", name);
}

// The text of the process's entry name ("status", "stat"); empty when it cannot be read.
std::string entryOf(long pid, const char* name) {
  std::string text;
  if (pid <= 0) return text;
  const std::string path = fPathIn(tablePath(std::to_string(pid)), name);
  if (fReadRegularFile(path.c_str(), text, kLargestEntry) != QE_FOUND::kFile) text.clear();
  return text;
}

}  // namespace

std::vector<long> fFlockHolders(dev_t device, ino_t inode) {
  std::vector<long> holders;
  std::string text;
  if (fReadRegularFile(tablePath("locks").c_str(), text, kLargestTable) != QE_FOUND::kFile) return holders;
  char wanted[64];
  std::snprintf(wanted, sizeof(wanted), "%02x:%02x:%llu", ::major(device), ::minor(device),
                static_cast<unsigned long long>(inode));
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string id, kind, mode, access, file;
    long pid = 0;
    if (!(words >> id >> kind) || kind != "FLOCK") continue;
    if (words >> mode >> access >> pid >> file && file == wanted) holders.push_back(pid);
  }
  return holders;
}

long fProcessUser(long pid) {
  std::istringstream lines(entryOf(pid, "status"));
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

long long fProcessStart(long pid) {
  // "pid (name) state ppid ...": the name may hold blanks and ')', so the fields are counted from
  // the last ')', after which the third field comes first.
  const std::string stat = entryOf(pid, "stat");
  const std::size_t end = stat.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(stat.substr(end + 1));
  std::string skipped;
  for (int field = 3; field < 22; ++field) {
    if (!(fields >> skipped)) return -1;
  }
  long long start = -1;
  return fields >> start && start >= 0 ? start : -1;
}

bool isProcessAlive(long pid) {
  return pid > 0 && pid <= std::numeric_limits<pid_t>::max() &&
         (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace host_files
