#pragma once
// Keystroke editor of one state row: the known temperature or pressure, then
// a second property, echoed into the table cells; cursor movement between
// rows and cells, Del, and the message line on row 4.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/NumberReading.h"
#include "screens/TableState.h"
#include "platform/KeyCode.h"
#include "platform/TextScreen.h"

namespace screens {

// Writes a text at (row, column) with the cursor left in the given shape.
inline void writeAt(platform::TextScreen& screen, int row, int column, std::string_view text,
                    platform::CursorShape shape = platform::CursorShape::Hidden) {
  screen.placeCursor(row, column, shape);
  screen.write(text);
}

inline std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// The text followed by blanks up to the given width.
inline std::string padded(std::string_view text, int width) {
  std::string out(text);
  if (static_cast<int>(out.size()) < width) out.append(static_cast<std::size_t>(width) - out.size(), ' ');
  return out;
}

// Blanks one cell (column index 1..7) of a state row up to its separator.
inline void eraseCell(platform::TextScreen& screen, int screenRow, int index) {
  const CellSpan& cell = kCells[static_cast<std::size_t>(index - 1)];
  writeAt(screen, screenRow, cell.first, blanks(cell.width()), platform::CursorShape::Block);
}

// Blanks every cell of the seven state rows.
inline void blankAllRows(platform::TextScreen& screen) {
  for (int row = kFirstStateScreenRow; row <= kLastStateScreenRow; row += 2) {
    for (int index = 1; index <= 7; ++index) eraseCell(screen, row, index);
  }
}

// Characters a cell takes while typing: its width less one place, where the
// caret stands after the last character.
inline int entryFieldWidth(int index) { return kCells[static_cast<std::size_t>(index - 1)].width() - 1; }

inline constexpr char kBackspace = '\b';

inline constexpr std::string_view kEntryHint = "Enter Temperature or Pressure value first";
inline constexpr int kMessageWidth = 41;  // the message line's texts, the widest hint
inline constexpr std::string_view kPleaseWait = "Please wait";
inline constexpr int kMessageRow = 4;
inline constexpr int kMessageColumn = 5;
// The whole message line, from its column to the last the table's cells use.
inline constexpr int kMessageLineWidth = 75;

// A text for the message line: as it is when it fits, else cut at a word
// and ended with "...".
inline std::string messageLine(std::string_view text) {
  const std::size_t width = static_cast<std::size_t>(kMessageLineWidth);
  if (text.size() <= width) return std::string(text);
  std::string_view cut = text.substr(0, width - 3);
  if (const std::size_t blank = cut.find_last_of(' '); blank != std::string_view::npos && blank > width / 2) {
    cut = cut.substr(0, blank);
  }
  return std::string(cut) + "...";
}

struct EntryOutcome {
  PairEntry pair;
  KeyCode lastKey;  // End, PgUp, or the cursor key or Enter that completed the pair
};

// Which cells of a row take a value while it is typed: before anything is
// typed, the cells of the known value; once it is, the cells of the second
// value, which may depend on the known value (no quality above the critical
// point). A table whose state one value fixes takes no second value: the row
// is complete once a value is typed.
using CellSet = std::array<bool, 8>;  // [column index 1..7]
struct EntryRules {
  CellSet knownCells{};
  std::function<CellSet(int knownColumn, std::string_view knownText)> secondCells;
  bool oneValue = false;
  std::string_view hint = kEntryHint;  // on row 4 until the first character
  // F2: shows the table's charts and returns with the picture as it was;
  // none where the table has no chart.
  std::function<void(platform::TextScreen&)> onChart;
};

// One call of the row editor; the cursor is shared with the table screen.
class ValueEntry {
 public:
  // notice: shown on the message line instead of the hint until the first
  // key (why the row just computed is invalid); empty for none.
  ValueEntry(platform::TextScreen& screen, CellCursor& cursor, const EntryRules& rules, std::string_view notice = {})
      : screen_(screen), cursor_(cursor), rules_(rules), notice_(notice) {}

