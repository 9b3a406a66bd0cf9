// An advisory lock on a file, for one program at a time over the files beside it. The lock
// belongs to the open file: it lasts until that handle is released or the process ends however
// it ends (a crash or a kill included), so a lock never outlives its holder. Not a Win32 call:
// the stand-in's own facility, as the quit signals are.
#pragma once

#include <string>

namespace host_files {

enum class QE_LOCK { kTaken, kHeldElsewhere, kUnavailable, kNotPrivate };

// Opens name in the open folder (a descriptor from fOpenPrivateFolder), made empty and rw-------
// when missing, and takes its lock without waiting. A link there is followed only when the user (or
// root) owns it. The lock file is judged as the user's files are (isOpenToOthers), where opening it
// is enough to hold it: one the user owns that others can open is replaced, while its lock is
// held, by one of the user's alone, so no one who opened the old one holds the lock any game asks
// for. kTaken: *handle is the open file that holds it (with no handle asked for, the lock is held
// until the process ends). A lock held elsewhere is judged by who holds it, as the system's lock
// table names the holding process, never by the file's mode: kHeldElsewhere when that is a process
// of the user's (another process, or another open in this one) or cannot be told; kNotPrivate when
// it is another user's (their hold is never taken for another game), or another user owns the file
// or the link there; cause gives the command that mends it (fLockRefusal). kUnavailable: the file
// cannot be made or opened, is not a regular file, or the system has no lock for it; cause says
// why. Causes name the file as path (name when null).
QE_LOCK fTakeFileLock(int folder, const char* name, int* handle, std::string* cause = nullptr,
                      const char* path = nullptr);

// Closes the handle fTakeFileLock gave, which releases the lock.
void fReleaseFileLock(int handle);

}  // namespace host_files
