#include "screens/ValueEntry.h"

#include <utility>

namespace screens {

void eraseCell(platform::TextScreen& screen, int screenRow, int index) {
  const CellSpan& cell = kCells[static_cast<std::size_t>(index - 1)];
  writeAt(screen, screenRow, cell.first, blanks(cell.width()), platform::CursorShape::Block);
}

void blankAllRows(platform::TextScreen& screen) {
  for (int row = kFirstStateScreenRow; row <= kLastStateScreenRow; row += 2) {
    for (int index = 1; index <= 7; ++index) eraseCell(screen, row, index);
  }
}

std::string messageLine(std::string_view text) {
  const std::size_t width = static_cast<std::size_t>(kMessageLineWidth);
  if (text.size() <= width) return std::string(text);
  std::string_view cut = text.substr(0, width - 3);
  if (const std::size_t blank = cut.find_last_of(' '); blank != std::string_view::npos && blank > width / 2) {
    cut = cut.substr(0, blank);
  }
  return std::string(cut) + "...";
}

EntryOutcome enterRow(platform::TextScreen& screen, CellCursor& cursor, const EntryRules& rules, std::string_view notice) {
  return ValueEntry(screen, cursor, rules, notice).run();
}

EntryOutcome ValueEntry::run() {
  namespace keys = platform::keys;
  const bool notice = !notice_.empty();
  writeAt(screen_, kMessageRow, kMessageColumn, notice ? padded(messageLine(notice_), kMessageLineWidth)
                                                       : std::string(rules_.hint),
          platform::CursorShape::Block);
  KeyCode key;
  bool noticeShown = notice;
  std::optional<platform::Picture> beforeNote;  // the picture under a note F4 shows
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
    } else if (key == keys::F3 && rules_.onMore) {
      rules_.onMore(screen_, (cursor_.row - kFirstStateScreenRow) / 2 + 1);
    } else if (key == keys::F4 && rules_.onCycle) {
      const TableNote note = rules_.onCycle();
      beforeNote = screen_.picture();
      writeAt(screen_, kSummaryRow, kMessageColumn, padded(messageLine(note.summary), kMessageLineWidth));
      writeAt(screen_, kMessageRow, kMessageColumn, padded(messageLine(note.message), kMessageLineWidth));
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
    if (beforeNote && !key.empty()) {
      // The next key takes the note away, and the screen is as it was.
      screen_.showPicture(*beforeNote);
      beforeNote.reset();
    }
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

EntryOutcome ValueEntry::finish(const KeyCode& key) {
  writeAt(screen_, kMessageRow, kMessageColumn, blanks(kMessageWidth), platform::CursorShape::Block);
  if (key != platform::keys::PgUp) {
    writeAt(screen_, kMessageRow, kMessageColumn, kPleaseWait, platform::CursorShape::Block);
  }
  return EntryOutcome{std::move(pair_), key};
}

void ValueEntry::setCell(int index) {
  cursor_.columnIndex = static_cast<std::int16_t>(index);
  cursor_.column = static_cast<std::int16_t>(kCells[static_cast<std::size_t>(index - 1)].first);
  cursor_.fieldWidth = static_cast<std::int16_t>(entryFieldWidth(index));
}

std::int16_t ValueEntry::caretOnArrival() const {
  if (!pair_.firstText.empty() && cursor_.columnIndex == pair_.firstColumn) {
    return static_cast<std::int16_t>(pair_.firstText.size());
  }
  return 0;
}

const CellSet& ValueEntry::secondCells() {
  if (secondStale_) {
    secondCells_ = rules_.secondCells ? rules_.secondCells(pair_.firstColumn, pair_.firstText) : CellSet{};
    secondStale_ = false;
  }
  return secondCells_;
}

bool ValueEntry::takesValue(int index) {
  if (pair_.firstText.empty()) return rules_.knownCells[static_cast<std::size_t>(index)];
  return index != pair_.firstColumn && secondCells()[static_cast<std::size_t>(index)];
}

void ValueEntry::step(int direction) {
  int index = cursor_.columnIndex;
  for (int n = 0; n < 7; ++n) {
    index = (index - 1 + direction + 7) % 7 + 1;
    if (takesValue(index)) {
      setCell(index);
      return;
    }
  }
}

void ValueEntry::erase() {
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

void ValueEntry::forgetKnownValue() {
  pair_.firstText.clear();
  secondStale_ = true;
  if (messageCleared_) {
    writeAt(screen_, kMessageRow, kMessageColumn, rules_.hint, platform::CursorShape::Block);
    messageCleared_ = false;
  }
  pair_.firstColumn = 0;
  caret_ = 0;
}

void ValueEntry::backspace() {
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

bool ValueEntry::takesExponent() const {
  const std::string* text = nullptr;
  if (!pair_.firstText.empty() && cursor_.columnIndex != pair_.firstColumn) {
    text = &pair_.secondText;
  } else if (pair_.firstText.empty() || cursor_.columnIndex == pair_.firstColumn) {
    text = &pair_.firstText;
  }
  return text && engine::takesExponentLetter(*text);
}

void ValueEntry::type(char ch) {
  if (caret_ >= cursor_.fieldWidth) return;
  if (pair_.firstText.empty()) {
    for (int index = 1; index <= 7; ++index) eraseCell(screen_, cursor_.row, index);
    if (rules_.onRowBlanked) rules_.onRowBlanked((cursor_.row - kFirstStateScreenRow) / 2 + 1);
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

void ValueEntry::wrap() {
  if (cursor_.row > kLastStateScreenRow) {
    cursor_.row = kFirstStateScreenRow;
  } else if (cursor_.row < kFirstStateScreenRow) {
    cursor_.row = kLastStateScreenRow;
  }
}
}  // namespace screens
