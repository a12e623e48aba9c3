/*
 * Wraps the one ncurses screen of the process: the constructor sets the locale, starts curses and
 * makes the colour pairs, and the destructor gives the terminal back if the start worked. Between
 * them a picture is made with Clear, Put and Fill and reaches the terminal with Show. Looks become
 * attributes in one place, by colour pair or, without colours, by reverse and bold.
 */
#include "tui/TScreen.h"

#include <langinfo.h>
#include <ncurses.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace varnelok {

const int TScreen::KeyResize = KEY_RESIZE;
// The codes are copied out of the ncurses macros here, so that users of TScreen.h need not include
// ncurses.h.
const int TKeys::Up = KEY_UP, TKeys::Down = KEY_DOWN, TKeys::Left = KEY_LEFT, TKeys::Right = KEY_RIGHT,
          TKeys::PageUp = KEY_PPAGE, TKeys::PageDown = KEY_NPAGE, TKeys::Home = KEY_HOME, TKeys::End = KEY_END,
          TKeys::Enter = KEY_ENTER, TKeys::Backspace = KEY_BACKSPACE;

namespace {

// The colour pair of each look, by TLook's order; 0 for none.
constexpr short PairOf[] = {0, 1, 2, 3, 4, 5, 6};

// NO_COLOR counts only when it is set and not empty.
bool NoColour() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

}  // namespace

TScreen::TScreen() {
  // The locale must be set before the character set is asked for and before initscr, as both go by
  // it.
  std::setlocale(LC_ALL, "");
  Unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // Esc alone is a key here: waiting long for what might follow it only slows it down.
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
  if (initscr() == nullptr) return;
  Started = true;
  cbreak();
  noecho();
  // Without newline translation Enter arrives as a carriage return, not as a line feed.
  nonl();
  keypad(stdscr, TRUE);
  curs_set(0);
  Colours = has_colors() && !NoColour();
  if (Colours) {
    start_color();
    // Default colours must be on before init_pair may take -1, which keeps the terminal's own
    // background.
    use_default_colors();
    init_pair(1, COLOR_GREEN, -1);
    init_pair(2, COLOR_WHITE, COLOR_BLUE);
    init_pair(3, COLOR_BLACK, COLOR_CYAN);
    init_pair(4, COLOR_RED, -1);
    init_pair(5, COLOR_BLUE, -1);
    init_pair(6, COLOR_YELLOW, -1);
  }
}

TScreen::~TScreen() {
  // Without a successful initscr there is no curses screen to end.
  if (Started) endwin();
}

int TScreen::Rows() const { return LINES; }
int TScreen::Columns() const { return COLS; }

void TScreen::Clear() { erase(); }

namespace {

attr_t AttributeOf(TLook look, bool colours) {
  const auto index = static_cast<size_t>(look);
  if (colours) {
    // The look's place in TLook picks the pair: Mark is 4, so it gets red. The order of PairOf and
    // of the init_pair calls must follow the enum.
    attr_t attr = PairOf[index] != 0 ? COLOR_PAIR(PairOf[index]) : A_NORMAL;
    if (look == TLook::Header || look == TLook::Selected || look == TLook::Folder) attr |= A_BOLD;
    return attr;
  }
  switch (look) {
    case TLook::Header:
    case TLook::Selected: return A_REVERSE;
    case TLook::Folder:
    case TLook::Mark: return A_BOLD;
    default: return A_NORMAL;
  }
}

}  // namespace

void TScreen::Put(int row, int column, std::string_view text, TLook look) {
  if (row < 0 || row >= LINES || column >= COLS) return;
  attrset(AttributeOf(look, Colours));
  // A string_view need not end in a null byte, so the length is passed along.
  mvaddnstr(row, column, text.data(), static_cast<int>(text.size()));
  attrset(A_NORMAL);
}

void TScreen::Fill(int row, int column, TLook look) {
  if (row < 0 || row >= LINES || column >= COLS) return;
  Put(row, column, std::string(static_cast<size_t>(COLS - column), ' '), look);
}

void TScreen::Show() { refresh(); }

int TScreen::ReadKey(int timeoutMs) {
  // The timeout is set anew for each read, so a short wait during a scan does not carry over to
  // the browser's endless one.
  timeout(timeoutMs);
  const int key = getch();
  return key == ERR ? -1 : key;
}

}  // namespace varnelok
