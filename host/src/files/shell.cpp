// The user's documents folder (SHGetSpecialFolderLocation, SHGetPathFromIDListEx and its MAX_PATH
// form SHGetPathFromIDListA, ILFree, and the stand-in's own choice by a file the folder holds).
#include "host/private_files.h"
#include "host/regular_files.h"
#include "host/win_files.h"
#include "host/win_shell.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// The folders the rules name, in the rules' order; a refused one says why.
struct ITEMIDLIST {
  struct CHOICE {
    std::string path;
    std::string refusal;
  };
  std::vector<CHOICE> choices;
};

namespace {

namespace fs = std::filesystem;
using CHOICE = ITEMIDLIST::CHOICE;

// user-dirs.dirs is a few lines; a far larger file is not one.
constexpr std::uint64_t kLargestUserDirs = 1 << 20;

// A folder a rule names, judged: it must be an absolute path, and what is there (when something
// is) must be a folder. A missing folder is fine: the game makes it when it saves.
CHOICE judged(const std::string& rule, const std::string& value) {
  const std::string path = host_files::fWithoutTrailingSlash(value);
  if (path.empty() || path[0] != '/') return {path, rule + " \"" + path + "\" is not an absolute path"};
  std::error_code error;
  const fs::file_status status = fs::status(host_files::fSystemPath(path), error);
  if (!error && fs::exists(status) && !fs::is_directory(status)) {
    return {path, rule + " names something that is not a folder: " + path};
  }
  return {path, {}};
}

// $HOME when it is an absolute path, else the account's home from the password database, else
// "/tmp" so the result can still hold the game's files. A HOME that is set but relative is
// refused in choices.
std::string homeFolder(std::vector<CHOICE>& choices) {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    CHOICE choice = judged("HOME", home);
    if (choice.refusal.empty()) return choice.path;
    choices.push_back(choice);
  }
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] != '\0') {
    return host_files::fWithoutTrailingSlash(entry->pw_dir);
  }
  return "/tmp";
}

// Each XDG_DOCUMENTS_DIR entry of ~/.config/user-dirs.dirs (a quoted path, absolute or starting
// with $HOME), judged, in the file's order. None when the file is missing; a file that is there
// but cannot be read (or is no regular file) is one rule refused, with why.
void fromUserDirs(const std::string& home, std::vector<CHOICE>& choices) {
  // Read only when it is a regular file of a sensible size: a pipe there would hold every start.
  const std::string file = host_files::fPathIn(home, ".config/user-dirs.dirs");
  std::string text;
  errno = 0;
  const host_files::QE_FOUND found = host_files::fReadRegularFile(file.c_str(), text, kLargestUserDirs);
  const int error = errno;
  if (found != host_files::QE_FOUND::kFile) {
    if (found != host_files::QE_FOUND::kMissing) {
      const std::string why = host_files::fWhyNotRead(found, error, file, kLargestUserDirs);
      choices.push_back({{}, file + " cannot be read: " + why});
    }
    return;
  }
  std::istringstream lines(text);
  const std::string key = "XDG_DOCUMENTS_DIR=";
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    if (line.compare(start, key.size(), key) != 0) continue;
    std::string raw = line.substr(start + key.size());
    std::string value;
    if (!raw.empty() && raw[0] == '"') {
      // Quoted: up to the closing quote, with backslash escapes.
      for (std::size_t i = 1; i < raw.size() && raw[i] != '"'; ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
        value += raw[i];
      }
    } else {
      value = raw.substr(0, raw.find_last_not_of(" \t\r") + 1);
    }
    const std::string homeVariable = "$HOME";
    if (value.compare(0, homeVariable.size(), homeVariable) == 0) {
      value = home + value.substr(homeVariable.size());
    }
    choices.push_back(judged("The XDG_DOCUMENTS_DIR entry of " + file, value));
  }
}

std::vector<CHOICE> documentsChoices() {
  std::vector<CHOICE> choices;
  const char* variable = std::getenv("XDG_DOCUMENTS_DIR");
  if (variable != nullptr && variable[0] != '\0') choices.push_back(judged("XDG_DOCUMENTS_DIR", variable));
  std::vector<CHOICE> homeRefusals;
  const std::string home = homeFolder(homeRefusals);
  fromUserDirs(home, choices);
  std::error_code error;
  const std::string documents = host_files::fPathIn(home, "Documents");
  if (fs::is_directory(host_files::fSystemPath(documents), error)) choices.push_back({documents, {}});
  choices.insert(choices.end(), homeRefusals.begin(), homeRefusals.end());
  choices.push_back({home, {}});
  return choices;
}

// What makes two rules name one folder: the device and inode of the folder where it can be
// examined (so a link or another spelling naming it is the same), else its normalised path.
struct FOLDER_ID {
  bool examined = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string path;
  bool operator==(const FOLDER_ID&) const = default;
};

