// What reaches a real terminal: TerminalScreen runs on a pseudo-terminal and
// its output is played on a small terminal emulator (the xterm control
// sequences curses sends for xterm-256color), so that every cell the program
// wrote, column 80 and the bottom right corner included, is checked as the
// terminal shows it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/MemoryScreen.h"
#include "platform/TerminalScreen.h"
#include "tests/platform/PseudoTerminal.h"

namespace platform {
namespace {

// Written straight to the terminal by the child after a flush: the emulator
// takes a snapshot of its screen there. An operating-system command, which a
// terminal that does not know it ignores.
constexpr const char* kSnapshot = "\x1b]snapshot\x07";

struct ShownCell {
  char32_t ch = U' ';
  int foreground = -1;  // -1: the terminal's default colour
  int background = -1;
};
using ShownScreen = std::vector<std::vector<ShownCell>>;

// An xterm-like terminal of 80 columns: characters (UTF-8), carriage return,
// line feed, backspace, the cursor moves, erasing, repeating, autowrap on and
// off, and colours. Sequences it does not know are collected in `unknown`.
class Emulator {
 public:
  explicit Emulator(int rows) : rows_(rows), screen_(rows, std::vector<ShownCell>(kColumns)) {}

  void play(const std::string& output) {
    for (std::size_t i = 0; i < output.size();) i = step(output, i);
  }

  std::vector<ShownScreen> snapshots;
  std::vector<std::string> unknown;

 private:
  std::size_t step(const std::string& s, std::size_t i) {
    const auto byte = static_cast<unsigned char>(s[i]);
    if (byte == 0x1b) return escape(s, i);
    if (byte == '\r') {
      column_ = 0;
      wrapPending_ = false;
    } else if (byte == '\n') {
      row_ = std::min(row_ + 1, rows_ - 1);
    } else if (byte == '\b') {
      column_ = std::max(column_ - 1, 0);
      wrapPending_ = false;
    } else if (byte == 0x07 || byte == 0x0f || byte == 0x0e) {
      // bell, character sets: nothing shown
    } else if (byte < 0x20) {
      unknown.push_back("control " + std::to_string(byte));
    } else {
      return character(s, i);
    }
    return i + 1;
  }

  std::size_t character(const std::string& s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    put(c);
    return i + length;
  }

  void put(char32_t c) {
    if (wrapPending_ && autowrap_) {
      wrapPending_ = false;
      column_ = 0;
      row_ = std::min(row_ + 1, rows_ - 1);
    }
    screen_[row_][column_] = ShownCell{c, foreground_, background_};
    last_ = c;
    if (column_ == kColumns - 1) {
      wrapPending_ = autowrap_;
    } else {
      ++column_;
    }
  }

  std::size_t escape(const std::string& s, std::size_t i) {
    if (i + 1 >= s.size()) return s.size();
    const char kind = s[i + 1];
    if (kind == '[') return control(s, i + 2);
    if (kind == ']') {  // operating-system command up to BEL
      const std::size_t end = s.find('\x07', i);
      if (s.compare(i, end + 1 - i, kSnapshot) == 0) snapshots.push_back(screen_);
      return end == std::string::npos ? s.size() : end + 1;
    }
    if (kind == '(' || kind == ')') return i + 3;  // character set designation
    if (kind == '=' || kind == '>') return i + 2;  // keypad modes
    unknown.push_back(std::string("ESC ") + kind);
    return i + 2;
  }

