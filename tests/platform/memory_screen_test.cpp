#include "platform/MemoryScreen.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A screen that knows nothing of a one-line key help still builds and takes
// one: the terminal shows its rows 24 and 25 as drawn.
class PlainScreen final : public TextScreen {
 public:
  void clear() override {}
  void selectColourTextMode() override {}
  void setColour(int, int) override {}
  void placeCursor(int, int, CursorShape) override {}
  void write(std::string_view) override {}
  void writeLine(std::string_view) override {}
  KeyCode pollKey() override { return keys::None; }
  void flush() override {}
  void writeGlyph(char32_t) override {}
  Picture picture() const override { return {}; }
  void showPicture(const Picture&) override {}
};

TEST(CompactHelp, MemoryScreenKeepsTheLastTextAndLeavesThePictureAlone) {
  MemoryScreen screen;
  EXPECT_EQ(screen.compactHelp(), "");
  const std::string before = screen.dump();
  TextScreen& asScreen = screen;
  asScreen.setCompactHelp("Cursor Keys = Select; End = Quit");
  asScreen.setCompactHelp("PgDn = Enter Numbers");
  EXPECT_EQ(screen.compactHelp(), "PgDn = Enter Numbers");
  EXPECT_EQ(screen.dump(), before);
  asScreen.setCompactHelp("");
  EXPECT_EQ(screen.compactHelp(), "");

  PlainScreen plain;
  static_cast<TextScreen&>(plain).setCompactHelp("ignored");
}

// A picture taken and put back restores every cell, glyphs and colours
// included, and the cursor; a glyph shows as itself in the dump.
TEST(Picture, PutsBackWhatWasThere) {
  MemoryScreen screen;
  screen.setColour(BrightWhite, Blue);
  screen.placeCursor(3, 79, CursorShape::Block);
  screen.writeGlyph(U'\u28FF');
  screen.writeGlyph(U'\u2801');
  screen.writeGlyph(U'\u2802');  // past column 80: dropped
  const Picture before = screen.picture();
  EXPECT_EQ(screen.dump().substr(3 * 81 - 3, 7), "\u28FF\u2801\n");
  screen.clear();
  screen.setColour(LightGrey, Black);
  screen.placeCursor(1, 1, CursorShape::Hidden);
  screen.write("x");
  screen.showPicture(before);
  EXPECT_EQ(screen.picture().cells, before.cells);
  EXPECT_EQ(screen.cell(3, 79).glyph, U'\u28FF');
  EXPECT_EQ(screen.cell(3, 79).foreground, BrightWhite);
  EXPECT_EQ(screen.cell(1, 1).ch, ' ');
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorColumn(), 81);
  EXPECT_EQ(screen.cursorShape(), CursorShape::Block);
  EXPECT_EQ(screen.foreground(), BrightWhite);
}

}  // namespace
}  // namespace platform
