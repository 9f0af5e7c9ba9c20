#include "platform/CellGrid.h"

namespace platform {

void CellGrid::clear() {
  for (auto& row : state_.cells) row.fill(PictureCell{' ', 0, state_.foreground, state_.background});
  state_.cursorRow = 1;
  state_.cursorColumn = 1;
}

void CellGrid::write(std::string_view text) {
  for (char ch : text) {
    if (cursorOnGrid()) cursorCell() = PictureCell{ch, 0, state_.foreground, state_.background};
    ++state_.cursorColumn;
  }
  if (state_.cursorColumn > kColumns + 1) state_.cursorColumn = kColumns + 1;
}

void CellGrid::writeLine(std::string_view text) {
  write(text);
  if (state_.cursorRow < kRows) ++state_.cursorRow;
  state_.cursorColumn = 1;
}

void CellGrid::writeGlyph(char32_t glyph) {
  if (cursorOnGrid()) cursorCell() = PictureCell{' ', glyph, state_.foreground, state_.background};
  if (state_.cursorColumn <= kColumns) ++state_.cursorColumn;
}

}  // namespace platform
