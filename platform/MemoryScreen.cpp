#include "platform/MemoryScreen.h"

namespace platform {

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
