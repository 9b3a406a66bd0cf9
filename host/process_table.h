// The system's process table as /proc shows it: who holds a file lock, whose a process is, when it
// started and whether it lives. What /proc cannot show (a process outside this process's view, one
// hidden from other users by hidepid, one gone) reads as not known. Not a Win32 call: the
// stand-in's own facility, for its file lock. A test reads a folder of its own in /proc's place
// (host_test::fSetProcessTable); whether a process lives is always asked of the system.
#pragma once

#include <sys/types.h>

#include <vector>

namespace host_files {

// The processes the lock table (/proc/locks: a line per lock, "id: FLOCK ADVISORY WRITE pid
// major:minor:inode start end", a waiter's marked "->") names as holding a flock on the file of that
// device and inode: 0 for one outside this process's view (another container). None when the table
// cannot be read.
std::vector<long> fFlockHolders(dev_t device, ino_t inode);

// The effective user of process pid, by the "Uid: real effective saved fs" line of its status; -1
// when its status cannot be read (it ended, or lies outside this process's view).
long fProcessUser(long pid);

// When process pid started, in clock ticks after the boot (the 22nd field of its stat); -1 when
// its stat cannot be read.
long long fProcessStart(long pid);

// True when process pid exists on this system, whoever's it is and whether or not /proc shows it.
bool isProcessAlive(long pid);

}  // namespace host_files
