#pragma once
// The 80x25 colour text screen and keyboard that every program of the suite
// draws on. Rows and columns count from 1. Texts are bytes of code page 437:
// the table frame uses 196 (horizontal line), 179 (vertical line), 197 (cross),
// 194 (top tee) and 193 (bottom tee); an implementation shows them as it can.

#include <array>
#include <string_view>

#include "platform/KeyCode.h"

namespace platform {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// Palette indices of the standard 16-colour text palette used by the suite.
enum Colour : int { Black = 0, Blue = 1, LightGrey = 7, BrightWhite = 15 };

enum class CursorShape { Hidden, Block };  // Block: scan lines 0 to 7

namespace cp437 {
inline constexpr char Horizontal = '\xC4';  // 196
inline constexpr char Vertical = '\xB3';    // 179
inline constexpr char Cross = '\xC5';       // 197
inline constexpr char TopTee = '\xC2';      // 194
inline constexpr char BottomTee = '\xC1';   // 193
}  // namespace cp437

// One character cell of the picture: a code-page-437 byte, or, where glyph
// is not 0, a Unicode character beyond it (a braille pattern of a chart).
struct PictureCell {
  char ch = ' ';
  char32_t glyph = 0;
  int foreground = LightGrey;
  int background = Black;
  bool operator==(const PictureCell&) const = default;
};

// The whole picture with its cursor and colours, to be put back after a
// screen shown for a while over it (a chart over the table).
struct Picture {
  std::array<std::array<PictureCell, kColumns>, kRows> cells{};
  int cursorRow = 1, cursorColumn = 1;
  CursorShape shape = CursorShape::Hidden;
  int foreground = LightGrey, background = Black;
};

class TextScreen {
 public:
  virtual ~TextScreen() = default;

  // Blank the whole screen in the current background colour; cursor to 1,1.
  virtual void clear() = 0;
  // Select the 80-column, 25-row colour text mode.
  virtual void selectColourTextMode() = 0;
  // Colour of the text written from now on.
  virtual void setColour(int foreground, int background) = 0;
  // Move the cursor to (row, column) and show it as a block or hide it.
  virtual void placeCursor(int row, int column, CursorShape shape) = 0;
  // Write at the cursor; the cursor moves past the text. Text running past
  // column 80 is cut off: rows 24 and 25 are written this way, so the screen
  // never scrolls.
  virtual void write(std::string_view text) = 0;
  // Write at the cursor, then move the cursor to column 1 of the next row
  // (never scrolling past row 25).
  virtual void writeLine(std::string_view text) = 0;
  // One key if one is waiting, else the empty KeyCode. Everything written so
  // far is visible before this returns.
  virtual KeyCode pollKey() = 0;
  // Make everything written so far visible now (before a long computation).
  virtual void flush() = 0;
  // The key help of rows 24 and 25 as one line of at most 80 characters,
  // shown on row 24 in the base colours when the terminal has only 24 rows
  // (rows 24 and 25 of the picture are then not shown). Empty: row 24 then
  // shows the picture's row 25 if row 24 is blank, else row 24.
  virtual void setCompactHelp([[maybe_unused]] std::string_view text) {}
  // Whether a Unicode glyph written by writeGlyph shows as itself (a UTF-8
  // terminal); if not, callers draw with code-page-437 text instead.
  virtual bool showsGlyphs() const { return false; }
  // Write one Unicode character into the cell at the cursor, which moves on
  // by one column.
  virtual void writeGlyph(char32_t glyph) = 0;
  // The picture as it stands, and the picture put back as it was.
  virtual Picture picture() const = 0;
  virtual void showPicture(const Picture& picture) = 0;
};

}  // namespace platform