  EntryOutcome run() {
    namespace keys = platform::keys;
    const bool notice = !notice_.empty();
    writeAt(screen_, kMessageRow, kMessageColumn, notice ? padded(messageLine(notice_), kMessageLineWidth)
                                                         : std::string(rules_.hint),
            platform::CursorShape::Block);
    KeyCode key;
    bool noticeShown = notice;
    for (;;) {
      if (!pair_.firstText.empty() && pair_.secondText.empty()) {
        if (!messageCleared_) {
          writeAt(screen_, kMessageRow, kMessageColumn, blanks(kMessageWidth), platform::CursorShape::Block);
          messageCleared_ = true;
        }
      }

      if (key == keys::End || key == keys::PgUp) return finish(key);
      if (key == keys::Up || key == keys::Down) {
        if (pair_.firstText.empty()) cursor_.row = static_cast<std::int16_t>(cursor_.row + (key == keys::Up ? -2 : 2));
        caret_ = caretOnArrival();
      } else if (key == keys::Right || key == keys::Enter) {
        step(+1);
        caret_ = caretOnArrival();
      } else if (key == keys::Left) {
        step(-1);
        caret_ = caretOnArrival();
      } else if (key == keys::F2 && rules_.onChart) {
        rules_.onChart(screen_);
      } else if (key == keys::Del) {
        erase();
      } else if (key.size() == 1 && key[0] == kBackspace) {
        backspace();
      } else if (key.size() == 1 && ((key[0] >= '0' && key[0] <= '9') || key[0] == '.' || key[0] == '-' ||
                                     key[0] == '+')) {
        type(key[0]);
      } else if (key.size() == 1 && (key[0] == 'e' || key[0] == 'E') && takesExponent()) {
        type(key[0]);
      }

      wrap();
      screen_.placeCursor(cursor_.row, cursor_.column + caret_, platform::CursorShape::Block);
      key = screen_.pollKey();
      if (noticeShown && !key.empty()) {
        // The next key takes the notice away; the hint stands in its place.
        writeAt(screen_, kMessageRow, kMessageColumn, blanks(kMessageLineWidth), platform::CursorShape::Block);
        writeAt(screen_, kMessageRow, kMessageColumn, rules_.hint, platform::CursorShape::Block);
        noticeShown = false;
      }
      const bool complete = rules_.oneValue ? !pair_.firstText.empty() : !pair_.secondText.empty();
      if (complete && (key == keys::Up || key == keys::Down || key == keys::Left || key == keys::Right ||
                       key == keys::Enter)) {
        return finish(key);
      }
    }
  }

 private:
  EntryOutcome finish(const KeyCode& key) {
    writeAt(screen_, kMessageRow, kMessageColumn, blanks(kMessageWidth), platform::CursorShape::Block);
    if (key != platform::keys::PgUp) {
      writeAt(screen_, kMessageRow, kMessageColumn, kPleaseWait, platform::CursorShape::Block);
    }
    return EntryOutcome{std::move(pair_), key};
  }

  void setCell(int index) {
    cursor_.columnIndex = static_cast<std::int16_t>(index);
    cursor_.column = static_cast<std::int16_t>(kCells[static_cast<std::size_t>(index - 1)].first);
    cursor_.fieldWidth = static_cast<std::int16_t>(entryFieldWidth(index));
  }

  // The caret on reaching a cell: after the known value when the cell holds
  // it, so that further characters join its end; else at the cell's start.
  std::int16_t caretOnArrival() const {
    if (!pair_.firstText.empty() && cursor_.columnIndex == pair_.firstColumn) {
      return static_cast<std::int16_t>(pair_.firstText.size());
    }
    return 0;
  }

  // The cells the second value may go to, worked out again only after the
  // known text has changed, so that a long text costs one reading per move.
  const CellSet& secondCells() {
    if (secondStale_) {
      secondCells_ = rules_.secondCells ? rules_.secondCells(pair_.firstColumn, pair_.firstText) : CellSet{};
      secondStale_ = false;
    }
    return secondCells_;
  }

  // Whether the cursor may stop in a cell: one of the known value's before
  // it is typed, then one of the second value's other than the known one.
  bool takesValue(int index) {
    if (pair_.firstText.empty()) return rules_.knownCells[static_cast<std::size_t>(index)];
    return index != pair_.firstColumn && secondCells()[static_cast<std::size_t>(index)];
  }

