#include "platform/TerminalScreen.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

namespace platform {
namespace {

using Millis = KeyDecoder::Millis;

constexpr Millis kIdleWait{30};  // longest wait of a poll that finds no key
constexpr char kCtrlL = '\x0C';
constexpr const char* kTooSmallNotice = "Please make the terminal at least 80 columns by 24 rows.";

// Signals whose default action ends the process, by how the terminal is
// given back. Asking signals end the program in order at its next poll; the
// core-dumping ones may come from the running code itself (a fault, abort(),
// a breakpoint, a bad system call, a resource limit), so their handler
// restores the terminal at once. The real-time signals ask too.
constexpr int kEndSignals[] = {
    SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT,
                                 SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ};
// The crash signals that only a fault of the running code raises.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Signals that can reach the process from outside while the terminal changes
// hands: typed at the keyboard, sent by kill, or by the kernel for a resource
// limit. They are blocked from just before a program gives the terminal up
// for the next one until that one has its handlers in place and the terminal
// taken, so they stay pending across exec and are acted upon by a program
// that can give the terminal back. Faults are never blocked: a fault while
// its signal is blocked ends the process past any handler.
sigset_t handOverSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kEndSignals) sigaddset(&set, sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&set, sig);
  for (int sig : kCrashSignals) sigaddset(&set, sig);
  for (int sig : kFaultSignals) sigdelset(&set, sig);
  return set;
}

// Holds those signals back: a signal that arrives meanwhile stays pending.
void holdSignals() {
  const sigset_t set = handOverSignals();
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
}

