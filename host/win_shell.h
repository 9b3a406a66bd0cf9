// Shell folder calls of the stand-in: where the user's documents folder is.
#pragma once

#include "host/win_types.h"

#include <cstdint>
#include <string>

inline constexpr int CSIDL_PERSONAL = 5;

// An item list names one shell folder; the stand-in's holds the folder's path.
struct ITEMIDLIST;

// For CSIDL_PERSONAL: the user's documents folder, by the first rule that names a usable one:
// $XDG_DOCUMENTS_DIR, else each XDG_DOCUMENTS_DIR entry of ~/.config/user-dirs.dirs ($HOME
// expanded; a user-dirs.dirs that is there but cannot be read is a rule refused), else ~/Documents
// when that folder exists, else the home folder ($HOME when it is an absolute path, else the
// password database's, else /tmp). A rule's folder must be an absolute path and, when something is
// there, a folder; a missing one is fine. Other folder numbers give E_FAIL and no list. The caller
// frees the list with ILFree.
HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, ITEMIDLIST** list);

// Writes the list's folder (no trailing separator) and a NUL into path, which holds length
// characters: the first rule's folder that is usable and fits. Each rule passed over (not
// absolute, not a folder, too long, user-dirs.dirs unread) is logged with why, and the folder then
// taken (the engine asks once, at the program's start). FALSE, with an empty text, when the list is
// null or no rule's folder is usable ("No documents folder" is logged). flags is unused.
BOOL SHGetPathFromIDListEx(const ITEMIDLIST* list, char* path, DWORD length, DWORD flags);
// The same for a path of MAX_PATH characters.
BOOL SHGetPathFromIDListA(const ITEMIDLIST* list, char* path);

// A program's judgement of the bytes of its own file in the documents folder: true when they hold
// what the user keeps there (a player file's profile).
using HOLDS_PROFILE = bool (*)(const std::string& bytes);

// The one rule of which documents folder a program takes (not a Win32 call: the stand-in's own).
// Of the list's usable folders (as SHGetPathFromIDListEx judges them; rules naming one folder, by
// its device and inode, or by its normalised path where it cannot be examined, count once, at the
// first one's place), those that hold the user's own file at holding (a path relative to the
// folder, such as a program's own file in its folder) count, as host_files::fHoldsOwnFile judges
// them (a file another user planted, or one reached through another user's folder or link, never
// does), so a documents folder that appears later never hides the files: the first whose file
// holds a profile (holdsProfile asked of its first limit bytes) wins; else the first whose own file
// others can write to or that cannot be read (its mode, a read error, more than limit bytes), which
// is not read (it may hold profiles: it is then refused with why and, where the user can, the
// command that mends it); else the first whose own file holds no profile; only when none does (or
// holding is null or empty), the first usable one, as SHGetPathFromIDListEx takes it. Logged as
// SHGetPathFromIDListEx logs; a folder taken before the first usable one is logged with both, every
// other folder whose file holds profiles is named, and every file not read, with why.
BOOL fGetPathHoldingFromIDList(const ITEMIDLIST* list, const char* holding, HOLDS_PROFILE holdsProfile,
                               std::uint64_t limit, char* path, DWORD length);

void ILFree(ITEMIDLIST* list);
