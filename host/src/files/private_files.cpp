// Private folders, opened one folder at a time from descriptors.
#include "host/private_files.h"

#include "host/regular_files.h"
#include "host/test_doors.h"
#include "host/win_files.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

using host_files::QE_FOLDER;

std::atomic<long> g_ownUser{-1};

// The folders of a chain, in order ("" and "." are no folder).
std::vector<std::string> folderNames(const std::string& chain) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= chain.size()) {
    const std::size_t end = std::min(chain.find('/', start), chain.size());
    const std::string name = chain.substr(start, end - start);
    if (!name.empty() && name != ".") names.push_back(name);
    start = end + 1;
  }
  return names;
}

// The user whose files count as the process's own (the test door's, when set).
uid_t playerUser() {
  const long forced = g_ownUser.load();
  return forced >= 0 ? static_cast<uid_t>(forced) : ::geteuid();
}

// Calls lookup with a buffer for the account databases' _r calls, grown while it is too small; the
// call's result.
template <typename LOOKUP>
int withBuffer(const LOOKUP& lookup) {
  std::vector<char> buffer(16384);
  int result = lookup(buffer.data(), buffer.size());
  while (result == ERANGE && buffer.size() < (std::size_t{1} << 24)) {
    buffer.resize(buffer.size() * 2);
    result = lookup(buffer.data(), buffer.size());
  }
  return result;
}

// True when the group holds no user but the player: its member list names no one else and no
// other account has it as its primary group (a user-private group, as Debian gives each user; the
// same test Debian's OpenSSH makes of a group-writable home). A group that is not found holds
// anyone.
bool holdsOnlyThePlayer(gid_t group) {
  const uid_t player = playerUser();
  std::string name;
  withBuffer([&](char* buffer, std::size_t size) {
    passwd entry {};
    passwd* found = nullptr;
    const int result = ::getpwuid_r(player, &entry, buffer, size, &found);
    if (result == 0 && found != nullptr) name = found->pw_name;
    return result;
  });
  bool alone = false;
  withBuffer([&](char* buffer, std::size_t size) {
    ::group entry {};
    ::group* found = nullptr;
    const int result = ::getgrgid_r(group, &entry, buffer, size, &found);
    if (result != 0 || found == nullptr) return result;
    alone = true;
    for (char** member = found->gr_mem; member != nullptr && *member != nullptr; ++member) {
      if (name.empty() || name != *member) alone = false;
    }
    return 0;
  });
  if (!alone) return false;
  ::setpwent();
  withBuffer([&](char* buffer, std::size_t size) {
    passwd entry {};
    passwd* found = nullptr;
    int result = 0;
    while ((result = ::getpwent_r(&entry, buffer, size, &found)) == 0 && found != nullptr) {
      if (found->pw_gid == group && found->pw_uid != player) alone = false;
    }
    return result;
  });
  ::endpwent();
  return alone;
}

// An ACL entry's rights as group mode bits.
mode_t asGroupBits(acl_entry_t entry) {
  acl_permset_t permissions = nullptr;
  if (::acl_get_permset(entry, &permissions) != 0) return 0;
  return static_cast<mode_t>((::acl_get_perm(permissions, ACL_READ) == 1 ? S_IRGRP : 0) |
                             (::acl_get_perm(permissions, ACL_WRITE) == 1 ? S_IWGRP : 0) |
                             (::acl_get_perm(permissions, ACL_EXECUTE) == 1 ? S_IXGRP : 0));
}

// The mode bits through which anyone but the user has one of rights (given as group bits:
// S_IRGRP, S_IWGRP): the others' bits, and the group's when that group holds another user. Anyone
// may write where others can, sticky or not.
mode_t othersModeBits(const struct stat& info, mode_t rights) {
  mode_t bits = info.st_mode & (rights >> 3);
  if ((info.st_mode & rights) != 0 && !holdsOnlyThePlayer(info.st_gid)) bits |= info.st_mode & rights;
  return bits;
}