  std::size_t control(const std::string& s, std::size_t i) {
    bool priv = false;
    if (i < s.size() && s[i] == '?') {
      priv = true;
      ++i;
    }
    std::vector<int> p;
    std::string number;
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ';')) {
      if (s[i] == ';') {
        p.push_back(number.empty() ? 0 : std::stoi(number));
        number.clear();
      } else {
        number += s[i];
      }
      ++i;
    }
    if (!number.empty() || !p.empty()) p.push_back(number.empty() ? 0 : std::stoi(number));
    if (i >= s.size()) return i;
    const char final = s[i];
    const auto arg = [&p](std::size_t k, int fallback) { return k < p.size() && p[k] != 0 ? p[k] : fallback; };
    if (priv) {
      if (final == 'h' || final == 'l') {
        for (int mode : p) {
          if (mode == 7) autowrap_ = final == 'h';
        }
      } else {
        unknown.push_back(std::string("CSI ? ") + final);
      }
      return i + 1;
    }
    wrapPending_ = false;
    switch (final) {
      case 'H':
      case 'f':
        row_ = std::clamp(arg(0, 1) - 1, 0, rows_ - 1);
        column_ = std::clamp(arg(1, 1) - 1, 0, kColumns - 1);
        break;
      case 'A': row_ = std::max(row_ - arg(0, 1), 0); break;
      case 'B': row_ = std::min(row_ + arg(0, 1), rows_ - 1); break;
      case 'C': column_ = std::min(column_ + arg(0, 1), kColumns - 1); break;
      case 'D': column_ = std::max(column_ - arg(0, 1), 0); break;
      case 'G':
      case '`': column_ = std::clamp(arg(0, 1) - 1, 0, kColumns - 1); break;
      case 'd': row_ = std::clamp(arg(0, 1) - 1, 0, rows_ - 1); break;
      case 'K': eraseLine(p.empty() ? 0 : p[0]); break;
      case 'J': eraseScreen(p.empty() ? 0 : p[0]); break;
      case 'X':
        for (int k = 0; k < arg(0, 1) && column_ + k < kColumns; ++k) screen_[row_][column_ + k] = blank();
        break;
      case 'b':
        for (int k = 0; k < arg(0, 1); ++k) put(last_);
        break;
      case 'm': colours(p); break;
      case 'r':
      case 't':
      case 'l':
      case 'h': break;  // scrolling region, window, insert mode: nothing shown
      default: unknown.push_back(std::string("CSI ") + final);
    }
    return i + 1;
  }

  ShownCell blank() const { return ShownCell{U' ', foreground_, background_}; }

  void eraseLine(int how) {
    const int from = how == 0 ? column_ : 0;
    const int to = how == 1 ? column_ + 1 : kColumns;
    for (int c = from; c < to; ++c) screen_[row_][c] = blank();
  }

  void eraseScreen(int how) {
    for (int r = 0; r < rows_; ++r) {
      if ((how == 0 && r > row_) || (how == 1 && r < row_) || how == 2) {
        for (auto& cell : screen_[r]) cell = blank();
      }
    }
    if (how != 2) eraseLine(how);
  }

  void colours(const std::vector<int>& p) {
    if (p.empty()) foreground_ = background_ = -1;
    for (std::size_t k = 0; k < p.size(); ++k) {
      const int code = p[k];
      if (code == 0) {
        foreground_ = background_ = -1;
      } else if (code == 39) {
        foreground_ = -1;
      } else if (code == 49) {
        background_ = -1;
      } else if (code >= 30 && code <= 37) {
        foreground_ = code - 30;
      } else if (code >= 40 && code <= 47) {
        background_ = code - 40;
      } else if (code >= 90 && code <= 97) {
        foreground_ = code - 90 + 8;
      } else if (code >= 100 && code <= 107) {
        background_ = code - 100 + 8;
      } else if ((code == 38 || code == 48) && k + 2 < p.size() && p[k + 1] == 5) {
        (code == 38 ? foreground_ : background_) = p[k + 2];
        k += 2;
      }
    }
  }

  int rows_;
  ShownScreen screen_;
  int row_ = 0, column_ = 0;
  bool wrapPending_ = false;
  bool autowrap_ = true;
  char32_t last_ = U' ';
  int foreground_ = -1, background_ = -1;
};

// A snapshot as lines of text, and as lines of colours (foreground/background
// of each cell), so that a failure shows the rows that differ.
std::string shownText(const ShownScreen& screen) {
  std::string out;
  for (const auto& row : screen) {
    for (const ShownCell& cell : row) out += utf8Of(cell.ch);
    out += '\n';
  }
  return out;
}
std::string shownColours(const ShownScreen& screen) {
  std::string out;
  for (const auto& row : screen) {
    for (const ShownCell& cell : row) out += std::to_string(cell.foreground) + "/" + std::to_string(cell.background) + " ";
    out += '\n';
  }
  return out;
}

// Neighbouring cells differ, so every cell is sent as itself.
char letter(int row, int column) { return static_cast<char>('a' + (row * 7 + column) % 26); }

