// Loading, streaming and freeing resource records, and whole-file reads and writes (in private
// folders too).
#include "engine/files/qc_file_system.h"

#include "engine/files/qc_private_folder.h"
#include "engine/files/qc_zip_reader.h"
#include "engine/files/unreadable_data.h"
#include "engine/service/qc_log.h"
#include "host/private_files.h"
#include "host/regular_files.h"
#include "host/win_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace QOR {

namespace {

// Drops a kind-1 record's previous bytes or stream before it takes new ones.
void dropHeld(QS_RESOURCE* record) {
  // Records of another kind, or holding nothing, are left alone. Clearing both fields makes a
  // second call do nothing.
  if (record->_kind != QE_RES_BYTES || record->_data == nullptr) return;
  // _stream tells whether _data came from fOpenRegularFile, which needs fclose, or from malloc or
  // the zip reader, which needs free.
  if (record->_stream) {
    std::fclose(static_cast<std::FILE*>(record->_data));
  } else {
    std::free(record->_data);
  }
  record->_data = nullptr;
  record->_stream = false;
}

}  // namespace

std::string QC_FILE_SYSTEM::fMissingCause() const {
  // Example: a missing Resources folder gives "Resources folder missing: C:/Game/Resources/".
  if (fGetPathType(_resourceFolder) != 2) return "Resources folder missing: " + _resourceFolder;
  return "missing";
}

void QC_FILE_SYSTEM::fLogUnread(const QS_RESOURCE* record, const std::string& cause, const char* fixedLine) const {
  // The pack is named by its full resource path as well as its folder. A missing fixed line is
  // passed as an empty one.
  fReportUnreadable(fResourcePath(record->_folder), record->_folder, record->_sgResName, cause,
                    fixedLine != nullptr ? fixedLine : "");
}

int QC_FILE_SYSTEM::fLoadResource(QS_RESOURCE* record) {
  // A null record returns -1 without logging.
  if (record == nullptr) return -1;
  const std::string path = fResourcePath(record->_folder);
  // The pack's path type picks the source: a file is read as an archive, a folder as loose files.
  switch (fGetPathType(path)) {
    case 1:
      return fLoadFromArchive(record, path);
    case 2:
      return fLoadLooseFile(record, path + "/" + host_files::fSystemPath(record->_sgResName));
    case 3:
      fLogUnread(record, "neither an archive nor a folder");
      return -1;
    default:
      fLogUnread(record, fMissingCause());
      return -1;
  }
}

int QC_FILE_SYSTEM::fLoadLooseFile(QS_RESOURCE* record, const std::string& path) {
  std::string cause;
  std::uint64_t length = 0;
  std::FILE* stream = fOpenRegularFile(path, &cause, &length);
  if (stream == nullptr) {
    fLogUnread(record, cause);
    return -108;
  }
  // The size counts a terminating NUL and must fit the record's 32-bit size.
  if (length >= 0xFFFFFFFFull) {
    std::fclose(stream);
    fLogUnread(record, "too large");
    return -109;
  }
  const auto n = static_cast<std::size_t>(length);
  // One byte more for the terminating NUL.
  auto* buffer = static_cast<char*>(std::malloc(n + 1));
  // On failure the record is not touched.
  if (buffer == nullptr || std::fread(buffer, 1, n, stream) < n) {
    fLogUnread(record, buffer == nullptr ? "out of memory" : "truncated");
    std::free(buffer);
    std::fclose(stream);
    return -109;
  }
  std::fclose(stream);
  buffer[n] = '\0';
  // The old contents are dropped only after the new read has succeeded, so a failure leaves the
  // record as it was.
  dropHeld(record);
  // The size counts the NUL: a 10-byte file gives 11.
  record->_size = static_cast<std::uint32_t>(n + 1);
  record->_data = buffer;
  record->_kind = QE_RES_BYTES;
  return 1;
}