FOLDER_ID folderId(const std::string& folder) {
  const std::string path = host_files::fSystemPath(folder);
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return {true, info.st_dev, info.st_ino, {}};
  return {false, 0, 0, host_files::fWithoutTrailingSlash(fs::path(path).lexically_normal().string())};
}

}  // namespace

HRESULT SHGetSpecialFolderLocation(HWND /*owner*/, int folder, ITEMIDLIST** list) {
  if (list == nullptr) return E_FAIL;
  *list = nullptr;
  if (folder != CSIDL_PERSONAL) return E_FAIL;
  *list = new ITEMIDLIST{documentsChoices()};
  return S_OK;
}

BOOL fGetPathHoldingFromIDList(const ITEMIDLIST* list, const char* holding, HOLDS_PROFILE holdsProfile,
                               std::uint64_t limit, char* path, DWORD length) {
  if (path == nullptr || length == 0) return FALSE;
  path[0] = '\0';
  if (list == nullptr) return FALSE;
  const std::string held = holding != nullptr ? holding : "";
  const std::size_t slash = held.rfind('/');
  const std::string chain = slash == std::string::npos ? std::string() : held.substr(0, slash);
  const std::string name = held.substr(slash == std::string::npos ? 0 : slash + 1);
  std::vector<std::string> lines;
  const CHOICE* first = nullptr;
  // Each folder once, at its first usable rule's place.
  std::vector<FOLDER_ID> seen;
  // The usable folders whose file is the user's own, in the rules' order: with a profile, not read
  // because others can write to it or it cannot be read (with the cause), or without a profile.
  std::vector<const CHOICE*> profiles;
  std::vector<std::pair<const CHOICE*, std::string>> unread;
  std::vector<const CHOICE*> noProfile;
  for (const CHOICE& choice : list->choices) {
    std::string refusal = choice.refusal;
    if (refusal.empty() && choice.path.size() >= length) {
      refusal = "\"" + choice.path + "\" is " + std::to_string(choice.path.size()) + " characters, more than the " +
                std::to_string(length - 1) + " a documents folder may have";
    }
    if (!refusal.empty()) {
      if (first == nullptr) lines.push_back("Documents folder: " + refusal + "; the next rule is tried");
      continue;
    }
    if (first == nullptr) first = &choice;
    if (name.empty()) break;
    FOLDER_ID id = folderId(choice.path);
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
    seen.push_back(std::move(id));
    std::string bytes;
    std::string cause;
    switch (host_files::fHoldsOwnFile(choice.path.c_str(), chain.c_str(), name.c_str(), bytes, limit, &cause)) {
      case host_files::QE_HOLDS::kOwnFile:
        (holdsProfile != nullptr && holdsProfile(bytes) ? profiles : noProfile).push_back(&choice);
        break;
      case host_files::QE_HOLDS::kOpenToOthers:
      case host_files::QE_HOLDS::kUnreadable:
        unread.emplace_back(&choice, cause);
        break;
      case host_files::QE_HOLDS::kNothing:
        break;
    }
  }
  // The first whose file holds a profile; else the first that holds the user's own file others can
  // write to or that cannot be read (it may hold profiles: it is refused with why, never hidden);
  // else the first whose own file holds no profile; else the first usable.
  const CHOICE* chosen = !profiles.empty()   ? profiles.front()
                         : !unread.empty()   ? unread.front().first
                         : !noProfile.empty() ? noProfile.front()
                                              : first;
  if (chosen == nullptr) {
    lines.push_back("No documents folder: no rule names a usable one");
  } else if (chosen != first) {
    lines.push_back("Documents folder: " + chosen->path + ", which holds " + held + ", before " + first->path);
  } else if (!lines.empty()) {
    lines.push_back("Documents folder: " + chosen->path);
  }
  // Where the user's other files lie, and each file not read (the chosen one's too) with why.
  const auto heldIn = [&held](const CHOICE* folder) { return host_files::fPathIn(folder->path, held); };
  for (const CHOICE* other : profiles) {
    if (other != chosen) {
      lines.push_back("Documents folder: the profiles in " + heldIn(other) + " are not read: " + chosen->path +
                      " comes first");
    }
  }
  for (const auto& [folder, cause] : unread) {
    lines.push_back("Documents folder: " + heldIn(folder) + " is not read: " + cause);
  }
  for (const std::string& line : lines) std::cout << '\n' << line;
  std::cout << std::flush;
  if (chosen == nullptr) return FALSE;
  std::memcpy(path, chosen->path.c_str(), chosen->path.size() + 1);
  return TRUE;
}

BOOL SHGetPathFromIDListEx(const ITEMIDLIST* list, char* path, DWORD length, DWORD /*flags*/) {
  return fGetPathHoldingFromIDList(list, nullptr, nullptr, 0, path, length);
}

BOOL SHGetPathFromIDListA(const ITEMIDLIST* list, char* path) { return SHGetPathFromIDListEx(list, path, MAX_PATH, 0); }

void ILFree(ITEMIDLIST* list) { delete list; }
