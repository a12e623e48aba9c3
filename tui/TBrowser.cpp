/*
 * Runs an interactive list of one folder at a time: Run draws, waits for a key and hands it to a
 * handler until one returns false. Open fills Rows for a folder and also ends the search and
 * statistics views, so going up, coming back and rebuilding all pass through it. Resort and
 * SelectName then put the rows in order and the cursor back on an entry by name. Cursor is an
 * index into Rows, so code that changes Rows must set it again.
 */
#include "tui/TBrowser.h"

#include <algorithm>

namespace varnelok {

TBrowser::TBrowser(TShownTree& shown, TScreen& screen) : Shown(shown), Screen(screen) {
  Open(Shown.Tree.First());
}

int TBrowser::Run() {
  for (;;) {
    Draw();
    const int key = Screen.ReadKey(-1);
    // No key came, so the loop only draws again, and Message stays for the next real key.
    if (key < 0) continue;
    Message.clear();
    if (Help) {
      // A key that closes the help does nothing else; a resize leaves it open, to be drawn at the
      // new size.
      Help = key == TScreen::KeyResize;
      continue;
    }
    if (!(Finding || InStatistics ? HandleFoundKey(key) : HandleKey(key))) return 0;
  }
}

void TBrowser::Open(TNode* folder, std::string_view select) {
  if (folder == nullptr) return;
  Current = folder;
  Finding = false;
  InStatistics = false;
  Rows = RowsOf(*folder, Shown.Tree.Measure());
  if (Shown.Growth) {
    // The growth view knows the change of folders only.
    std::erase_if(Rows, [](const TRow& row) { return row.Folder == nullptr; });
    // This comes after the file rows are dropped, since Folder is null in those, and before
    // Resort, so that sorting by size ranks folders by their change.
    for (TRow& row : Rows) row.Size = row.Folder->Change;
  }
  Cursor = Top = 0;
  Resort();
  SelectName(select);
}

void TBrowser::Rebuild() {
  // The name is copied because Open replaces Rows, and with it the row that Selected() points to.
  const std::string name = Selected() != nullptr ? std::string(Selected()->Name) : std::string();
  const size_t at = Cursor;
  Open(Current, name);
  // The selected entry went away: its neighbour takes its place.
  if (!name.empty() && (Selected() == nullptr || Selected()->Name != name)) {
    // With the cursor on index 4 of five rows and that entry gone, four rows remain and min(4, 3)
    // selects the last. An empty list gives 0.
    Cursor = std::min(at, Rows.empty() ? 0 : Rows.size() - 1);
  }
}

void TBrowser::Resort() { SortRows(Rows, Sort, Reversed); }

void TBrowser::SelectName(std::string_view name) {
  if (name.empty()) return;
  for (size_t i = 0; i < Rows.size(); ++i) {
    if (Rows[i].Name == name) {
      Cursor = i;
      return;
    }
  }
}

// Three screen lines are kept from the list, so 24 lines leave 21 for rows. The minimum of 1 keeps
// paging moving in a tiny terminal.
int TBrowser::ListRows() const { return std::max(1, Screen.Rows() - 3); }

void TBrowser::Move(long delta) {
  if (Rows.empty()) return;
  const long last = static_cast<long>(Rows.size()) - 1;
  // The sum is signed, so moving up from row 0 gives -1 and is clamped to 0 instead of wrapping
  // round. In ten rows, 7 + 21 ends at 9.
  Cursor = static_cast<size_t>(std::clamp(static_cast<long>(Cursor) + delta, 0L, last));
}

void TBrowser::GoUp() {
  if (Finding || InStatistics) {
    // The search and statistics views lie over Current, so leaving one opens that same folder, not
    // its parent.
    Open(Current);
    return;
  }
  if (Current->Parent == nullptr) return;
  // The folder being left becomes the selected row of its parent, so opening the selection goes
  // straight back down.
  const std::string name(Current->NameView());
  Open(Current->Parent, name);
}

void TBrowser::OpenSelected() {
  const TRow* row = Selected();
  if (row == nullptr) return;
  if (InStatistics) {
    OpenStatRow();
  } else if (Finding) {
    OpenFound();
  } else if (row->Folder != nullptr) {
    Open(row->Folder);
  }
}

void TBrowser::SortBy(TSortKey key) {
  // The same key again turns the order round, as in ncdu.
  Reversed = Sort == key ? !Reversed : false;
  Sort = key;
  // Sorting moves the rows but not Cursor, so the selected entry is found again by its name.
  const std::string name = Selected() != nullptr ? std::string(Selected()->Name) : std::string();
  Resort();
  SelectName(name);
}

bool TBrowser::HandleKey(int key) {
  switch (key) {
    case 'q': return false;
    case 'k': case 0x10: Move(-1); break;   // Up, Ctrl-P
    case 'j': case 0x0e: Move(1); break;    // Down, Ctrl-N
    case 'l': case '\r': case '\n': OpenSelected(); break;
    case 'h': case '<': case 0x7f: case 0x08: GoUp(); break;
    case 's': SortBy(TSortKey::Size); break;
    case 'n': SortBy(TSortKey::Name); break;
    case 'C': SortBy(TSortKey::Items); break;
    case 'M': SortBy(TSortKey::Time); break;
    case 'a': SwitchMeasure(); break;
    case 'c': Counts = !Counts; break;
    // The modulus is the number of TGraph values: None is 3, and (3 + 1) % 4 returns to Bar. A new
    // value needs a new modulus.
    case 'g': Graph = static_cast<TGraph>((static_cast<int>(Graph) + 1) % 4); break;
    case 'i': Info = !Info; break;
    case 'r': Rescan(); break;
    case '/': Find(); break;
    case 'm': Menu(); break;
    case 'd': Trash(); break;
    case 'D': Delete(); break;
    case '?': Help = true; break;
    default:
      // These codes are variables defined in another source file, not constant expressions, so
      // they cannot be case labels.
      if (key == TKeys::Up) Move(-1);
      if (key == TKeys::Down) Move(1);
      if (key == TKeys::PageUp) Move(-ListRows());
      if (key == TKeys::PageDown) Move(ListRows());
      if (key == TKeys::Home) Move(-static_cast<long>(Rows.size()));
      if (key == TKeys::End) Move(static_cast<long>(Rows.size()));
      if (key == TKeys::Right || key == TKeys::Enter) OpenSelected();
      if (key == TKeys::Left || key == TKeys::Backspace) GoUp();
      break;
  }
  return true;
}

bool TBrowser::HandleFoundKey(int key) {
  // A row of the statistics stands for many files: Enter lists them, to act on there.
  if (InStatistics && (key == 'd' || key == 'D' || key == 'i')) {
    Message = "Enter lists the files of the row; d, D and i act on one of them there";
    return true;
  }
  // Among the matches the list keys work; sorting and actions belong to the folder.
  switch (key) {
    // Here q only leaves the view and returns true, so the program goes on; in the plain list it
    // ends it.
    case 'q': case 27: Open(Current); return true;
    case 's': case 'n': case 'a': case 'r': case 'C': case 'M': case '/': case 'm':
      Message = "Enter opens the entry's folder; q or Left goes back to the folder";
      return true;
    default: return HandleKey(key);
  }
}

}  // namespace varnelok
