#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "core/Scan.h"

namespace varnelok {

class TFilesPane;
class TFindBar;
class TNameSearch;

// What Find gets from the window. Non-owning: the window owns all of it.
struct TFindHost {
  TFolderTree* Tree = nullptr;
  const TProgramState* State = nullptr;
  TFilesPane* Files = nullptr;                  // where the matches are listed
  std::function<TNode*()> CurrentFolder;        // the folder searched below; null for none
  std::function<void(const TNode*)> SelectFolder;
  std::function<bool()> Busy;                   // a scan writes the tree now
  std::function<void()> ShowFiles;              // turns the files pane on
  std::function<void()> FillFiles;             // lists the current folder's files again
  std::function<void()> FocusTree;
};

// Edit > Find: a search box above the files pane for folders and files by name below the
// folder at the tree's cursor (TNamePattern), with the matches listed in the files pane.
// The search runs on the window's thread in slices of a few milliseconds, so the window
// keeps painting on any tree; every change of the text starts it again, and a change of
// the tree ends it and drops what it found. Choosing a match selects it in the tree (a
// file: its folder); closing the box lists that folder's files again, with the file
// selected.
class TFindAction : public QObject {
  Q_OBJECT
 public:
  static constexpr size_t MatchLimit = 1000;   // rows listed; all matches are counted
  static constexpr int SliceMs = 8;            // the longest a slice keeps the event loop

  TFindAction(TFindHost host, QObject* parent);
  ~TFindAction() override;

  TFindBar* Bar() const { return Box; }
  // Ctrl+F: shows the box (and the files pane) and searches for its text again.
  void Open();
  void Close();
  bool Searching() const { return Search != nullptr; }

  // The window's signals.
  void TreeClearing();
  void TreeChanged();

 signals:
  // A search ended and its matches are listed.
  void Listed();

 private:
  TFindHost Host;
  TFindBar* Box = nullptr;
  std::unique_ptr<TNameSearch> Search;
  QTimer Slices;
  bool FirstWanted = false;     // Enter came before the matches
  const TNode* ChosenFolder = nullptr;   // of the match chosen last, for when the box closes
  std::string ChosenFile;

  void Restart();
  void Slice();
  void List();
  void Choose(int row);
  void ChooseFirst();
  void Closed();
};

}  // namespace varnelok