// What the open file's extended ACL says of anyone besides the user having one of rights (group
// bits): -1 it has none (or its file system keeps none), so the mode bits tell; 0 no one else; 1
// someone else. The group bits of such a file are the ACL's mask, which bounds every named entry
// and the owning group's; *groupBits (when asked for) is then the owning group's own rights within
// the mask, as mode bits.
int aclLetsOthers(int descriptor, gid_t owningGroup, mode_t rights, mode_t* groupBits = nullptr) {
  acl_t acl = ::acl_get_fd(descriptor);
  if (acl == nullptr) return -1;
  if (::acl_equiv_mode(acl, nullptr) != 1) {
    ::acl_free(acl);
    return -1;
  }
  mode_t mask = S_IRWXG;
  acl_entry_t entry = nullptr;
  for (int got = ::acl_get_entry(acl, ACL_FIRST_ENTRY, &entry); got == 1;
       got = ::acl_get_entry(acl, ACL_NEXT_ENTRY, &entry)) {
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    if (::acl_get_tag_type(entry, &tag) == 0 && tag == ACL_MASK) mask = asGroupBits(entry);
  }
  bool others = false;
  for (int got = ::acl_get_entry(acl, ACL_FIRST_ENTRY, &entry); got == 1;
       got = ::acl_get_entry(acl, ACL_NEXT_ENTRY, &entry)) {
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    if (::acl_get_tag_type(entry, &tag) != 0) {
      others = true;
      continue;
    }
    const mode_t granted = asGroupBits(entry) & rights;
    if (tag == ACL_GROUP_OBJ && groupBits != nullptr) *groupBits = asGroupBits(entry) & mask;
    if (tag == ACL_OTHER) others = others || granted != 0;
    if ((granted & mask) == 0) continue;
    if (tag == ACL_GROUP_OBJ) others = others || !holdsOnlyThePlayer(owningGroup);
    if (tag == ACL_USER || tag == ACL_GROUP) {
      void* qualifier = ::acl_get_qualifier(entry);
      if (qualifier == nullptr) {
        others = true;
        continue;
      }
      others = others || (tag == ACL_USER ? !host_files::isOwnUser(*static_cast<uid_t*>(qualifier))
                                          : !holdsOnlyThePlayer(*static_cast<gid_t*>(qualifier)));
      ::acl_free(qualifier);
    }
  }
  ::acl_free(acl);
  return others ? 1 : 0;
}

// A path as one word of a shell command, in single quotes.
std::string shellQuoted(const std::string& path) {
  std::string quoted = "'";
  for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// True when anyone but the user has one of rights (group bits) on the open file or folder: another
// user owns it, or its ACL or its mode bits give them. True when it cannot be examined.
bool letsOthers(int descriptor, mode_t rights) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !host_files::isOwnUser(info.st_uid)) return true;
  const int acl = aclLetsOthers(descriptor, info.st_gid, rights);
  if (acl >= 0) return acl == 1;
  return othersModeBits(info, rights) != 0;
}

enum class QE_OWN { kPrivate, kOpenToOthers, kNotOurs };

// Whether the open folder or file is private, open to others (the user's own, which the user can
// mend), or not the user's at all: another user owns it or it cannot be examined (why says which).
QE_OWN judgeOwn(int descriptor, const std::string& path, std::string& why) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) {
    why = path + ": " + std::strerror(errno);
    return QE_OWN::kNotOurs;
  }
  if (!host_files::isOwnUser(info.st_uid)) {
    why = path + " belongs to another user";
    return QE_OWN::kNotOurs;
  }
  return host_files::isWritableByOthers(descriptor) ? QE_OWN::kOpenToOthers : QE_OWN::kPrivate;
}

