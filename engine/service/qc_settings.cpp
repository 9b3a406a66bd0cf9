// The engine's settings file, config.xml, in the user's documents folder: in the folder the
// program named for its own files (QC_USER_FOLDERS), or, where it named none, under the company
// and game names. It is replaced whole, so a failed write never costs the file it had; a file that
// is damaged or empty is rewritten from the current settings.
#include "engine/files/qc_file_system.h"
#include "engine/files/qc_private_folder.h"
#include "engine/files/replace_file.h"
#include "engine/files/user_folders.h"
#include "engine/service/qc_game.h"
#include "engine/service/qc_log.h"
#include "engine/service/qc_resource_loader.h"
#include "engine/service/qs_engine_config.h"
#include "host/private_files.h"
#include "host/regular_files.h"
#include "host/win_files.h"

#include <cstdint>

namespace QOR {

namespace {

// A settings file is a few hundred bytes; anything far larger is not ours to read whole.
constexpr std::uint64_t kMaxConfigBytes = 1 << 20;

// The file's bytes; false when it cannot be read (a pipe or device in its place is never waited
// on, a link another user owns never followed, a folder that is not private never read). A file
// too large to be a settings file reads as empty, which is damaged.
bool readConfigFile(const std::string& file, std::string& bytes) {
  bytes.clear();
  const QC_PRIVATE_FOLDER folder(file, false);
  if (folder.fResult() != 1) return false;
  if (!host_files::fWhyFileNotPrivate(folder.fDescriptor(), folder.fName().c_str(), file).empty()) return false;
  const host_files::QE_FOUND found =
      host_files::fReadRegularFileIn(folder.fDescriptor(), folder.fName().c_str(), bytes, kMaxConfigBytes);
  return found == host_files::QE_FOUND::kFile || found == host_files::QE_FOUND::kTooLarge;
}

// The settings file in the folder fGetEngineConfigFolder gives.
std::string settingsFileIn(const std::string& folder) {
  return host_files::fPathIn(folder, QC_USER_FOLDERS::kSettingsFile);
}

}  // namespace

std::string QC_GAME::fGetEngineConfigFolder() const {
  const std::string documents = QC_USER_FOLDERS::fDocuments();
  if (documents.empty()) return std::string();
  const std::string named = QC_USER_FOLDERS::fGameFolder();
  return named.empty() ? host_files::fPathIn(host_files::fPathIn(documents, _companyName), _gameName) : named;
}

void QC_GAME::fSaveEngineConfig() {
  const std::string folder = fGetEngineConfigFolder();
  if (folder.empty()) {
    fLog("config.xml not saved: there is no documents folder");
    return;
  }
  // Made as the player's folders are: writable by the user alone, never through a link another
  // user owns.
  std::string cause;
  if (QC_FILE_SYSTEM::fMakePrivateFolder(folder, &cause) != 1) {
    fLog("config.xml not saved: " + folder + ": " + cause);
    return;
  }
  const std::string file = settingsFileIn(folder);
  // Saves killed before their rename leave their temporary files (replace_file.h) beside it.
  fRemoveUnfinishedSaves(folder);

  const std::string text = fEngineConfigText({_gameName, _companyName, _resolution});
  std::string error;
  if (fReplaceFile(file, text.data(), text.size(), error) != 1) {
    fLog("config.xml not saved, the old file is kept: " + file + ": " + error);
  }
}

void QC_GAME::LoadEngineConfig() {
  fLog("-LoadEngineConfig");
  const std::string folder = fGetEngineConfigFolder();
  if (folder.empty()) {
    fLog("config.xml not read: there is no documents folder; the settings stay as they are");
    return;
  }
  const std::string file = settingsFileIn(folder);
  fRemoveUnfinishedSaves(folder);
  if (fLoaderFileSystem()->fGetPathType(file) == 0) fSaveEngineConfig();

  std::string bytes;
  if (!readConfigFile(file, bytes)) {
    fLog("config.xml cannot be read: " + file);
    return;
  }
  QS_ENGINE_CONFIG config{_gameName, _companyName, _resolution};
  if (fReadEngineConfig(bytes.data(), bytes.size(), config) != 1) {
    // A damaged, empty or oversized file changes nothing and is replaced by the current settings.
    fLog("config.xml does not parse, rewritten from the current settings: " + file);
    fSaveEngineConfig();
    return;
  }
  _gameName = config._gameName;
  _companyName = config._companyName;
  _resolution = config._resolution;
}

}  // namespace QOR
