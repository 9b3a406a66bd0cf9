#include "engine/files/qc_private_folder.h"

#include "engine/files/qc_file_system.h"
#include "engine/files/user_folders.h"
#include "host/private_files.h"
#include "host/win_files.h"

#include <unistd.h>

namespace QOR {

namespace {

// True when folder is parent or lies below it; rest is then the part below ("" for parent).
bool isWithin(const std::string& folder, const std::string& parent, std::string& rest) {
  const std::string below = host_files::fPathIn(parent, "");
  if (folder != parent && folder.compare(0, below.size(), below) != 0) return false;
  rest = folder.size() > below.size() ? folder.substr(below.size()) : std::string();
  return true;
}

}  // namespace

QC_PRIVATE_FOLDER::QC_PRIVATE_FOLDER(const std::string& path, bool make) {
  const std::string file = host_files::fSystemPath(path);
  const std::size_t slash = file.rfind('/');
  _folder = slash == std::string::npos ? "." : host_files::fWithoutTrailingSlash(file.substr(0, slash + 1));
  _name = slash == std::string::npos ? file : file.substr(slash + 1);
  // The file a refusal's command mends too, when the folders it names are its own.
  const char* name = _name.empty() ? nullptr : _name.c_str();

  const std::string documents = QC_USER_FOLDERS::fDocuments();
  const std::string game = QC_USER_FOLDERS::fGameFolder();
  std::string rest;
  std::string chain;
  host_files::QE_FOLDER result = host_files::QE_FOLDER::kUnusable;
  if (!game.empty() && isWithin(_folder, game, rest)) {
    // The program's folder is held open for the run from its first private open: each folder below
    // it is opened from there, wherever it has moved since.
    int held = QC_USER_FOLDERS::fHeldGameFolder();
    if (held < 0) {
      isWithin(game, documents, chain);
      int opened = -1;
      result = host_files::fOpenPrivateFolder(documents.c_str(), chain.c_str(), make, rest.empty() ? name : nullptr,
                                              &opened, &_cause);
      if (result == host_files::QE_FOLDER::kPrivate) held = QC_USER_FOLDERS::fHoldGameFolder(opened);
      if (result == host_files::QE_FOLDER::kPrivate && held < 0) result = host_files::QE_FOLDER::kUnusable;
    }
    if (held >= 0) {
      result = host_files::fOpenPrivateFolderIn(held, game, rest.c_str(), make, name, &_descriptor, &_cause);
      ::close(held);
    }
  } else {
    // The chain below the documents folder, or the folder alone below its parent.
    std::string base;
    if (!documents.empty() && isWithin(_folder, documents, chain)) {
      base = documents;
    } else {
      const std::size_t parent = _folder.rfind('/');
      base = parent == std::string::npos ? "." : parent == 0 ? "/" : _folder.substr(0, parent);
      chain = parent == std::string::npos ? _folder : _folder.substr(parent + 1);
    }
    result = host_files::fOpenPrivateFolder(base.c_str(), chain.c_str(), make, name, &_descriptor, &_cause);
  }
  switch (result) {
    case host_files::QE_FOLDER::kPrivate:
      _result = 1;
      break;
    case host_files::QE_FOLDER::kMissing:
      _result = 0;
      break;
    case host_files::QE_FOLDER::kUnusable:
      _result = -108;
      break;
    case host_files::QE_FOLDER::kNotPrivate:
      _result = QC_FILE_SYSTEM::kNotPrivate;
      break;
  }
  // A folder whose lock another user can hold holds nothing of the user's this run.
  const std::string refusal = _result == 1 ? QC_USER_FOLDERS::fRefusal(_descriptor) : std::string();
  if (!refusal.empty()) {
    host_files::fCloseFolder(_descriptor);
    _descriptor = -1;
    _result = QC_FILE_SYSTEM::kNotPrivate;
    _cause = refusal;
  }
}

std::string QC_PRIVATE_FOLDER::fPath() const { return host_files::fPathIn(_folder, _name); }

QC_PRIVATE_FOLDER::~QC_PRIVATE_FOLDER() { host_files::fCloseFolder(_descriptor); }

}  // namespace QOR