// Opens name in the open folder at as a folder; a link there is followed only when the user owns
// it (foreignLink is set for one another user owns). -1 with errno set on failure.
int openFolder(int at, const char* name, bool& foreignLink) {
  foreignLink = false;
  const int folder = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder >= 0 || (errno != ELOOP && errno != ENOTDIR)) return folder;
  const int error = errno;
  struct stat link {};
  if (::fstatat(at, name, &link, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(link.st_mode)) {
    errno = error;
    return -1;
  }
  if (!host_files::isOwnUser(link.st_uid)) {
    foreignLink = true;
    errno = ELOOP;
    return -1;
  }
  return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Opens the base folder, making its missing folders first when asked.
int openBase(const std::string& base, bool make) {
  int folder = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0 || errno != ENOENT || !make) return folder;
  for (std::size_t slash = base.find('/', 1); slash != std::string::npos; slash = base.find('/', slash + 1)) {
    host_files::fMakeOwnFolder(AT_FDCWD, base.substr(0, slash).c_str());
  }
  if (!host_files::fMakeOwnFolder(AT_FDCWD, base.c_str()) && errno != EEXIST) return -1;
  return ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The regular file name in the open folder, judged as judgeOwn judges; kPrivate when no regular
// file is there. Only a regular file is opened to be judged: a pipe or a device is never opened,
// not even for an instant (its readers and writers would see it), and a link is never followed.
QE_OWN judgeFile(int folder, const char* name, const std::string& path, std::string& why) {
  struct stat info {};
  if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) return QE_OWN::kPrivate;
  const int file = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return QE_OWN::kPrivate;
  const QE_OWN own = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode) ? judgeOwn(file, path, why) : QE_OWN::kPrivate;
  ::close(file);
  return own;
}

// The refusal of the user's own folders and files others can write to: all of them, with the one
// command that makes each the user's alone.
std::string openToOthersCause(const std::vector<std::string>& paths) {
  std::string names;
  std::string words;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    names += (i == 0 ? "" : i + 1 == paths.size() ? " and " : ", ") + paths[i];
    words += " " + shellQuoted(paths[i]);
  }
  return "other users can write to " + names + "; run chmod go-w" + words + " to mend it";
}

QE_FOLDER failed(std::string* cause, QE_FOLDER result, const std::string& why) {
  if (cause != nullptr) *cause = why;
  return result;
}

QE_FOLDER unusable(int error) {
  return error == ENOENT || error == ENOTDIR ? QE_FOLDER::kMissing : QE_FOLDER::kUnusable;
}

// Opens the folders names one at a time below the open folder at (at, whose path is path, is
// closed here); with judgeAt, at is a folder of the chain too and is judged first. The user's own
// folders others can write to are all found (nothing is made below the first), so the refusal
// names them all, and file (the name of the file the folder is opened for, or null) too when it is
// the user's and needs the same change: one command mends every one. With keepOpen, a chain
// refused only for that (every folder is the user's own) still gives its last folder in *folder.
QE_FOLDER openChain(int at, std::string path, const std::vector<std::string>& names, bool judgeAt, bool make,
                    const char* file, int* folder, std::string* cause, bool keepOpen = false) {
  std::vector<std::string> openToOthers;
  const auto refuse = [&](int open, const std::string& why) {
    ::close(open);
    return failed(cause, QE_FOLDER::kNotPrivate, openToOthers.empty() ? why : openToOthersCause(openToOthers));
  };
  std::string why;
  if (judgeAt) {
    const QE_OWN own = judgeOwn(at, path, why);
    if (own == QE_OWN::kOpenToOthers) openToOthers.push_back(path);
    if (own == QE_OWN::kNotOurs) return refuse(at, why);
  }
  for (const std::string& name : names) {
    path = host_files::fPathIn(path, name);
    bool foreignLink = false;
    int next = openFolder(at, name.c_str(), foreignLink);
    if (next < 0 && errno == ENOENT && make && openToOthers.empty() &&
        (host_files::fMakeOwnFolder(at, name.c_str()) || errno == EEXIST)) {
      next = openFolder(at, name.c_str(), foreignLink);
    }
    const int error = errno;
    ::close(at);
    if (!openToOthers.empty() && next < 0) {
      return failed(cause, QE_FOLDER::kNotPrivate, openToOthersCause(openToOthers));
    }
    if (foreignLink) return failed(cause, QE_FOLDER::kNotPrivate, path + " is a link another user owns");
    if (next < 0) return failed(cause, unusable(error), path + ": " + std::strerror(error));
    const QE_OWN own = judgeOwn(next, path, why);
    if (own == QE_OWN::kNotOurs) return refuse(next, why);
    if (own == QE_OWN::kOpenToOthers) openToOthers.push_back(path);
    at = next;
  }
  if (!openToOthers.empty() && file != nullptr && *file != '\0') {
    const std::string filePath = host_files::fPathIn(path, file);
    std::string ignored;
    if (judgeFile(at, file, filePath, ignored) == QE_OWN::kOpenToOthers) openToOthers.push_back(filePath);
  }
  if (!openToOthers.empty() && !keepOpen) return refuse(at, std::string());
  *folder = at;
  return openToOthers.empty() ? QE_FOLDER::kPrivate
                              : failed(cause, QE_FOLDER::kNotPrivate, openToOthersCause(openToOthers));
}

}  // namespace

