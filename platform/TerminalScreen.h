#pragma once
// The TextScreen on a real terminal (ncurses, wide-character build). The
// program's 80x25 picture is kept here and drawn at the top left of the
// terminal on a blue background. A terminal of 24 rows shows rows 1 to 23 and
// the key help on row 24 (see setCompactHelp); a smaller one shows a one-line
// notice until it is big enough again, then the picture is repainted (Ctrl-L
// repaints too). Keys are read as bytes and decoded by KeyDecoder; keys typed
// while the notice is shown are discarded. The size is always the terminal's
// own, never LINES or COLUMNS from the environment.
//
// A terminal that cannot place the cursor at a given row and column (TERM
// unset, unknown, dumb or hard-copy) is refused before anything is drawn.
//
// Every signal whose default action ends the process ends the program with
// the terminal given back. Those that only ask it to end (INT, TERM, HUP,
// USR1, ALRM, PIPE, the real-time signals, ...) are seen by the next
// pollKey() or flush(), which throws ProgramEnded, and runFullScreenProgram()
// turns that into an orderly exit; those whose default also dumps core (SEGV,
// ABRT, QUIT, TRAP, SYS, XCPU, ...) restore the terminal in the handler with
// async-signal-safe calls and are raised again. A signal ignored when the
// program started stays ignored. The terminal going away counts as a hang-up.
//
// While the terminal changes hands (from suspend() to the exec, and in the
// next program from its start until it has taken the terminal) the signals
// that can come from outside are held, not lost: each program lets them
// through only once it can give the terminal back on them.

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/CellGrid.h"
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
  void setCompactHelp(std::string_view text) override;
  // Glyphs show on a UTF-8 terminal; elsewhere a glyph's cell shows ".".
  bool showsGlyphs() const override { return utf8_; }
  void writeGlyph(char32_t glyph) override;
  Picture picture() const override;
  void showPicture(const Picture& picture) override;

  // Give the terminal modes, attributes and cursor back as the user had them
  // before the process is replaced by another program of the suite, which
  // takes over the same alternate screen: the user's own screen stays hidden
  // between the two. Signals that ask the program to end are held from here
  // across the exec; the next program acts on them once it has taken the
  // terminal. Throws ProgramEnded, with the terminal still taken, when such a
  // signal has already arrived.
  void suspend();
  // Full-screen again after suspend(), the picture repainted; held signals
  // are let through.
  void resume();
  // Give the terminal back for good, leaving the alternate screen; idempotent.
  void restore();
  // The signal that asked the program to end, or 0 when none has.
  int endSignal() const;

 private:
  using Row = CellRow;

  void checkSignals();
  void render();
  void drawRow(int terminalRow, const Row& row);
  Row compactRow() const;
  void waitForInput();
  KeyCode takeKey();
  bool tooSmall() const;
  int shownRows() const;
  short pairFor(int foreground, int background, bool& bold);

  void noteCursor();

  CellGrid grid_;  // the picture, drawn from here on every render
  std::string compactHelp_;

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
