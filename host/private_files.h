// Private folders: where a user's own files are kept out of other users' reach. A folder is
// private when the user (or root) owns it and no one else can write to it (isWritableByOthers). A
// chain of folders is opened one folder at a time, each from the descriptor of the one before and
// never through a link another user owns, so nothing another user renames or plants on the way
// can lead it elsewhere; the calls made in the last folder go through its descriptor. Not a Win32
// call: the stand-in's own facility, as the file lock is.
#pragma once

#include "host/regular_files.h"

#include <cstdint>
#include <string>

namespace host_files {

enum class QE_FOLDER { kPrivate, kMissing, kUnusable, kNotPrivate };

// Opens the folder base + "/" + chain. base, the user's own setting, is made the system's path
// (fSystemPath) and taken wherever it leads; chain, '/'-separated folder names, is taken as given.
// Each folder of chain (base itself when chain is empty) must be private and is never reached
// through a link another user owns. With make, a missing folder (base's own
// included) is made writable by the user alone, whatever the umask (rwxr-xr-x at most, as the umask
// allows). kPrivate: *folder is a descriptor of the last folder, which fCloseFolder closes.
// kMissing: a folder is missing (and make is not set), or a file stands in its place.
// kUnusable: a folder cannot be made or opened.
// kNotPrivate: a folder of the chain belongs to another user, others can write to it, or it is a
// link another user owns. cause names the folder and why; where the user's own folders are open to
// others it names every one of the chain (none is made below the first), and file (the name of
// the file the folder is opened for, or null) when it is the user's and others can write to it
// too, and gives the one chmod command that mends them all.
QE_FOLDER fOpenPrivateFolder(const char* base, const char* chain, bool make, const char* file, int* folder,
                             std::string* cause);
// The same below the open folder base (its path basePath), which is one of the chain's folders
// and judged first; base stays open.
QE_FOLDER fOpenPrivateFolderIn(int base, const std::string& basePath, const char* chain, bool make, const char* file,
                               int* folder, std::string* cause);
void fCloseFolder(int folder);

// The one answer to "does the folder base + "/" + chain hold the user's own file name", as the
// private rule reads a file (nothing is made, and a link at name is never followed): kOwnFile when
// every folder of chain is private (fOpenPrivateFolder) and name is a regular file of the user's
// alone (fWhyFileNotPrivate), whose bytes are then read; kUnreadable when that file is there but
// cannot be read (its mode, a read error, more than limit bytes): cause says why (fWhyNotRead);
// kOpenToOthers when the folders and the file are the user's own but others can write to one of
// them: nothing is read, and cause gives the command that mends them all. Either may hold what
// the user keeps there. kNothing when no such regular file is there, or a folder, a link on the
// way or the file is another user's: a file another user planted is never the user's.
enum class QE_HOLDS { kNothing, kOpenToOthers, kUnreadable, kOwnFile };
QE_HOLDS fHoldsOwnFile(const char* base, const char* chain, const char* name, std::string& bytes,
                       std::uint64_t limit, std::string* cause = nullptr);

// Why a whole read of the file at path (fReadRegularFile, fReadRegularFileIn) gave found, error
// being errno right after it: the system's words for a file that cannot be opened or read, "larger
// than <limit> bytes", else fDescribe's; where the file is the user's own and its mode keeps the
// user from reading it, with the chmod command that mends it. The one home of that text: the
// documents choice, user-dirs.dirs and QC_FILE_SYSTEM's whole reads ask here.
std::string fWhyNotRead(QE_FOUND found, int error, const std::string& path, std::uint64_t limit);

// Makes one folder writable by the user alone whatever the umask, as fOpenPrivateFolder does: in
// the open folder at (a descriptor, or AT_FDCWD for a path); false with errno set on failure.
bool fMakeOwnFolder(int at, const char* name);

// True when what that user owns counts as the user's own: the process's user, or root.
bool isOwnUser(unsigned owner);
// The one answer to "can anyone but the user write here", for an open file or folder: true when
// another user owns it, others can write to it, or its group can and holds another user (a group
// that does not is a user-private group: no other account has it as its primary group and its
// member list names no one else). Under an extended POSIX ACL the group bits are the ACL's mask:
// the owning group, each named group that holds another user and each named user but the user
// (and root) count as far as the mask lets them write. True when the file cannot be examined.
bool isWritableByOthers(int descriptor);
// The same rule for anyone but the user opening it, to read or to write (a lock needs no more).
bool isOpenToOthers(int descriptor);

// Why the regular file name in the open folder is not the user's alone: "<path> belongs to another
// user", or that others can write to it (isWritableByOthers) with the chmod command that mends
// it; empty when it is the user's alone, or when no regular file is there (a link is never
// followed). Every file of the user's is judged so before it is read or replaced.
std::string fWhyFileNotPrivate(int folder, const char* name, const std::string& path);

// The refusal of a lock file at path that is not the user's alone (why says how), with the command
// that mends it: its removal (a lock holds nothing, and the next start makes one of the user's
// alone).
std::string fLockRefusal(const std::string& path, const std::string& why);

// A path as one word of a shell command, in single quotes (a command a box gives the player).
std::string fShellQuoted(const std::string& path);

// Makes the user's new file the user's alone, as the user's folders are whatever the umask: the
// write its extended ACL gives anyone else (as a folder's default ACL gives a new file) is taken
// back, the ACL becoming the plain one of its mode bits (the owning group keeping what its own
// entry had within the mask), and the write bits of others, and of a group that holds another
// user, are cleared. A file system that keeps no modes or ACLs keeps what it gives.
void fKeepOthersFromWriting(int descriptor);

}  // namespace host_files
