// An advisory lock on a file, for one program at a time over the files beside it. The lock
// belongs to the open file: it lasts until that handle is released or the process ends however
// it ends (a crash or a kill included), so a lock never outlives its holder. Where the file system
// refuses flock (NFS without its lock daemon), a lock record beside the file stands for it (below).
// Not a Win32 call: the stand-in's own facility, as the quit signals are.
#pragma once

#include <string>

namespace host_files {

enum class QE_LOCK { kTaken, kHeldElsewhere, kHeldUnnamed, kUnavailable, kNoLock, kNotPrivate };

// Opens name in the open folder (a descriptor from fOpenPrivateFolder), made empty and rw-------
// when missing, and takes its lock without waiting. A link there is followed only when the user (or
// root) owns it. The lock file is judged as the user's files are (isOpenToOthers), where opening it
// is enough to hold it: one the user owns that others can open is replaced, while its lock is
// held, by one of the user's alone, so no one who opened the old one holds the lock any game asks
// for. kTaken: *handle is the open file that holds it (with no handle asked for, the lock is held
// until the process ends).
// A lock held elsewhere is judged by who holds it, as the system's lock table names the holding
// process (host/process_table.h), never by the file's mode. kHeldElsewhere: a process of the
// user's (another process, or another open in this one), or one that cannot be told (gone, or
// outside this system's view) while only the user can open the file. kHeldUnnamed: one that cannot
// be told while others can open the file too; cause names the file and the command that finds the
// holder. kNotPrivate: another user's process (a live one the process table hides is another
// user's: the user's own are never hidden from the user), a file or a link there another user owns,
// or no regular file (a folder, a pipe, a device, or the user's link to one: never opened); cause
// gives the command that mends it (fLockRefusal). kUnavailable: the file cannot be made or opened,
// or its folder takes no new file; cause says why.
// Where flock is refused for the file system (any error but "held"), a record made only when absent
// beside the file, name + ".pid", is the lock: it names the holding process, when it started and
// its host. kTaken when it is made (it is removed by fReleaseFileLock, or at the process's exit);
// kHeldElsewhere while that process lives on this host; kHeldUnnamed when it names another host
// (cause says which, with the command that removes it if no game runs there). A record whose
// process is gone from this host is stale and replaced, so a crash never blocks the next start.
// kNoLock: neither lock can be had; cause says why. A live record there while flock works is
// heeded too. Causes name the file as path (name when null).
QE_LOCK fTakeFileLock(int folder, const char* name, int* handle, std::string* cause = nullptr,
                      const char* path = nullptr);

// Releases the lock fTakeFileLock gave: closes its handle, or removes its record.
void fReleaseFileLock(int handle);

}  // namespace host_files
