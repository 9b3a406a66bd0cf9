// Moving records between packs and the loader's dumps to the log.
#include "engine/math/int_saturation.h"
#include "engine/service/qc_log.h"
#include "engine/service/qc_resource_loader.h"

namespace QOR {

// Moves into the target pack each record of the source whose name the target lacks; records with a
// name the target already has stay in the source. An empty target means the main repository.
// Returns -1 when the source or a named target is not open, and 1 otherwise, including when both
// names give the same pack, where nothing moves.
int QC_RESOURCE_LOADER::fReplacePack(const std::string& target, const std::string& source) {
  QC_RESOURCE_PACK* from = fGetPack(source);
  if (from == nullptr) {
    fLog("Cant replace pack " + source + " does not exist");
    return -1;
  }
  if (target.empty()) return fReplaceInMain(from);
  QC_RESOURCE_PACK* to = fGetPack(target);
  if (to == nullptr) {
    fLog("Cant replace existing pack" + source + " to " + target + " does not exist");
    return -1;
  }
  if (to == from) return 1;
  // The names are gathered before any move, so the source's map is never changed while it is being
  // walked.
  std::vector<std::string> names;
  for (const auto& entry : from->fGetEntries()) {
    if (to->fFind(entry.first) == nullptr) names.push_back(entry.first);
  }
  // Each record lives in exactly one map: it leaves the source as it joins the target.
  for (const std::string& name : names) to->fAdd(from->fTake(name));
  return 1;
}

// Works like fReplacePack, with _main as the target. Names already in _main are logged "Main yes"
// and stay in the source. The others are logged "Main no" and move into _main. Always returns 1,
// and source must not be null.
int QC_RESOURCE_LOADER::fReplaceInMain(QC_RESOURCE_PACK* source) {
  fLog("Replase in main");
  std::vector<std::string> names;
  for (const auto& entry : source->fGetEntries()) {
    if (_main.count(entry.first) != 0) {
      fLog("Main yes " + entry.first);
    } else {
      fLog("Main no " + entry.first);
      names.push_back(entry.first);
    }
  }
  for (const std::string& name : names) _main[name] = source->fTake(name);
  return 1;
}

void QC_RESOURCE_LOADER::fDumpMainRepository() {
  if (_main.empty()) {
    fLog("Main repository is empty");
    return;
  }
  fLog("\nFilesInMainRepository:");
  for (const auto& entry : _main) fLog(entry.first);
}

// "End of pack" closes the dump both when the pack is open and when it is not.
void QC_RESOURCE_LOADER::fDumpPack(const std::string& name) {
  if (QC_RESOURCE_PACK* pack = fGetPack(name)) {
    fLog("Pack " + name);
    pack->fLogEntries();
  } else {
    fLog("Pack " + name + " is not open");
  }
  fLog("End of pack \n");
}

// Logs nothing for a record that is not ready, or whose type is neither bytes nor texture; record
// must not be null.
void QC_RESOURCE_LOADER::fDumpRecord(const QS_RESOURCE* record) {
  if (!record->isReady()) return;
  const char* what = nullptr;
  if (record->fGetType() == QE_RES_BYTES) what = " is a file sized of";
  if (record->fGetType() == QE_RES_TEXTURE) what = " is an image sized of";
  if (what == nullptr) return;
  fLog() << record->_sgResName << what << record->_size << " has " << record->fGetSubscribers() << " subs";
}

void QC_RESOURCE_LOADER::fDumpStatistics() {
  // The total space is the bytes the ready records were loaded from, summed at the time of the
  // dump (saturating rather than overflowing).
  long long total = 0;
  const auto add = [&total](const QS_RESOURCE* record) {
    if (record->isReady()) total += record->_size;
  };
  for (const auto& entry : _main) add(entry.second);
  for (const QC_RESOURCE_PACK* pack : _packs) {
    for (const auto& entry : pack->fGetEntries()) add(entry.second);
  }
  // _totalSpace changes here as a side effect. For example, two ready records of 1,500,000,000
  // bytes each sum to 3,000,000,000 in the long long, and that is stored as the int maximum.
  _totalSpace = fClampToInt(total);

  // The subscribed and unsubscribed counts are logged as they stand; this method does not recount
  // them.
  fLog() << "Amount of subscribed resources" << _subscribed;
  fLog() << "Amount of unscribed resources" << _unscribed;
  fLog() << "Totaly using space" << _totalSpace;
  fLog("Files:");
  // Main records come first, then each pack's records under its name, the same order as the sum.
  for (const auto& entry : _main) fDumpRecord(entry.second);
  for (const QC_RESOURCE_PACK* pack : _packs) {
    fLog("Pack " + pack->fGetName());
    for (const auto& entry : pack->fGetEntries()) fDumpRecord(entry.second);
  }
}

}  // namespace QOR
