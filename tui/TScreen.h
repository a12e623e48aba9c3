#pragma once

#include <string>
#include <string_view>

namespace varnelok {

// What a piece of text on the screen stands for; each has its colour when the terminal
// has colours and NO_COLOR is not set, and its plain attribute otherwise.
enum class TLook : unsigned char { Plain, Bar, Header, Selected, Mark, Folder, Dim };

// The terminal, through ncurses: started in the locale of the environment, so that a
// UTF-8 terminal gets block bars and names in UTF-8 and any other locale plain ASCII.
// Every piece of text handed in must already be screen text (Rows.h: ScreenText).
class TScreen {
 public:
  // Takes the terminal of standard input and output. Ready() says whether that worked.
  TScreen();
  ~TScreen();
  TScreen(const TScreen&) = delete;
  TScreen& operator=(const TScreen&) = delete;

  bool Ready() const { return Started; }
  bool Utf8() const { return Unicode; }
  int Rows() const;
  int Columns() const;

  void Clear();
  // Puts text at row, column; what runs past the right edge is cut off by the terminal.
  void Put(int row, int column, std::string_view text, TLook look = TLook::Plain);
  // Fills a row from column on with blanks in look.
  void Fill(int row, int column, TLook look);
  void Show();
  // The next key, or -1 when none came within timeoutMs (negative: waits for one). The
  // terminal's size change comes as KeyResize.
  int ReadKey(int timeoutMs);

  static const int KeyResize;

 private:
  bool Started = false;
  bool Unicode = false;
  bool Colours = false;
};

// Key codes of ncurses that the interface reads, without its header.
struct TKeys {
  static const int Up, Down, Left, Right, PageUp, PageDown, Home, End, Enter, Backspace;
};

}  // namespace varnelok