namespace host_test {
void fSetOwnUser(long user) { g_ownUser.store(user); }
}  // namespace host_test

namespace host_files {

bool isOwnUser(unsigned owner) { return owner == 0 || owner == playerUser(); }

bool isWritableByOthers(int descriptor) { return letsOthers(descriptor, S_IWGRP); }

bool isOpenToOthers(int descriptor) { return letsOthers(descriptor, S_IRGRP | S_IWGRP); }

void fKeepOthersFromWriting(int descriptor) {
  struct stat info {};
  mode_t group = 0;
  if (::fstat(descriptor, &info) != 0 || !isOwnUser(info.st_uid) || !isWritableByOthers(descriptor)) return;
  if (aclLetsOthers(descriptor, info.st_gid, S_IWGRP, &group) == 1) {
    acl_t plain = ::acl_from_mode((info.st_mode & ~static_cast<mode_t>(S_IRWXG)) | group);
    if (plain != nullptr) {
      ::acl_set_fd(descriptor, plain);
      ::acl_free(plain);
    }
    if (::fstat(descriptor, &info) != 0) return;
  }
  const mode_t mode = info.st_mode & 07777 & ~othersModeBits(info, S_IWGRP);
  if (mode != (info.st_mode & 07777)) ::fchmod(descriptor, mode);
}

std::string fWhyFileNotPrivate(int folder, const char* name, const std::string& path) {
  std::string why;
  if (judgeFile(folder, name, path, why) == QE_OWN::kOpenToOthers) why = openToOthersCause({path});
  return why;
}

std::string fWhyNotRead(QE_FOUND found, int error, const std::string& path, std::uint64_t limit) {
  if (found == QE_FOUND::kTooLarge) return "larger than " + std::to_string(limit) + " bytes";
  if ((found != QE_FOUND::kUnopened && found != QE_FOUND::kReadError) || error == 0) return fDescribe(found);
  std::string why = std::strerror(error);
  // The user's own file whose mode keeps the user out: the user can give the rights back.
  struct stat info {};
  if (error == EACCES && ::stat(fSystemPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      info.st_uid == playerUser() && (info.st_mode & S_IRUSR) == 0) {
    why += "; run chmod u+rw " + shellQuoted(path) + " to mend it";
  }
  return why;
}

std::string fShellQuoted(const std::string& path) { return shellQuoted(path); }

std::string fLockRefusal(const std::string& path, const std::string& why) {
  return why + "; run rm " + shellQuoted(path) + " to mend it";
}

bool fMakeOwnFolder(int at, const char* name) {
  // Never writable by others; readable by them only as far as the umask allows.
  if (::mkdirat(at, name, 0755) != 0) return false;
  // A umask that takes the user's own rights would leave a folder its maker cannot use.
  struct stat info {};
  if (::fstatat(at, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && (info.st_mode & S_IRWXU) != S_IRWXU) {
    ::fchmodat(at, name, (info.st_mode & 0755) | S_IRWXU, AT_SYMLINK_NOFOLLOW);
  }
  return true;
}

QE_FOLDER fOpenPrivateFolder(const char* base, const char* chain, bool make, const char* file, int* folder,
                             std::string* cause) {
  *folder = -1;
  std::string path = fWithoutTrailingSlash(fSystemPath(base));
  if (path.empty()) path.push_back('.');
  const int at = openBase(path, make);
  if (at < 0) return failed(cause, unusable(errno), path + ": " + std::strerror(errno));
  const std::vector<std::string> names = folderNames(chain != nullptr ? chain : "");
  return openChain(at, path, names, names.empty(), make, file, folder, cause);
}

QE_HOLDS fHoldsOwnFile(const char* base, const char* chain, const char* name, std::string& bytes,
                       std::uint64_t limit, std::string* cause) {
  bytes.clear();
  std::string path = fWithoutTrailingSlash(fSystemPath(base));
  if (path.empty()) path.push_back('.');
  const int at = openBase(path, false);
  if (at < 0 || name == nullptr || *name == '\0') {
    if (at >= 0) ::close(at);
    return QE_HOLDS::kNothing;
  }
  const std::vector<std::string> names = folderNames(chain != nullptr ? chain : "");
  std::string file = path;
  for (const std::string& below : names) file = fPathIn(file, below);
  file = fPathIn(file, name);
  int folder = -1;
  std::string why;
  const QE_FOLDER opened = openChain(at, path, names, names.empty(), false, name, &folder, &why, true);
  if (folder < 0) return QE_HOLDS::kNothing;
  // Only a regular file the user owns is theirs: a link is never followed.
  struct stat info {};
  QE_HOLDS holds = QE_HOLDS::kNothing;
  if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) && isOwnUser(info.st_uid)) {
    holds = QE_HOLDS::kOpenToOthers;
    const std::string fileWhy = fWhyFileNotPrivate(folder, name, file);
    if (opened == QE_FOLDER::kPrivate && fileWhy.empty()) {
      errno = 0;
      const QE_FOUND found = fReadRegularFileIn(folder, name, bytes, limit);
      why = fWhyNotRead(found, errno, file, limit);
      // A file gone or changed into something else since the look holds nothing of the user's.
      const bool unread = found == QE_FOUND::kUnopened || found == QE_FOUND::kReadError || found == QE_FOUND::kTooLarge;
      holds = found == QE_FOUND::kFile ? QE_HOLDS::kOwnFile : unread ? QE_HOLDS::kUnreadable : QE_HOLDS::kNothing;
    } else if (opened == QE_FOLDER::kPrivate) {
      why = fileWhy;
    }
  }
  ::close(folder);
  const bool told = holds == QE_HOLDS::kOpenToOthers || holds == QE_HOLDS::kUnreadable;
  if (cause != nullptr) *cause = told ? why : std::string();
  return holds;
}

QE_FOLDER fOpenPrivateFolderIn(int base, const std::string& basePath, const char* chain, bool make, const char* file,
                               int* folder, std::string* cause) {
  *folder = -1;
  const int at = ::fcntl(base, F_DUPFD_CLOEXEC, 0);
  if (at < 0) return failed(cause, QE_FOLDER::kUnusable, basePath + ": " + std::strerror(errno));
  return openChain(at, basePath, folderNames(chain != nullptr ? chain : ""), true, make, file, folder, cause);
}

void fCloseFolder(int folder) {
  if (folder >= 0) ::close(folder);
}

}  // namespace host_files
