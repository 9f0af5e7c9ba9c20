#pragma once
// The 80x25 cells of a text screen, the cursor and the colours of what is
// written next: what lands in which cell when a program clears, writes a text
// or a glyph, or puts a picture back. Every TextScreen keeps its picture in
// one of these, so the in-memory screen of the tests and the terminal agree
// cell for cell; a screen adds only how its cells are shown.
//
// Rows and columns count from 1. Writing never scrolls: characters past
// column 80 (or off the screen) are dropped, and the cursor stops one past
// column 80.

#include <array>
#include <string_view>
#include <type_traits>

#include "platform/TextScreen.h"

namespace platform {

using CellRow = std::array<PictureCell, kColumns>;
static_assert(std::is_same_v<decltype(Picture::cells)::value_type, CellRow>);

class CellGrid {
 public:
  // The cursor starts at 1,1 in the given shape, on a blank grid of light
  // grey on black.
  explicit CellGrid(CursorShape shape = CursorShape::Hidden) { state_.shape = shape; }

  // Every cell blank in the current colours; the cursor to 1,1.
  void clear();
  void setColour(int foreground, int background) {
    state_.foreground = foreground;
    state_.background = background;
  }
  void placeCursor(int row, int column, CursorShape shape) {
    state_.cursorRow = row;
    state_.cursorColumn = column;
    state_.shape = shape;
  }
  // The text's bytes into the cells from the cursor on; the cursor moves past
  // them.
  void write(std::string_view text);
  // As write, then the cursor to column 1 of the next row (it stays on row 25).
  void writeLine(std::string_view text);
  // One Unicode character into the cell at the cursor, which moves on one.
  void writeGlyph(char32_t glyph);

  // The whole state: cells, cursor, colours; and all of it put back.
  const Picture& picture() const { return state_; }
  void showPicture(const Picture& picture) { state_ = picture; }

  // One cell or row; out of the grid is std::out_of_range.
  const PictureCell& cell(int row, int column) const { return state_.cells.at(row - 1).at(column - 1); }
  const CellRow& row(int row) const { return state_.cells.at(row - 1); }
  int cursorRow() const { return state_.cursorRow; }
  int cursorColumn() const { return state_.cursorColumn; }
  CursorShape cursorShape() const { return state_.shape; }
  int foreground() const { return state_.foreground; }
  int background() const { return state_.background; }

 private:
  bool cursorOnGrid() const {
    return state_.cursorRow >= 1 && state_.cursorRow <= kRows && state_.cursorColumn >= 1 &&
           state_.cursorColumn <= kColumns;
  }
  PictureCell& cursorCell() { return state_.cells[state_.cursorRow - 1][state_.cursorColumn - 1]; }

  Picture state_;
};

}  // namespace platform
