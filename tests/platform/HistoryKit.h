#pragma once

#include <string>
#include <vector>

#include "core/Scan.h"
#include "core/TextReport.h"
#include "platform/HistoryStore.h"
#include "platform/LinuxFileSystem.h"

namespace varnelok::testing {

// Scans directory and records it in the history under root as if at time, thinned by
// keep (null: never). The error and the warnings, one a line; empty when all went well.
inline std::string RecordAt(const std::string& root, const std::string& directory, int64_t time,
                            const TKeepPolicy* keep = nullptr) {
  TFolderTree tree;
  TTextOutput text;
  TProgramState state;
  TLinuxFileSystem fs;
  TScanEnv env{tree, fs, text, state};
  ScanDirectory(env, directory, {});
  THistoryRecord record;
  record.Tree = &tree;
  record.Info.ProgName = "varnelok";
  record.Info.Timestamp = time;
  record.Info.HasTimestamp = true;
  record.Keep = keep;
  std::string error;
  std::vector<std::string> warnings;
  THistoryStore(root, HistoryDirectory(directory)).Record(record, error, warnings);
  for (const std::string& w : warnings) error += (error.empty() ? "" : "\n") + w;
  return error;
}

}  // namespace varnelok::testing