int QC_FILE_SYSTEM::fLoadFromArchive(QS_RESOURCE* record, const std::string& path) {
  // An entry is only ever read with its pack's password; without one (or without a name) there
  // is nothing to read.
  if (record->_sgPass.empty() || record->_sgResName.empty()) {
    fLog("res->_sgPass= " + record->_sgPass);
    fLog("res->_sgResName= " + record->_sgResName);
    fLogUnread(record, record->_sgPass.empty() ? "no password" : "no entry name");
    return -1;
  }
  void* data = nullptr;
  std::uint32_t size = 0;
  // The reader fills data and size. The record takes them only on OK.
  const QE_ZIP_RESULT result = QC_ZIP_READER::fReadEntry(path, record->_sgResName, record->_sgPass, data, size);
  // The fixed line comes first, then one line naming pack, entry and cause; both only the first
  // time the entry fails.
  int code = -1;
  const char* fixedLine = nullptr;
  switch (result) {
    case QE_ZIP_RESULT::OK:
      // The previous contents are dropped only once the new bytes are in hand.
      dropHeld(record);
      record->_size = size;
      record->_data = data;
      record->_kind = QE_RES_BYTES;
      return 1;
    case QE_ZIP_RESULT::MISSING:
    case QE_ZIP_RESULT::NOT_ARCHIVE:
    case QE_ZIP_RESULT::EMPTY:
    case QE_ZIP_RESULT::TRUNCATED:
      fixedLine = " zipfile is NULL ";
      break;
    case QE_ZIP_RESULT::NO_FIRST_ENTRY:
      fixedLine = " UNZ_OK != unzGoToFirstFile(zipfile) ";
      break;
    // A missing entry logs only the line that names pack, entry and cause.
    case QE_ZIP_RESULT::NOT_FOUND:
      break;
    case QE_ZIP_RESULT::BAD_HEADER:
    case QE_ZIP_RESULT::WRONG_PASSWORD:
    case QE_ZIP_RESULT::UNSUPPORTED:
      fixedLine = "UNZ_OK != unzOpenCurrentFilePassword(zipfile,res->_sgPass.c_str())";
      break;
    case QE_ZIP_RESULT::TRUNCATED_ENTRY:
    case QE_ZIP_RESULT::DAMAGED:
    case QE_ZIP_RESULT::NO_MEMORY:
      fixedLine = "zip file Read Error";
      // Only read failures give -109. Every other failure stays -1.
      code = -109;
      break;
  }
  fLogUnread(record, QC_ZIP_READER::fDescribe(result), fixedLine);
  return code;
}

int QC_FILE_SYSTEM::fOpenResourceStream(QS_RESOURCE* record) {
  if (record == nullptr) return -1;
  std::string path = fResourcePath(record->_folder);
  // Streams come from loose files only; an archive entry has no stream to hand out.
  switch (fGetPathType(path)) {
    case 0:
      fLogUnread(record, fMissingCause());
      return -1;
    case 1:
      // An archive pack is refused even when the entry exists inside it.
      fLogUnread(record, "archive entries cannot be streamed");
      return -1;
    case 3:
      fLogUnread(record, "neither an archive nor a folder");
      return -1;
    // Only a folder pack goes on.
    default:
      break;
  }
  path += "/" + host_files::fSystemPath(record->_sgResName);
  std::string cause;
  std::uint64_t length = 0;
  std::FILE* stream = fOpenRegularFile(path, &cause, &length);
  if (stream == nullptr) {
    fLogUnread(record, cause);
    return -108;
  }
  dropHeld(record);
  // The size is the file length without a NUL. A file of 0xFFFFFFFF bytes or more records 0.
  record->_size = length < 0xFFFFFFFFull ? static_cast<std::uint32_t>(length) : 0;
  record->_data = stream;
  record->_kind = QE_RES_BYTES;
  // Marks the data for fclose, so dropHeld and fCloseResourceStream do not free it.
  record->_stream = true;
  return 1;
}

void QC_FILE_SYSTEM::fCloseResourceStream(QS_RESOURCE* record) {
  if (record == nullptr) return;
  // Only a stream is closed. A record holding bytes keeps them, while the fields below are reset
  // in either case.
  if (record->_kind == QE_RES_BYTES && record->_stream && record->_data != nullptr) {
    std::fclose(static_cast<std::FILE*>(record->_data));
    record->_data = nullptr;
    record->_kind = QE_RES_NONE;
    record->_stream = false;
  }
  record->_ready = false;
  record->_size = 0;
  record->_subscribers = 0;
}