// Lets them through again: one that arrived while they were held is acted
// upon now, by whatever handler (or default action) is in place.
void releaseSignals() {
  const sigset_t set = handOverSignals();
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// What the signal handlers may touch: flags, the self-pipe that wakes a
// waiting poll, and what a crash needs to give the terminal back. Signal
// handlers cannot reach an object, so this one record is process-wide.
struct SignalState {
  volatile std::sig_atomic_t endSignal = 0;
  volatile std::sig_atomic_t resized = 0;
  volatile std::sig_atomic_t terminalTaken = 0;
  int wakeRead = -1;
  int wakeWrite = -1;
  struct termios userModes {};
  bool haveUserModes = false;
  char resetText[256] = {};
  std::size_t resetLength = 0;
  struct sigaction previous[NSIG] = {};
  bool handled[NSIG] = {};  // a handler of ours is installed
};
SignalState g_signals;

void wake() {
  if (g_signals.wakeWrite >= 0) {
    const char byte = 'x';
    [[maybe_unused]] ssize_t ignored = ::write(g_signals.wakeWrite, &byte, 1);
  }
}

extern "C" void onEndSignal(int sig) {
  const int saved = errno;
  if (g_signals.endSignal == 0) g_signals.endSignal = sig;
  wake();
  errno = saved;
}

extern "C" void onResize(int) {
  const int saved = errno;
  g_signals.resized = 1;
  wake();
  errno = saved;
}

// Async-signal-safe: write the prepared reset text, put the terminal modes
// back, then let the signal take its ordinary course.
extern "C" void onCrash(int sig) {
  if (g_signals.terminalTaken) {
    [[maybe_unused]] ssize_t ignored = ::write(STDOUT_FILENO, g_signals.resetText, g_signals.resetLength);
    if (g_signals.haveUserModes) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_signals.userModes);
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// Installs the handler unless the signal was ignored when the program
// started: an ignored signal ends nothing, and stays ignored.
void install(int sig, void (*handler)(int), int flags) {
  struct sigaction current {};
  if (::sigaction(sig, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  if (::sigaction(sig, &action, &g_signals.previous[sig]) == 0) g_signals.handled[sig] = true;
}

void installHandlers() {
  for (int sig : kEndSignals) install(sig, onEndSignal, 0);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) install(sig, onEndSignal, 0);
  install(SIGWINCH, onResize, SA_RESTART);
  for (int sig : kCrashSignals) install(sig, onCrash, SA_RESETHAND | SA_NODEFER);
}

void removeHandlers() {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!g_signals.handled[sig]) continue;
    ::sigaction(sig, &g_signals.previous[sig], nullptr);
    g_signals.handled[sig] = false;
  }
}

void appendCapability(const char* name) {
  char* text = ::tigetstr(const_cast<char*>(name));
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return;
  const std::size_t length = std::strlen(text);
  if (g_signals.resetLength + length > sizeof g_signals.resetText) return;
  std::memcpy(g_signals.resetText + g_signals.resetLength, text, length);
  g_signals.resetLength += length;
}

Millis now() {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

bool hasCapability(const char* name) {
  const char* text = ::tigetstr(const_cast<char*>(name));
  return text != nullptr && text != reinterpret_cast<const char*>(-1);
}

// Why the description of terminal type `term` could not be had: no file
// descriptor left to read it with, or no such type.
std::string unreadableDescription(const std::string& term) {
  const int probe = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  if (probe < 0) {
    return "cannot read the description of terminal type \"" + term + "\": " + std::strerror(errno);
  }
  ::close(probe);
  return "unknown terminal type \"" + term + "\"";
}

// What keeps the terminal named by TERM from showing the picture, or nothing:
// a full screen needs a known type that can put the cursor at any row and
// column. Reads the description only, so nothing is sent to the terminal.
std::string terminalTypeProblem() {
  const char* name = std::getenv("TERM");
  if (name == nullptr || *name == '\0') return "TERM is not set";
  const std::string term = name;
  int status = 0;
  if (::setupterm(term.c_str(), STDOUT_FILENO, &status) != OK) {
    if (status == 1) return "terminal type \"" + term + "\" is a hard-copy terminal";
    return unreadableDescription(term);
  }
  const bool addressable = hasCapability("cup");
  ::del_curterm(cur_term);
  if (!addressable) return "terminal type \"" + term + "\" cannot place the cursor at a given row and column";
  return {};
}

}  // namespace

TerminalColour terminalColourFor(int pcIndex, int terminalColours) {
  // PC palette order (blue, green, cyan, red, magenta, brown, grey) against
  // the ANSI order of curses (red, green, yellow, blue, magenta, cyan, white).
  static constexpr short kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int index = pcIndex & 15;
  const short base = kAnsiOf[index & 7];
  const bool bright = (index & 8) != 0;
  if (terminalColours >= 16) return {static_cast<short>(base + (bright ? 8 : 0)), false};
  return {base, bright};
}

wchar_t terminalGlyphFor(char cp437, bool utf8) {
  switch (cp437) {
    case cp437::Horizontal: return utf8 ? L'\u2500' : L'-';
    case cp437::Vertical: return utf8 ? L'\u2502' : L'|';
    case cp437::Cross: return utf8 ? L'\u253C' : L'+';
    case cp437::TopTee: return utf8 ? L'\u252C' : L'+';
    case cp437::BottomTee: return utf8 ? L'\u2534' : L'+';
    default: break;
  }
  const auto b = static_cast<unsigned char>(cp437);
  return (b >= 0x20 && b < 0x7F) ? static_cast<wchar_t>(b) : L' ';
}

TerminalScreen::TerminalScreen() {
  // Until the handlers are in place and the terminal is taken, a signal from
  // outside waits. Started by a hand-over, the program finds these signals
  // already held, and one sent during the hand-over already pending: the
  // terminal is still on the alternate screen then, and only a program that
  // has taken it can give it back.
  holdSignals();
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
  // The size comes from the terminal itself, never from LINES and COLUMNS.
  ::use_env(FALSE);
  ::use_tioctl(TRUE);
  if (const std::string problem = terminalTypeProblem(); !problem.empty()) {
    releaseSignals();
    throw TerminalUnavailable(problem);
  }

  g_signals.haveUserModes = ::tcgetattr(STDIN_FILENO, &g_signals.userModes) == 0;
  int wakePipe[2];
  if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    const int error = errno;
    releaseSignals();
    throw TerminalUnavailable(std::string("cannot create a pipe: ") + std::strerror(error));
  }
  g_signals.wakeRead = wakePipe[0];
  g_signals.wakeWrite = wakePipe[1];
  g_signals.endSignal = 0;
  g_signals.resized = 0;
  // Installed before ncurses starts, so that it leaves these signals to us.
  installHandlers();

  SCREEN* screen = ::newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    // Asked while the pipe is still open: it may be what used up the descriptors.
    const std::string reason = unreadableDescription(std::getenv("TERM"));
    removeHandlers();
    ::close(g_signals.wakeRead);
    ::close(g_signals.wakeWrite);
    g_signals.wakeRead = g_signals.wakeWrite = -1;
    releaseSignals();
    throw TerminalUnavailable(reason);
  }
  screen_ = screen;
  ::set_term(screen);
  active_ = true;

  ::cbreak();  // keys one at a time; Ctrl-C still interrupts
  ::noecho();
  ::nonl();    // Enter arrives as carriage return
  ::intrflush(stdscr, FALSE);
  ::typeahead(-1);  // never cut a screen update short because keys are waiting
  struct termios modes {};
  if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);  // Ctrl-S must not freeze the screen
    ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    ::def_prog_mode();
  }
  if (::has_colors()) {
    ::start_color();
    colours_ = COLORS;
  }
  ::curs_set(0);

  g_signals.resetLength = 0;
  appendCapability("sgr0");
  appendCapability("cnorm");
  appendCapability("rmcup");
  g_signals.terminalTaken = 1;
  // A signal held until now (one sent during the hand-over that started this
  // program) is caught here and ends the program at its first poll.
  releaseSignals();
}

