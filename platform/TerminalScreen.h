#pragma once
// The TextScreen on a real terminal (ncurses, wide-character build). The
// program's 80x25 picture is kept here and drawn at the top left of the
// terminal on a blue background; a smaller terminal shows a one-line notice
// until it is big enough again, then the picture is repainted (Ctrl-L
// repaints too). Keys are read as bytes and decoded by KeyDecoder.
//
// SIGINT, SIGTERM and SIGHUP (and the terminal going away) end the program:
// the next pollKey() or flush() throws ProgramEnded, which
// runFullScreenProgram() turns into an orderly exit. Crash signals restore
// the terminal with async-signal-safe calls and are raised again.

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/KeyDecoder.h"
#include "platform/TextScreen.h"

namespace platform {

// Thrown by pollKey() and flush() once a signal has asked the program to end.
// Deliberately not a std::exception, so that handlers for those let it pass.
struct ProgramEnded {
  int signal;
};

struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Terminal colour for one palette index: curses colour number and whether
// bold stands in for the bright half of the palette on an 8-colour terminal.
struct TerminalColour {
  short colour;
  bool bold;
};
// pcIndex 0..15 (PC text palette: 1 blue, 7 light grey, 15 bright white)
// for a terminal of `terminalColours` colours.
TerminalColour terminalColourFor(int pcIndex, int terminalColours);

// The character shown for one code-page-437 byte: the box-drawing line
// characters as Unicode in a UTF-8 locale, else as - | +; printable ASCII as
// itself; anything else as a blank.
wchar_t terminalGlyphFor(char cp437, bool utf8);

class TerminalScreen final : public TextScreen {
 public:
  // Takes over the terminal on standard input and output; throws
  // TerminalUnavailable with the reason when it cannot.
  TerminalScreen();
  ~TerminalScreen() override;
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // TextScreen
  void clear() override;
  void selectColourTextMode() override {}
  void setColour(int foreground, int background) override;
  void placeCursor(int row, int column, CursorShape shape) override;
  void write(std::string_view text) override;
  void writeLine(std::string_view text) override;
  // Waits up to a few tens of milliseconds for a key when none is waiting.
  KeyCode pollKey() override;
  void flush() override;

  // Give the terminal back as the user had it, before the process is
  // replaced by another program.
  void suspend();
  // Full-screen again after suspend(), the picture repainted.
  void resume();
  // Give the terminal back for good; idempotent.
  void restore();

 private:
  struct Cell {
    char ch = ' ';
    int foreground = LightGrey;
    int background = Black;
  };

  void put(std::string_view text);
  void checkSignals();
  void render();
  void waitForInput();
  KeyCode takeKey();
  bool tooSmall() const;
  short pairFor(int foreground, int background, bool& bold);

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int foreground_ = LightGrey;
  int background_ = Black;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  CursorShape shape_ = CursorShape::Hidden;

  KeyDecoder decoder_;
  bool utf8_ = false;
  int colours_ = 0;
  std::map<std::pair<short, short>, short> pairs_;
  bool dirty_ = true;
  bool cursorMoved_ = false;  // cursor moved or changed shape since the last render
  int shownCursorRow_ = 0, shownCursorColumn_ = 0;
  CursorShape shownShape_ = CursorShape::Hidden;
  bool repaintAll_ = true;
  bool active_ = false;
  bool suspended_ = false;
  void* screen_ = nullptr;  // the ncurses SCREEN
};

}  // namespace platform
