#pragma once
// An in-memory 80x25 text screen for tests: the cell grid every screen keeps
// (character or glyph, foreground, background; the cursor), and a script of
// keys to hand out.
// When the script is exhausted the next poll throws ScriptExhausted, so a
// program under test stops deterministically instead of polling forever.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CellGrid.h"
#include "platform/TextScreen.h"

namespace platform {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script exhausted") {}
};

using Cell = PictureCell;

class MemoryScreen final : public TextScreen {
 public:
  MemoryScreen() = default;
  explicit MemoryScreen(std::vector<KeyCode> script) : script_(script.begin(), script.end()) {}

  // TextScreen
  void clear() override { grid_.clear(); }
  void selectColourTextMode() override { ++modeSelections_; }
  void setColour(int foreground, int background) override { grid_.setColour(foreground, background); }
  void placeCursor(int row, int column, CursorShape shape) override { grid_.placeCursor(row, column, shape); }
  void write(std::string_view text) override { grid_.write(text); }
  void writeLine(std::string_view text) override { grid_.writeLine(text); }
  KeyCode pollKey() override;
  void flush() override;
  void setCompactHelp(std::string_view text) override { compactHelp_ = text; }
  bool showsGlyphs() const override { return glyphs_; }
  void writeGlyph(char32_t glyph) override { grid_.writeGlyph(glyph); }
  Picture picture() const override { return grid_.picture(); }
  void showPicture(const Picture& picture) override { grid_.showPicture(picture); }

  // Whether glyphs show (a UTF-8 terminal); they do unless told otherwise.
  void setShowsGlyphs(bool shows) { glyphs_ = shows; }

  // Script: keys handed out one per poll; an empty KeyCode is a poll that
  // finds no key waiting.
  void pushKeys(const std::vector<KeyCode>& keys) { script_.insert(script_.end(), keys.begin(), keys.end()); }
  void pushText(std::string_view characters);  // one key per character
  std::size_t keysLeft() const { return script_.size(); }
  std::size_t polls() const { return polls_; }

  // Inspection. Texts are the raw code-page-437 bytes.
  const Cell& cell(int row, int column) const { return grid_.cell(row, column); }
  std::string text(int row, int column, int length) const;
  std::string rowText(int row) const { return text(row, 1, kColumns); }
  // The whole screen as 25 lines of UTF-8 (line characters as box drawing,
  // glyphs as themselves).
  std::string dump() const;
  int cursorRow() const { return grid_.cursorRow(); }
  int cursorColumn() const { return grid_.cursorColumn(); }
  CursorShape cursorShape() const { return grid_.cursorShape(); }
  int foreground() const { return grid_.foreground(); }
  int background() const { return grid_.background(); }
  int modeSelections() const { return modeSelections_; }
  // The last one-line key help given by setCompactHelp (empty if none).
  const std::string& compactHelp() const { return compactHelp_; }

  // Called on every flush(), e.g. to capture what is visible while a row is
  // being computed.
  std::function<void(const MemoryScreen&)> onFlush;

 private:
  CellGrid grid_{CursorShape::Block};
  bool glyphs_ = true;
  std::deque<KeyCode> script_;
  std::size_t polls_ = 0;
  int modeSelections_ = 0;
  std::string compactHelp_;
};

// UTF-8 form of one code-page-437 byte as the suite uses them (line
// characters; everything else is taken as ASCII).
std::string cp437ToUtf8(char ch);
// One Unicode character in UTF-8.
std::string utf8Of(char32_t c);

}  // namespace platform
