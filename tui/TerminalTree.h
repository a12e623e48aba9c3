#pragma once

#include <iosfwd>
#include <string>

#include "core/CommandLine.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "platform/GlobExcluder.h"

namespace varnelok {

class TScreen;

// Where the tree that the terminal shows came from.
enum class TTreeOrigin : unsigned char { Disk, SavedScan, Remote };

// The tree the terminal shows, with what a rescan of part of it needs.
struct TShownTree {
  TFolderTree Tree;
  TTextOutput Text;
  TProgramState State;
  TFileSystem* Fs = nullptr;   // non-owning; the program's
  TGlobExcluder Exclude;       // the scan's patterns, which Filter points to
  TScanFilter Filter;
  TScanOptions Options;        // of the scan, for rescans of a folder
  TTreeOrigin Origin = TTreeOrigin::Disk;
  bool Growth = false;         // shows the change since a saved scan
  std::string Title;           // the directory, saved scan or address shown

  // Whether the tree stands for this machine's disk: rescans, trash and delete.
  bool OnDisk() const { return Origin == TTreeOrigin::Disk; }
};

// Reads what the command line asks for that must come before the screen takes the
// terminal: a saved scan, a remote scan (ssh may ask for a password), the saved scan of
// --compare. False with the message on err.
bool ReadBeforeScreen(const TCommandLine& line, TFileSystem& fs, TShownTree& shown, TFolderTree& saved,
                      std::ostream& err);

// Scans the command line's directory on the screen, showing progress, when the tree is of
// the disk; a stopped scan keeps what was walked. Then the growth view against saved, for
// --compare. False with the message on err when the scan options are bad.
bool ScanOnScreen(const TCommandLine& line, TScreen& screen, TShownTree& shown, TFolderTree& saved, std::ostream& err);

}  // namespace varnelok