TerminalScreen::~TerminalScreen() { restore(); }

int TerminalScreen::endSignal() const { return g_signals.endSignal; }

// Held while the terminal is given back, so that it is given back whole; one
// that arrived meanwhile takes its ordinary course once the handlers are gone.
void TerminalScreen::restore() {
  if (!active_) return;
  holdSignals();
  active_ = false;
  g_signals.terminalTaken = 0;
  ::endwin();
  ::delscreen(static_cast<SCREEN*>(screen_));
  screen_ = nullptr;
  std::fflush(stdout);
  removeHandlers();
  ::close(g_signals.wakeRead);
  ::close(g_signals.wakeWrite);
  g_signals.wakeRead = g_signals.wakeWrite = -1;
  releaseSignals();
}

// Not endwin(), which would leave the alternate screen: every refresh already
// leaves the attributes normal, so what is left to give back is the cursor
// and the line modes. From here to the exec, signals from outside are held:
// they stay pending into the next program, which gives the terminal back on
// them (a fault still restores it here). One that came before, after the
// program's last poll, ends this program instead of being lost in the exec.
void TerminalScreen::suspend() {
  if (!active_ || suspended_) return;
  holdSignals();
  if (g_signals.endSignal != 0) {
    releaseSignals();
    throw ProgramEnded{g_signals.endSignal};
  }
  ::curs_set(1);
  ::reset_shell_mode();
  std::fflush(stdout);
  suspended_ = true;
}

// The exec failed: the terminal is this program's again, and a signal held
// since suspend() is acted upon.
void TerminalScreen::resume() {
  if (!active_ || !suspended_) return;
  suspended_ = false;
  ::reset_prog_mode();
  repaintAll_ = true;
  render();
  releaseSignals();
}

void TerminalScreen::clear() {
  grid_.clear();
  dirty_ = true;
}

void TerminalScreen::setColour(int foreground, int background) { grid_.setColour(foreground, background); }

void TerminalScreen::placeCursor(int row, int column, CursorShape shape) {
  grid_.placeCursor(row, column, shape);
  noteCursor();
}

