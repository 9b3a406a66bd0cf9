/*
 * Reports damaged or missing game data to the log and to the player, once per pack entry or per
 * pack. A process-wide set of keys remembers what was reported: an entry is keyed by its pack path
 * and entry name, a pack that would not open by its pack path alone, so a second report of the
 * same thing returns false and does nothing. Player boxes go through fTellPlayerOnce under a
 * subject built from the pack path or folder, so several reports can share one box. Once anything
 * has been reported, fTellMissingResource only logs, and fForgetReportedDamage clears both the
 * keys and the told subjects.
 */
#include "engine/files/unreadable_data.h"

#include "engine/files/qc_file_system.h"
#include "engine/service/qc_log.h"
#include "engine/service/qc_tell_player.h"
#include "host/win_files.h"
#include "host/win_window.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

namespace QOR {

namespace {

constexpr const char kCaption[] = "Damaged game data";
constexpr const char kMend[] = "Installing the game again should mend it.";

// A function-local static, so the set is built on first use whatever order the statics of other
// files are built in.
std::set<std::string>& reported() {
  static std::set<std::string> keys;
  return keys;
}

// The subject depends on the pack path alone, so an unreadable entry and an unopened pack of the
// same pack share one box; an empty pack name is shown as "Resources".
void tellPack(const std::string& packPath, const std::string& pack, const std::string& details) {
  fTellPlayerOnce("damaged data " + packPath, kCaption,
                  "The game's data cannot be read.\nPack: " + (pack.empty() ? std::string("Resources") : pack) + "\n" +
                      details + "\n" + kMend);
}

}  // namespace

bool fReportUnreadable(const std::string& packPath, const std::string& pack, const std::string& entry,
                       const std::string& cause, const std::string& fixedLine) {
  // insert's second is false for a key already present. The "\n" between the parts keeps path "x"
  // with entry "yz" apart from path "xy" with entry "z".
  if (!reported().insert(packPath + "\n" + entry).second) return false;
  // A caller's extra line, when given, is logged before the cause line.
  if (!fixedLine.empty()) fLog(fixedLine);
  fLog(pack.empty() ? "Resource " + entry + " not read: " + cause
                    : "Pack " + pack + " entry " + entry + " not read: " + cause);
  tellPack(packPath, pack, "Entry: " + entry + "\nCause: " + cause);
  return true;
}

bool fReportUnopenedPack(const std::string& packPath, const std::string& pack, const std::string& cause) {
  if (!reported().insert(packPath).second) return false;
  fLog("Pack " + pack + " not opened: " + cause);
  // Every pack is missing when the folder that holds them is missing or empty: one box names it.
  const std::string folder = packPath.substr(0, packPath.size() - std::min(pack.size(), packPath.size()));
  // folder is packPath with pack's length cut off its end: "Resources/main.pak" and "main.pak"
  // give "Resources/". The min keeps the cut from passing the start when pack is longer than
  // packPath.
  const std::string onDisk = host_files::fSystemPath(folder);
  std::error_code error;
  // The error_code overloads never throw. A failing exists gives false, so a folder that cannot be
  // checked is told as missing. An empty folder (the pack name is the whole path) skips this box
  // and falls through to the pack's own.
  if (!folder.empty() && (!std::filesystem::exists(onDisk, error) || std::filesystem::is_empty(onDisk, error))) {
    fTellPlayerOnce("damaged data " + folder, kCaption, fMissingDataText(folder));
    return true;
  }
  tellPack(packPath, pack, "Cause: " + cause);
  return true;
}

std::string fMissingDataText(const std::string& folder) {
  std::string lookedIn;
  const std::vector<std::string> folders =
      qcFileSystemInstance != nullptr ? qcFileSystemInstance->fGetLookedIn() : std::vector<std::string>();
  for (std::size_t i = 0; i < folders.size(); ++i) {
    // Joins the names as "a", "a and b" or "a, b and c": the first takes no separator, the last "
    // and ", the rest ", ". Without a file system instance the list is empty and the "Looked for"
    // line is left out.
    lookedIn += (i == 0 ? "" : i + 1 == folders.size() ? " and " : ", ") + folders[i];
  }
  return "The game's data cannot be read.\nFolder: " + folder + "\nCause: missing or empty\n" +
         (lookedIn.empty() ? std::string() : "Looked for Resources in: " + lookedIn + "\n") +
         "Start the game from its own folder, the one holding Resources,\n"
         "or from its source folder with scripts/play.\n" +
         kMend;
}

// True from the first report until fForgetReportedDamage.
bool isDataDamageReported() { return !reported().empty(); }

void fTellMissingResource(const std::string& caption, const std::string& name) {
  // Once damage was told, a later missing resource is only logged, not shown in a box of its own.
  if (isDataDamageReported()) {
    fLog(caption + ": " + name + " (not shown: the damaged data was told)");
    return;
  }
  MessageBoxA(nullptr, name.c_str(), caption.c_str(), MB_OK);
}

void fForgetReportedDamage() {
  // Both are cleared so that the same pack or entry can be reported and shown again.
  reported().clear();
  fForgetToldSubjects();
}

}  // namespace QOR
