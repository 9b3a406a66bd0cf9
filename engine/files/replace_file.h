// Replaces a file's whole contents so that a failure at any point (a full disk, a size limit, a
// crash) leaves the old file byte for byte as it was.
#pragma once

#include <cstddef>
#include <string>

namespace QOR {

// Writes the bytes to a new temporary file in the target's folder (path + ".~save-" + six letters
// or digits + ".tmp", the file name cut short where that would pass 255 bytes), flushes them to
// the disk, renames the temporary file over path and flushes the folder, so a power cut cannot
// take the new name back. The folder must be private (qc_private_folder.h) and every call is made
// through it: nothing is written through a link, and a link at path is replaced, never followed.
// The file keeps the old file's read and write permissions; a new one takes them from the umask
// (rw-rw-rw- masked). With boundBy, the name of a file in the same folder, the permissions are
// never wider than that file's (a copy is no more readable than what it copies). On a file system
// that keeps no modes (the change unsupported, or not permitted on the user's own file) the file
// has the mode that gives it. Whatever the umask or the folder's default ACL would let anyone but
// the user write is taken from the new file (host_files::fKeepOthersFromWriting), and a file at
// path that is not the user's alone (host_files::fWhyFileNotPrivate) is not replaced. 1 on
// success; -1 on failure, with the cause in error, the temporary file removed and any old file
// untouched.
int fReplaceFile(const std::string& path, const void* data, std::size_t size, std::string& error,
                 const std::string& boundBy = std::string());

// The one rule for what a save killed before its rename leaves: removes from the private folder
// the regular files the user owns that are named exactly as fReplaceFile names its temporary files
// (a name, ".~save-", six letters or digits, ".tmp") and whose lock no running save holds (each
// save holds its temporary file's lock until its rename, so a second program's start never takes
// a save in progress); no other file, however like one, is ever removed. Every folder the programs
// save into is swept so: the game's (the leftovers of player.xml and config.xml alike) when the
// game opens player.xml, and whenever the engine's settings are read or saved (the game does
// neither); the designer's levels/ when the editor starts. Logs "Removed <n> unfinished save(s) in
// <folder>" when some went; the number removed.
int fRemoveUnfinishedSaves(const std::string& folder);

// Test door: pause is called with the temporary file's path once its bytes are written and
// flushed, just before the rename (a test kills the process there). Null, the default, calls
// nothing.
void fSetReplaceFilePause(void (*pause)(const std::string& temporaryPath));
// Test door: while error is not 0, a replacement's mode change fails with that errno instead of
// being made, as on a file system that keeps no modes; 0, the default, makes it.
void fSetReplaceFileModeError(int error);

}  // namespace QOR