// The programs place the cursor on every pass of their keyboard loops; only
// a real move is sent to the terminal, so an idle program stays idle.
void TerminalScreen::noteCursor() {
  if (grid_.cursorRow() != shownCursorRow_ || grid_.cursorColumn() != shownCursorColumn_ ||
      grid_.cursorShape() != shownShape_) {
    cursorMoved_ = true;
  }
}

void TerminalScreen::setCompactHelp(std::string_view text) {
  const std::string_view shown = text.substr(0, std::min<std::size_t>(text.size(), kColumns));
  if (shown == compactHelp_) return;
  compactHelp_ = shown;
  dirty_ = true;
}

void TerminalScreen::write(std::string_view text) {
  grid_.write(text);
  dirty_ = true;
}

void TerminalScreen::writeLine(std::string_view text) {
  grid_.writeLine(text);
  dirty_ = true;
}

void TerminalScreen::writeGlyph(char32_t glyph) {
  grid_.writeGlyph(glyph);
  dirty_ = true;
}

Picture TerminalScreen::picture() const { return grid_.picture(); }

void TerminalScreen::showPicture(const Picture& p) {
  grid_.showPicture(p);
  noteCursor();
  dirty_ = true;
}

short TerminalScreen::pairFor(int foreground, int background, bool& bold) {
  const TerminalColour fg = terminalColourFor(foreground, colours_);
  const TerminalColour bg = terminalColourFor(background, colours_);
  bold = fg.bold;
  if (colours_ == 0) return 0;
  const auto key = std::make_pair(fg.colour, bg.colour);
  if (auto found = pairs_.find(key); found != pairs_.end()) return found->second;
  const int next = static_cast<int>(pairs_.size()) + 1;
  if (next >= COLOR_PAIRS) return 0;
  ::init_pair(static_cast<short>(next), fg.colour, bg.colour);
  pairs_.emplace(key, static_cast<short>(next));
  return static_cast<short>(next);
}

// 24 rows are enough: the picture's rows 24 and 25 are key help, and share
// row 24 then.
bool TerminalScreen::tooSmall() const { return LINES < kRows - 1 || COLS < kColumns; }

int TerminalScreen::shownRows() const { return LINES >= kRows ? kRows : kRows - 1; }

// What row 24 shows on a 24-row terminal: the one-line key help if the
// program gave one, else the picture's row 25 when row 24 is blank (the help
// is on row 25 alone), else row 24.
TerminalScreen::Row TerminalScreen::compactRow() const {
  if (compactHelp_.empty()) {
    const Row& row24 = grid_.row(kRows - 1);
    const bool blank =
        std::all_of(row24.begin(), row24.end(), [](const PictureCell& cell) { return cell.ch == ' '; });
    return blank ? grid_.row(kRows) : row24;
  }
  Row row;
  row.fill(PictureCell{' ', 0, LightGrey, Blue});
  for (std::size_t i = 0; i < compactHelp_.size(); ++i) row[i].ch = compactHelp_[i];
  return row;
}

void TerminalScreen::drawRow(int terminalRow, const Row& row) {
  bool bold = false;
  for (int c = 0; c < kColumns; ++c) {
    const PictureCell& cell = row[c];
    const short pair = pairFor(cell.foreground, cell.background, bold);
    const wchar_t shownGlyph = cell.glyph != 0 && utf8_ ? static_cast<wchar_t>(cell.glyph) : L'.';
    const wchar_t text[2] = {cell.glyph != 0 ? shownGlyph : terminalGlyphFor(cell.ch, utf8_), L'\0'};
    cchar_t shown;
    ::setcchar(&shown, text, bold ? A_BOLD : A_NORMAL, pair, nullptr);
    mvwadd_wch(stdscr, terminalRow, c, &shown);
  }
}

