/*
 * Sets up the process's file system: it picks an application folder, takes its Resources subfolder
 * as the resource folder and the current directory, and publishes itself in qcFileSystemInstance.
 * fGetInstance builds one through the default constructor, which passes the current directory and
 * the folder of the running program. The two-folder constructor uses the working folder only when
 * it already holds Resources, and otherwise uses the program's folder. Every constructor ends in
 * fSetUp, which makes Resources when it is missing, runs the qcOnResourceError hook and publishes
 * the instance. The remaining methods wrap Win32 calls for path types, folder chains, empty files
 * and the documents folder.
 */
#include "engine/files/qc_file_system.h"

#include "engine/files/user_folders.h"
#include "engine/service/qc_callback.h"
#include "engine/service/qc_globals.h"
#include "engine/service/qc_log.h"
#include "engine/util/text_utils.h"
#include "host/win_files.h"
#include "host/win_shell.h"
#include "host/win_system.h"

#include <cstring>
#include <string>

namespace QOR {

// Points at the file system that last ran fSetUp. Its destructor clears this only while it still
// points at that object.
QC_FILE_SYSTEM* qcFileSystemInstance = nullptr;

QC_FILE_SYSTEM* QC_FILE_SYSTEM::fGetInstance() {
  // Made on the first call and destroyed at exit. Every later call returns the same object.
  static QC_FILE_SYSTEM instance;
  return &instance;
}

namespace {

// The folder as the file system keeps it: one trailing '/'.
std::string asFolder(const std::string& folder) {
  return host_files::fPathIn(host_files::fWithoutTrailingSlash(folder), "");
}

// The process's current directory. Asked for its size first, so a deep directory is never cut or
// left stale.
std::string currentFolder() {
  const DWORD needed = GetCurrentDirectoryA(0, nullptr);
  std::string path(needed, '\0');
  const DWORD length = needed > 0 ? GetCurrentDirectoryA(needed, path.data()) : 0;
  // A success returns the length without the NUL, which is below needed. A directory that grew
  // between the two calls returns the larger size instead, and that case gives an empty string, as
  // a failure does. Example: "C:\Game" needs 8, the second call returns 7, and the string keeps 7
  // characters.
  path.resize(length < needed ? length : 0);
  return path;
}

// The folder that holds the running program; empty when it is unknown.
std::string programFolder() {
  std::string path(256, '\0');
  for (;;) {
    // When the buffer is too small, the returned length equals the buffer size. The loop then
    // doubles the buffer, 256 to 512 for a 300-character path, and asks again.
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::string();
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  // Keeps everything up to and including the last '/'. A name without one gives an empty folder,
  // which the two-folder constructor treats as the working folder.
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

QC_FILE_SYSTEM::QC_FILE_SYSTEM() : QC_FILE_SYSTEM(currentFolder(), programFolder()) {}

QC_FILE_SYSTEM::QC_FILE_SYSTEM(const std::string& appFolder) {
  // Only this folder is listed as looked in, and setup happens there whether or not Resources
  // exists yet.
  _lookedIn.push_back(asFolder(appFolder));
  fSetUp(_lookedIn.front());
}

QC_FILE_SYSTEM::QC_FILE_SYSTEM(const std::string& workingFolder, const std::string& programFolder) {
  // An empty working folder falls back to the program folder.
  const std::string working = asFolder(workingFolder.empty() ? programFolder : workingFolder);
  _lookedIn.push_back(working);
  const std::string program = programFolder.empty() ? working : asFolder(programFolder);
  // When both name the same folder, it is listed once.
  if (program != working) _lookedIn.push_back(program);
  // The working folder when it holds Resources, else the program's own folder: a start from
  // another folder neither misses the data nor leaves a Resources folder behind there.
  const bool inWorking = fGetPathType(working + "Resources") == 2;
  if (!inWorking && program != working) {
    fLog("No Resources in the working folder " + working + ": the game's data is looked for in " + program);
  }
  fSetUp(inWorking ? working : program);
}

QC_FILE_SYSTEM::~QC_FILE_SYSTEM() {
  // Skips the clear when a newer file system has already taken the pointer.
  if (qcFileSystemInstance == this) qcFileSystemInstance = nullptr;
}

void QC_FILE_SYSTEM::fSetUp(const std::string& appFolder) {
  _appFolder = appFolder;
  // _appFolder already ends in '/', so "C:/Game/" gives "C:/Game/Resources/".
  _resourceFolder = appFolder + "Resources/";
  // Only a missing path counts. A file or device with that name is neither replaced nor reported.
  if (fGetPathType(_resourceFolder) == 0) {
    if (!fCreateDirectory(_resourceFolder)) {
      qcLastError = "Cant create \"Resources\" directory";
      fLog(qcLastError + " " + _resourceFolder);
    }
    // Runs after a successful creation too, so the hook hears of every Resources folder that was
    // missing.
    fInvokeCallback(qcOnResourceError, 0);
  }
  _currentFolder = _appFolder;
  // Makes relative paths resolve inside Resources. This also overwrites _currentFolder with the
  // resource folder.
  fSetCurrentDirectory(_resourceFolder);
  // Published even when Resources could not be made.
  qcFileSystemInstance = this;
}

const std::string& QC_FILE_SYSTEM::fGetCurrentDirectory() {
  // Asked anew at each call. It is empty when the query fails.
  _currentFolder = currentFolder();
  return _currentFolder;
}

std::string QC_FILE_SYSTEM::fResourcePath(const std::string& relative) const {
  // The resource folder already ends in '/'. Only the relative part is converted.
  return _resourceFolder + host_files::fSystemPath(relative);
}

bool QC_FILE_SYSTEM::fSetCurrentDirectory(const std::string& path) {
  // The result of the change is not checked, so _currentFolder takes path whatever happens.
  SetCurrentDirectoryA(path.c_str());
  _currentFolder = path;
  return false;
}

std::string QC_FILE_SYSTEM::fFindDocumentsFolder(const std::string& holding,
                                                 bool (*holdsProfile)(const std::string& bytes)) {
  // One extra byte for the NUL.
  char buffer[kLongestDocumentsPath + 1];
  ITEMIDLIST* list = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, &list)) || list == nullptr) return std::string();
  // The buffer's own size: a folder as long as it can hold is found, a longer one passed over.
  const BOOL named =
      fGetPathHoldingFromIDList(list, holding.c_str(), holdsProfile, kLargestReadFile, buffer, sizeof(buffer));
  // The item list is freed before the result is used, because buffer holds its own copy of the
  // text.
  ILFree(list);
  return named ? std::string(buffer) : std::string();
}

const char* QC_FILE_SYSTEM::fGetDocumentsPath() {
  // One buffer shared by every call.
  static char buffer[kLongestDocumentsPath + 1];
  const std::string folder = QC_USER_FOLDERS::fDocuments();
  // Example: a 1023-character folder fits with its NUL in 1024 bytes. A 1024-character one returns
  // null rather than a cut path.
  if (folder.empty() || folder.size() >= sizeof(buffer)) return nullptr;
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
  return buffer;
}

int QC_FILE_SYSTEM::fGetPathType(const std::string& path) const {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
  // The folder flag is tested first, so a folder is always 2 whatever other flags it carries.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return 2;
  return (attributes & FILE_ATTRIBUTE_DEVICE) != 0 ? 3 : 1;
}

bool QC_FILE_SYSTEM::fCreateDirectory(const std::string& path) {
  // A path that exists as anything, a file included, counts as done.
  if (fGetPathType(path) != 0) return true;
  const std::string chain = host_files::fSystemPath(path);
  bool created = true;
  std::string prefix;
  // Each prefix is tried shortest first, so parents exist before their children are made.
  for (const std::string& piece : fSplitString(chain, '/', false)) {
    prefix += piece;
    fLog("forCreate.c_str()= " + prefix);
    // One failure does not stop the loop. Later folders are still tried, but the result stays
    // false.
    if (fGetPathType(prefix) == 0 && !CreateDirectoryA(prefix.c_str(), nullptr)) created = false;
  }
  return created;
}

bool QC_FILE_SYSTEM::fCreateFile(const std::string& path) {
  const std::string full = host_files::fSystemPath(path);
  const std::size_t slash = full.rfind('/');
  // Nothing is made for a path without a folder part.
  if (slash == std::string::npos) return false;
  const std::string fileName = full.substr(slash + 1);
  const std::string folder = full.substr(0, slash);
  fLog("path: " + folder);
  fLog("file: " + fileName);
  fLog("fileName: " + path);
  // A folder that cannot be made is not checked here. CreateFileA then fails and gives false.
  fCreateDirectory(folder);
  // CREATE_ALWAYS empties a file that already exists.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The handle is closed at once, so only the empty file remains.
  CloseHandle(file);
  return true;
}

bool QC_FILE_SYSTEM::fDeleteFile(const std::string& /*path*/) { return false; }

}  // namespace QOR