void QC_FILE_SYSTEM::fFreeResource(QS_RESOURCE* record) {
  // Other kinds are untouched. The kind becomes QE_RES_NONE only after the contents are dropped.
  if (record == nullptr || record->_kind != QE_RES_BYTES) return;
  dropHeld(record);
  record->_kind = QE_RES_NONE;
}

int QC_FILE_SYSTEM::fReadFile(const std::string& path, void* buffer, std::size_t size) {
  std::FILE* stream = fOpenRegularFile(path);
  if (stream == nullptr) return -1;
  const std::size_t read = std::fread(buffer, 1, size, stream);
  std::fclose(stream);
  // A file shorter than size gives -109. The bytes it did hold stay in buffer.
  return read == size ? 1 : -109;
}

std::FILE* QC_FILE_SYSTEM::fOpenRegularFile(const std::string& path, std::string* cause, std::uint64_t* size) {
  host_files::QE_FOUND found = host_files::QE_FOUND::kUnopened;
  std::FILE* stream = host_files::fOpenRegularFile(path.c_str(), &found, size);
  // The cause is written only on failure.
  if (stream == nullptr && cause != nullptr) *cause = host_files::fDescribe(found);
  return stream;
}

namespace {

// The result of a whole read of the file at path, its cause told (error: errno right after it).
int wholeReadResult(host_files::QE_FOUND found, int error, const std::string& path, std::string* cause) {
  using host_files::QE_FOUND;
  // The cause is written for every outcome, a successful read included.
  if (cause != nullptr) *cause = host_files::fWhyNotRead(found, error, path, QC_FILE_SYSTEM::kLargestReadFile);
  switch (found) {
    case QE_FOUND::kFile: return 1;
    case QE_FOUND::kMissing: return 0;
    case QE_FOUND::kReadError: return -109;
    default: return -108;
  }
}

}  // namespace

int QC_FILE_SYSTEM::fReadRegularFile(const std::string& path, std::string& bytes, std::string* cause) {
  // Clearing errno first means only this read's error reaches the cause.
  errno = 0;
  const host_files::QE_FOUND found = host_files::fReadRegularFile(path.c_str(), bytes, kLargestReadFile);
  return wholeReadResult(found, errno, path, cause);
}

int QC_FILE_SYSTEM::fReadPrivateFile(const std::string& path, std::string& bytes, std::string* cause) {
  // Cleared first, so every failure returns empty bytes.
  bytes.clear();
  const QC_PRIVATE_FOLDER folder(path, false);
  if (folder.fResult() != 1) {
    if (cause != nullptr) *cause = folder.fCause();
    // The folder's own result is returned as it is.
    return folder.fResult();
  }
  // A file another user owns or can write to holds nothing that is surely the user's.
  const std::string file = folder.fPath();
  const std::string notPrivate = host_files::fWhyFileNotPrivate(folder.fDescriptor(), folder.fName().c_str(), file);
  if (!notPrivate.empty()) {
    if (cause != nullptr) *cause = notPrivate;
    return kNotPrivate;
  }
  errno = 0;
  const host_files::QE_FOUND found =
      host_files::fReadRegularFileIn(folder.fDescriptor(), folder.fName().c_str(), bytes, kLargestReadFile);
  // The cause is still filled for a foreign link, even though that case returns 0 below.
  const int read = wholeReadResult(found, errno, file, cause);
  // Nothing of the user's is there: a link another user owns is never followed, and the next
  // replacement of the file takes its place.
  return found == host_files::QE_FOUND::kForeignLink ? 0 : read;
}

int QC_FILE_SYSTEM::fWriteFile(const std::string& path, const void* buffer, std::size_t size,
                               std::ios::openmode mode) {
  // Output mode is always added to the caller's mode, and the path is turned into the system's
  // form.
  std::ofstream stream(host_files::fSystemPath(path), mode | std::ios::out);
  if (!stream) return -1;
  stream.write(static_cast<const char*>(buffer), static_cast<std::streamsize>(size));
  stream.close();
  // The state after close covers both the write and the flush.
  return stream ? 1 : -1;
}

}  // namespace QOR
