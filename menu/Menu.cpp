#include "menu/Menu.h"

#include <array>
#include <string_view>

namespace menu {
namespace {

using platform::Blue;
using platform::BrightWhite;
using platform::CursorShape;
using platform::LightGrey;
using platform::TextScreen;

constexpr int kTopRow = 10, kBottomRow = 14, kRowStep = 2;
constexpr int kLeftColumn = 22, kRightColumn = 44;

struct Option {
  int row;
  int column;
  std::string_view text;
  std::string_view program;  // name handed over, or "Quit"
};

constexpr std::array<Option, 6> kOptions{{
    {10, kLeftColumn, "Steam", "Steam"},
    {12, kLeftColumn, "Refrigerant-12", "R12"},
    {14, kLeftColumn, "Refrigerant-134a", "R134a"},
    {10, kRightColumn, "Ideal Gases", "Gas"},
    {12, kRightColumn, "Psychrometrics", "Psych"},
    {14, kRightColumn, "Quit", "Quit"},
}};

const Option& optionAt(int row, int column) {
  for (const Option& option : kOptions) {
    if (option.row == row && option.column == column) return option;
  }
  return kOptions.front();
}

void writeAt(TextScreen& screen, int row, int column, int foreground, std::string_view text) {
  screen.setColour(foreground, Blue);
  screen.placeCursor(row, column, CursorShape::Hidden);
  screen.write(text);
}

void drawOption(TextScreen& screen, const Option& option, bool highlighted) {
  screen.setColour(highlighted ? BrightWhite : LightGrey, Blue);
  screen.placeCursor(option.row, option.column, CursorShape::Hidden);
  screen.write(highlighted ? "> " : "  ");
  screen.write(option.text);
}

void drawTitleScreen(TextScreen& screen) {
  screen.setColour(LightGrey, Blue);
  screen.clear();
  writeAt(screen, 2, 1, BrightWhite, "                             VELKARION");
  writeAt(screen, 3, 1, LightGrey, "                                   Version 2.0");
  writeAt(screen, 7, 1, BrightWhite, "                           Select one of the following:");
  for (const Option& option : kOptions) drawOption(screen, option, option.row == kTopRow && option.column == kLeftColumn);
  writeAt(screen, 25, 5, LightGrey, std::string(45, ' '));
  writeAt(screen, 25, 5, LightGrey, "     Cursor Keys = Change Option; Enter = Select Highlighted Option");
  screen.placeCursor(kTopRow, kLeftColumn, CursorShape::Hidden);
}

}  // namespace

std::string runMenu(TextScreen& screen) {
  drawTitleScreen(screen);
  int row = kTopRow, column = kLeftColumn;
  int previousRow = row, previousColumn = column;
  platform::KeyCode key;
  for (;;) {
    if (key == platform::keys::Up) row = row == kTopRow ? kBottomRow : row - kRowStep;
    else if (key == platform::keys::Down) row = row == kBottomRow ? kTopRow : row + kRowStep;
    else if (key == platform::keys::Left || key == platform::keys::Right)
      column = column == kLeftColumn ? kRightColumn : kLeftColumn;

    if (row != previousRow || column != previousColumn) {
      drawOption(screen, optionAt(previousRow, previousColumn), false);
      drawOption(screen, optionAt(row, column), true);
      screen.placeCursor(row, column, CursorShape::Hidden);
    }
    previousRow = row;
    previousColumn = column;
    key = screen.pollKey();
    if (key == platform::keys::Enter) break;
  }
  return std::string(optionAt(row, column).program);
}

void showCreditScreen(TextScreen& screen) {
  screen.setColour(BrightWhite, Blue);
  screen.clear();
  screen.placeCursor(25, 5, CursorShape::Hidden);
  screen.write("                        Type any key to continue");
  screen.setColour(LightGrey, Blue);
  screen.placeCursor(4, 1, CursorShape::Hidden);
  static constexpr std::array<std::string_view, 8> kLines{
      "          Refrigerant-134a property values are computed from property",
      "          routines adapted from a published reference database of",
      "          refrigerant and refrigerant-mixture thermodynamic properties,",
      "          version 4.0, of a national standards laboratory for",
      "          physical measurement and reference data, copyright",
      "          1993, with permission.",
      "",
      "",
  };
  for (std::string_view line : kLines) screen.writeLine(line);
  while (screen.pollKey().empty()) {
  }
  screen.clear();
}

int runDriver(TextScreen& screen, platform::ProgramChain& chain) {
  screen.clear();
  screen.selectColourTextMode();
  screen.setColour(LightGrey, Blue);
  screen.clear();
  const std::string program = runMenu(screen);
  if (program == "Quit") {
    screen.clear();
    return 0;
  }
  if (program == "R134a") showCreditScreen(screen);
  chain.handOver(program);
  screen.clear();
  return 1;
}

}  // namespace menu
