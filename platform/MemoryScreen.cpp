#include "platform/MemoryScreen.h"

namespace platform {

void MemoryScreen::clear() {
  for (auto& row : cells_) row.fill(Cell{' ', 0, foreground_, background_});
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void MemoryScreen::placeCursor(int row, int column, CursorShape shape) {
  cursorRow_ = row;
  cursorColumn_ = column;
  shape_ = shape;
}

void MemoryScreen::put(std::string_view text) {
  for (char ch : text) {
    if (cursorRow_ >= 1 && cursorRow_ <= kRows && cursorColumn_ >= 1 && cursorColumn_ <= kColumns) {
      cells_[cursorRow_ - 1][cursorColumn_ - 1] = Cell{ch, 0, foreground_, background_};
    }
    ++cursorColumn_;
  }
  if (cursorColumn_ > kColumns + 1) cursorColumn_ = kColumns + 1;
}

void MemoryScreen::write(std::string_view text) { put(text); }

void MemoryScreen::writeGlyph(char32_t glyph) {
  if (cursorRow_ >= 1 && cursorRow_ <= kRows && cursorColumn_ >= 1 && cursorColumn_ <= kColumns) {
    cells_[cursorRow_ - 1][cursorColumn_ - 1] = Cell{' ', glyph, foreground_, background_};
  }
  if (cursorColumn_ <= kColumns) ++cursorColumn_;
}

Picture MemoryScreen::picture() const {
  Picture p;
  p.cells = cells_;
  p.cursorRow = cursorRow_;
  p.cursorColumn = cursorColumn_;
  p.shape = shape_;
  p.foreground = foreground_;
  p.background = background_;
  return p;
}

void MemoryScreen::showPicture(const Picture& p) {
  cells_ = p.cells;
  cursorRow_ = p.cursorRow;
  cursorColumn_ = p.cursorColumn;
  shape_ = p.shape;
  foreground_ = p.foreground;
  background_ = p.background;
}

void MemoryScreen::writeLine(std::string_view text) {
  put(text);
  if (cursorRow_ < kRows) ++cursorRow_;
  cursorColumn_ = 1;
}

KeyCode MemoryScreen::pollKey() {
  ++polls_;
  if (script_.empty()) throw ScriptExhausted();
  KeyCode key = script_.front();
  script_.pop_front();
  return key;
}

void MemoryScreen::flush() {
  if (onFlush) onFlush(*this);
}

void MemoryScreen::pushText(std::string_view characters) {
  for (char ch : characters) script_.push_back(KeyCode(1, ch));
}

std::string MemoryScreen::text(int row, int column, int length) const {
  std::string out;
  for (int c = column; c < column + length && c <= kColumns; ++c) out += cell(row, c).ch;
  return out;
}

std::string utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string cp437ToUtf8(char ch) {
  switch (ch) {
    case cp437::Horizontal: return "\u2500";
    case cp437::Vertical: return "\u2502";
    case cp437::Cross: return "\u253C";
    case cp437::TopTee: return "\u252C";
    case cp437::BottomTee: return "\u2534";
    default: return std::string(1, ch);
  }
}

std::string MemoryScreen::dump() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& k = cell(r, c);
      out += k.glyph != 0 ? utf8Of(k.glyph) : cp437ToUtf8(k.ch);
    }
    out += '\n';
  }
  return out;
}

}  // namespace platform