constexpr char32_t kBraille = U'\u28FF';
const std::string kCompactHelp = "one-line key help" + std::string(62, '.') + "!";  // 80 columns

// The picture: every row full, light grey and bright white rows on blue, a
// vertical line in column 40, a braille glyph ending row 3 and a cross
// ending row 4. Then column 80 of every row is written again, bright white
// on black.
int drawOnTerminal(bool utf8Locale) {
  ::setenv("LC_ALL", utf8Locale ? "C.UTF-8" : "C", 1);
  TerminalScreen screen;
  screen.setCompactHelp(kCompactHelp);
  for (int r = 1; r <= kRows; ++r) {
    std::string text;
    for (int c = 1; c <= kColumns; ++c) text += c == 40 ? cp437::Vertical : letter(r, c);
    if (r == 4) text.back() = cp437::Cross;
    screen.setColour(r % 2 == 1 ? BrightWhite : LightGrey, Blue);
    screen.placeCursor(r, 1, CursorShape::Hidden);
    if (r == 3) {
      screen.write(text.substr(0, kColumns - 1));
      screen.writeGlyph(kBraille);
    } else {
      screen.write(text);
    }
  }
  screen.flush();
  std::fflush(stdout);
  [[maybe_unused]] ssize_t written = ::write(STDOUT_FILENO, kSnapshot, std::strlen(kSnapshot));
  screen.setColour(BrightWhite, Black);
  for (int r = 1; r <= kRows; ++r) {
    screen.placeCursor(r, kColumns, CursorShape::Hidden);
    screen.write("#");
  }
  screen.flush();
  std::fflush(stdout);
  written = ::write(STDOUT_FILENO, kSnapshot, std::strlen(kSnapshot));
  return 0;
}

// What the terminal shows in one cell of that picture after the first paint
// (pass 0) or the second (pass 1); `compact` for the one-line key help.
std::string expectedText(int row, int column, int pass, bool compact, bool utf8) {
  if (compact) return std::string(1, kCompactHelp[column - 1]);
  if (column == kColumns && pass == 1) return "#";
  if (column == 40) return utf8 ? "\u2502" : "|";
  if (column == kColumns && row == 3) return utf8 ? utf8Of(kBraille) : ".";
  if (column == kColumns && row == 4) return utf8 ? "\u253C" : "+";
  return std::string(1, letter(row, column));
}

// Every cell the program wrote reaches the terminal as itself and in its
// colours, column 80 and the bottom right corner included, on the first
// paint and on a change of column 80 alone; on a 24-row terminal row 24
// carries the one-line key help, all 80 columns of it.
TEST(TerminalOutput, EveryCellReachesTheTerminal) {
  struct Case {
    unsigned short rows;
    bool utf8;
  };
  for (const Case c : {Case{25, true}, Case{25, false}, Case{24, true}}) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, " << (c.utf8 ? "UTF-8" : "ASCII"));
    const Ending ending = onTerminal([&c] { return drawOnTerminal(c.utf8); }, c.rows);
    ASSERT_EQ(ending.status, 0);
    Emulator terminal(c.rows);
    terminal.play(ending.output);
    EXPECT_TRUE(terminal.unknown.empty()) << "sequences not understood: " << testing::PrintToString(terminal.unknown);
    ASSERT_EQ(terminal.snapshots.size(), 2u);
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "first paint" : "column 80 written again");
      std::string text, colours;
      for (int r = 1; r <= c.rows; ++r) {
        const bool compact = r == 24 && c.rows == 24;
        for (int col = 1; col <= kColumns; ++col) {
          text += expectedText(r, col, pass, compact, c.utf8);
          // Terminal colours: 15 bright white, 7 light grey, 4 blue, 0 black.
          colours += compact ? "7/4 " : col == kColumns && pass == 1 ? "15/0 " : r % 2 == 1 ? "15/4 " : "7/4 ";
        }
        text += '\n';
        colours += '\n';
      }
      EXPECT_EQ(shownText(terminal.snapshots[pass]), text);
      EXPECT_EQ(shownColours(terminal.snapshots[pass]), colours);
    }
  }
}

}  // namespace
}  // namespace platform