// Draws the picture (or the notice) into ncurses and sends the changes out.
void TerminalScreen::render() {
  if (!active_ || suspended_ || (!dirty_ && !repaintAll_ && !cursorMoved_)) return;
  bool bold = false;
  const short blue = pairFor(Blue, Blue, bold);
  ::wbkgdset(stdscr, static_cast<chtype>(COLOR_PAIR(blue)) | ' ');
  if (repaintAll_) {
    ::werase(stdscr);
    ::clearok(curscr, TRUE);
  }
  if (tooSmall()) {
    ::werase(stdscr);
    mvwaddnstr(stdscr, 0, 0, kTooSmallNotice, COLS);
    ::curs_set(0);
  } else if (dirty_ || repaintAll_) {
    const int rows = shownRows();
    for (int r = 0; r < rows; ++r) drawRow(r, rows < kRows && r == rows - 1 ? compactRow() : grid_.row(r + 1));
  }
  if (!tooSmall()) {
    if (grid_.cursorShape() == CursorShape::Hidden) {
      ::curs_set(0);
    } else {
      const int row = std::clamp(grid_.cursorRow(), 1, shownRows());
      const int column = std::clamp(grid_.cursorColumn(), 1, kColumns);
      ::wmove(stdscr, row - 1, column - 1);
      ::curs_set(1);
    }
  }
  ::leaveok(stdscr, grid_.cursorShape() == CursorShape::Hidden || tooSmall());
  ::wrefresh(stdscr);
  dirty_ = false;
  repaintAll_ = false;
  cursorMoved_ = false;
  shownCursorRow_ = grid_.cursorRow();
  shownCursorColumn_ = grid_.cursorColumn();
  shownShape_ = grid_.cursorShape();
}

void TerminalScreen::checkSignals() {
  if (g_signals.endSignal != 0) throw ProgramEnded{g_signals.endSignal};
  if (g_signals.resized != 0) {
    g_signals.resized = 0;
    const bool wasTooSmall = tooSmall();
    struct winsize size {};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      ::resizeterm(size.ws_row, size.ws_col);
    }
    repaintAll_ = true;
    // The rest of a half-read sequence would come while the notice shows, and
    // be discarded; keys typed on the notice and not read yet go with it.
    if (!wasTooSmall && tooSmall()) decoder_.dropPartialSequence();
    if (wasTooSmall && !tooSmall()) ::tcflush(STDIN_FILENO, TCIFLUSH);
  }
}

// Waits until a key byte or a signal arrives, at most kIdleWait (less while
// a partial escape sequence waits for its end), and feeds what was read to
// the decoder. While the terminal is too small, keys read are discarded
// (nothing they could act on is shown) and the decoder, which is not asked
// for keys then, sets no shorter wait: the wait is never zero over and over.
void TerminalScreen::waitForInput() {
  const bool usable = !tooSmall();
  Millis wait = kIdleWait;
  if (usable) {
    if (auto left = decoder_.timeUntilResolved(now())) wait = std::min(wait, *left);
  }
  struct pollfd fds[2] = {{g_signals.wakeRead, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  if (::poll(fds, 2, static_cast<int>(wait.count())) <= 0) return;
  if (fds[0].revents & POLLIN) {
    char drain[64];
    while (::read(g_signals.wakeRead, drain, sizeof drain) > 0) {
    }
  }
  if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
    char bytes[256];
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) {
      if (usable) decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), now());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The terminal has gone away: end as on a hang-up.
      if (g_signals.endSignal == 0) g_signals.endSignal = SIGHUP;
    }
  }
}

KeyCode TerminalScreen::takeKey() {
  if (tooSmall()) return keys::None;
  for (;;) {
    KeyCode key = decoder_.next(now());
    if (key.size() == 1 && key[0] == kCtrlL) {
      repaintAll_ = true;
      render();
      continue;
    }
    return key;
  }
}

KeyCode TerminalScreen::pollKey() {
  checkSignals();
  render();
  if (KeyCode key = takeKey(); !key.empty()) return key;
  waitForInput();
  checkSignals();
  render();
  return takeKey();
}

void TerminalScreen::flush() {
  checkSignals();
  render();
}

}  // namespace platform