  // Right and Enter (+1), Left (-1): the next cell in that direction, round
  // the row, that takes a value.
  void step(int direction) {
    int index = cursor_.columnIndex;
    for (int n = 0; n < 7; ++n) {
      index = (index - 1 + direction + 7) % 7 + 1;
      if (takesValue(index)) {
        setCell(index);
        return;
      }
    }
  }

  // Del: the second value if one is being typed, else the known value.
  void erase() {
    if (!pair_.firstText.empty() && pair_.secondText.empty()) {
      const int known = pair_.firstColumn;
      eraseCell(screen_, cursor_.row, known);
      setCell(known);
      forgetKnownValue();
    } else if (!pair_.secondText.empty()) {
      eraseCell(screen_, cursor_.row, cursor_.columnIndex);
      pair_.secondText.clear();
      caret_ = 0;
    }
  }

  // The row is back to having no known value: the hint shows again.
  void forgetKnownValue() {
    pair_.firstText.clear();
    secondStale_ = true;
    if (messageCleared_) {
      writeAt(screen_, kMessageRow, kMessageColumn, rules_.hint, platform::CursorShape::Block);
      messageCleared_ = false;
    }
    pair_.firstColumn = 0;
    caret_ = 0;
  }

  // Backspace: the last character typed into the current cell.
  void backspace() {
    std::string* text = nullptr;
    if (!pair_.secondText.empty()) {
      text = &pair_.secondText;
    } else if (!pair_.firstText.empty() && cursor_.columnIndex == pair_.firstColumn) {
      text = &pair_.firstText;
      secondStale_ = true;
    }
    if (!text || caret_ == 0) return;
    text->pop_back();
    --caret_;
    writeAt(screen_, cursor_.row, cursor_.column + caret_, " ", platform::CursorShape::Block);
    if (text == &pair_.firstText && text->empty()) forgetKnownValue();
  }

  // Whether the text being typed in the current cell may go on with the
  // letter of a decimal exponent (1e6, 2.5E-3): after a digit, once.
  bool takesExponent() const {
    const std::string* text = nullptr;
    if (!pair_.firstText.empty() && cursor_.columnIndex != pair_.firstColumn) {
      text = &pair_.secondText;
    } else if (pair_.firstText.empty() || cursor_.columnIndex == pair_.firstColumn) {
      text = &pair_.firstText;
    }
    return text && engine::takesExponentLetter(*text);
  }

  // A digit, point, sign or exponent letter typed into the current cell; ignored once the
  // cell's field is full, so that the cell always shows exactly the text
  // that will be read.
  void type(char ch) {
    if (caret_ >= cursor_.fieldWidth) return;
    if (pair_.firstText.empty()) {
      for (int index = 1; index <= 7; ++index) eraseCell(screen_, cursor_.row, index);
    }
    writeAt(screen_, cursor_.row, cursor_.column + caret_, std::string_view(&ch, 1), platform::CursorShape::Block);
    if (!pair_.firstText.empty() && cursor_.columnIndex != pair_.firstColumn) {
      pair_.secondText += ch;
    } else {
      if (pair_.firstText.empty() && pair_.firstColumn == 0) pair_.firstColumn = cursor_.columnIndex;
      pair_.firstText += ch;
      secondStale_ = true;
    }
    ++caret_;
  }

  void wrap() {
    if (cursor_.row > kLastStateScreenRow) {
      cursor_.row = kFirstStateScreenRow;
    } else if (cursor_.row < kFirstStateScreenRow) {
      cursor_.row = kLastStateScreenRow;
    }
  }

  platform::TextScreen& screen_;
  CellCursor& cursor_;
  const EntryRules& rules_;
  std::string_view notice_;
  PairEntry pair_;
  std::int16_t caret_ = 0;
  bool messageCleared_ = false;
  CellSet secondCells_{};
  bool secondStale_ = true;
};

// Runs the row editor by a table's rules until a row is complete (a cursor
// key or Enter after its last value), or End or PgUp. On return row 4 shows
// "Please wait" unless the key was PgUp; the cursor is still on the cell of
// the last value. notice: why the row computed last is invalid, on the
// message line until the first key.
inline EntryOutcome enterRow(platform::TextScreen& screen, CellCursor& cursor, const EntryRules& rules,
                             std::string_view notice = {}) {
  return ValueEntry(screen, cursor, rules, notice).run();
}

}  // namespace screens
