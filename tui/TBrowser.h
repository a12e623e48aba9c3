#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/LargestFiles.h"
#include "core/discover/Statistics.h"
#include "tui/Rows.h"
#include "tui/TScreen.h"
#include "tui/TerminalTree.h"

namespace varnelok {

// What the column after the size shows: the share bar, the percentage, both, or nothing.
enum class TGraph : unsigned char { Bar, Percent, Both, None };

// The terminal's browser of a tree: one folder's folders and files in one list, walked
// and acted on with ncdu's keys. Reads and changes the tree only through core.
class TBrowser {
 public:
  // Both must outlive the browser.
  TBrowser(TShownTree& shown, TScreen& screen);
  // Answers keys until q. Returns the exit status: 0.
  int Run();

 private:
  // The list.
  void Open(TNode* folder, std::string_view select = {});
  void Rebuild();
  void Resort();
  void SelectName(std::string_view name);
  const TRow* Selected() const { return Rows.empty() ? nullptr : &Rows[Cursor]; }
  int ListRows() const;
  void Move(long delta);
  void GoUp();
  void OpenSelected();
  void SortBy(TSortKey key);

  // Keys: false ends the program.
  bool HandleKey(int key);
  bool HandleFoundKey(int key);

  // Drawing.
  void Draw();
  void DrawHeader();
  void DrawRows();
  void DrawRow(int line, const TRow& row, bool selected);
  std::string RowFigures(const TRow& row) const;
  void DrawFooter();
  void DrawInfo();
  void DrawHelp();
  std::vector<std::string> InfoLines(const TRow& row) const;

  // Prompts on the footer line.
  bool Confirm(const std::string& question);
  bool AskText(const std::string& prompt, std::string& text);
  std::string NameOnScreen(std::string_view name, int columns) const;

  // Actions.
  void SwitchMeasure();
  void Rescan();
  // The row selected, when entries of the tree shown may be acted on; null, with the reason
  // in Message ("Not this machine's disk: " and nothing), when not.
  const TRow* RowToActOn(const char* nothing);
  void Trash();
  void Delete();
  void Find();
  void Menu();
  void SwitchGrowth();
  void ShowStatistics();
  void OpenStatRow();
  void ShowList(const std::string& title, const std::function<std::vector<TFileRef>()>& query, size_t cursor = 0);
  void OpenFound();
  TNode* Holder() const;
  std::string_view OwnName(const TRow& row) const;
  bool RemoveFromTree(const TRow& row);
  std::string RowPath(const TRow& row) const;
  bool StillWhatWasSeen(const TRow& row, const std::string& path);

  TShownTree& Shown;
  TScreen& Screen;
  TNode* Current = nullptr;
  std::vector<TRow> Rows;
  size_t Cursor = 0;
  size_t Top = 0;
  TSortKey Sort = TSortKey::Size;
  bool Reversed = false;
  TGraph Graph = TGraph::Bar;
  bool Counts = false;
  bool Info = false;
  bool Help = false;
  std::string Message;   // a line in the footer until the next key

  // A list of entries below the folder (the matches of a search by name, a list of the
  // menu), shown in place of the folder while Finding; made again by ListQuery after an
  // entry of it went.
  bool Finding = false;
  std::string ListTitle;
  std::function<std::vector<TFileRef>()> ListQuery;
  std::vector<std::string> FoundPaths;     // below the folder searched
  std::vector<TNode*> FoundHolders;        // the folder that holds each match
  std::vector<std::string_view> FoundNames;   // each match's own name there

  // The rows of the statistics of the folder, shown while InStatistics; Enter lists the
  // files of one.
  bool InStatistics = false;
  std::vector<TStatRow> StatRows;
  std::vector<std::string> StatNames;
};

}  // namespace varnelok
