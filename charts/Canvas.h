#pragma once
// A grid of character cells drawn as dots: with Unicode braille patterns,
// two dots across and four down in each cell, or one dot a cell in plain
// ASCII. Lines between points in dot coordinates (clipped to the grid),
// single dots, and texts laid over the dots. Each cell remembers the
// strongest ink drawn into it, which sets its colour.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "charts/Chart.h"

namespace charts {

enum class Dots { Braille, Ascii };

// One finished cell: a braille glyph (0 when the cell shows a character),
// or a character, and its ink; an untouched cell is a blank.
struct CanvasCell {
  char32_t glyph = 0;
  char ch = ' ';
  Ink ink = Ink::Axis;
  bool blank() const { return glyph == 0 && ch == ' '; }
};

class Canvas {
 public:
  Canvas(int columns, int rows, Dots dots);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  Dots dots() const { return dots_; }
  // Dots across and down: 2 and 4 a cell with braille, 1 and 1 without.
  int dotWidth() const { return columns_ * (dots_ == Dots::Braille ? 2 : 1); }
  int dotHeight() const { return rows_ * (dots_ == Dots::Braille ? 4 : 1); }

  // A dot at (x, y), x to the right and y down from the top left dot;
  // outside the grid nothing is drawn.
  void dot(int x, int y, Ink ink);
  // The dots of the straight line from (x0, y0) to (x1, y1), in dot
  // coordinates, the part inside the grid.
  void line(double x0, double y0, double x1, double y1, Ink ink);
  // A text from a cell rightwards, over any dots; cut at the grid's edge.
  void text(int column, int row, std::string_view text, Ink ink);
  // Whether the cells of a text there are still free of other texts.
  bool textFits(int column, int row, int length) const;

  CanvasCell cell(int column, int row) const;  // 0-based; a blank outside

 private:
  struct Slot {
    std::uint8_t bits = 0;  // braille dots, or 1 for the ASCII dot
    char ch = 0;            // a text's character
    Ink ink = Ink::Axis;
    bool inked = false;
  };
  Slot* slot(int column, int row);
  const Slot* slot(int column, int row) const;

  int columns_, rows_;
  Dots dots_;
  std::vector<Slot> slots_;
};

// The order of strength of inks: a marker over a label over the dome over
// the lines over the axes.
int strength(Ink ink);

// The ASCII character that stands for a dot of an ink.
char asciiDot(Ink ink);

}  // namespace charts
