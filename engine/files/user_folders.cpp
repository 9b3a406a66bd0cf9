#include "engine/files/user_folders.h"

#include "engine/files/qc_file_system.h"

#include <mutex>
#include <optional>

namespace QOR {

namespace {

struct CHOSEN {
  std::optional<std::string> documents;
  std::string gameFolder;
};

std::mutex gGuard;

CHOSEN& chosen() {
  static CHOSEN folders;
  return folders;
}

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string QC_USER_FOLDERS::fDocuments() {
  const std::lock_guard<std::mutex> lock(gGuard);
  std::optional<std::string>& documents = chosen().documents;
  if (!documents) documents = withoutTrailingSlash(QC_FILE_SYSTEM::fFindDocumentsFolder());
  return *documents;
}

void QC_USER_FOLDERS::fNameGameFolder(const std::string& chain) {
  const std::lock_guard<std::mutex> lock(gGuard);
  if (chosen().gameFolder.empty()) chosen().gameFolder = chain;
}

std::string QC_USER_FOLDERS::fGameFolder() {
  const std::string documents = fDocuments();
  const std::lock_guard<std::mutex> lock(gGuard);
  const std::string& chain = chosen().gameFolder;
  if (documents.empty() || chain.empty()) return std::string();
  return (documents == "/" ? std::string() : documents) + "/" + chain;
}

void QC_USER_FOLDERS::fChooseAgain() {
  const std::lock_guard<std::mutex> lock(gGuard);
  chosen() = CHOSEN();
}

}  // namespace QOR
