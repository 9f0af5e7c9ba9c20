// A full-screen program for the end-to-end tests of the terminal screen: rows
// 1 to 23 say their number, rows 24 and 25 carry key help in bright white,
// and a one-line form of that help, longer than a row, is given for a
// 24-row terminal. Keys: h drops the one-line help, b blanks row 24, q ends,
// i sends the program SIGINT and at once hands over to driver (a signal that
// arrives after the last poll, just before a hand-over).
#include <csignal>
#include <string>

#include "platform/FullScreenProgram.h"

namespace {

using platform::Blue;
using platform::BrightWhite;
using platform::CursorShape;
using platform::LightGrey;
using platform::TextScreen;

void writeRow(TextScreen& screen, int row, int foreground, const std::string& text) {
  screen.setColour(foreground, Blue);
  screen.placeCursor(row, 1, CursorShape::Hidden);
  screen.write(text);
}

int run(TextScreen& screen, platform::ProgramChain& chain) {
  screen.setColour(LightGrey, Blue);
  screen.clear();
  for (int row = 1; row <= 23; ++row) writeRow(screen, row, LightGrey, "row " + std::to_string(row));
  writeRow(screen, 24, BrightWhite, "help of row 24");
  writeRow(screen, 25, BrightWhite, "help of row 25");
  screen.setCompactHelp("one-line help of rows 24 and 25" + std::string(45, '.') + "cut off here");
  for (;;) {
    const platform::KeyCode key = screen.pollKey();
    if (key == "h") screen.setCompactHelp("");
    if (key == "b") writeRow(screen, 24, BrightWhite, std::string(80, ' '));
    if (key == "q") return 0;
    if (key == "i") {
      std::raise(SIGINT);
      chain.handOver("driver");
      return 1;
    }
  }
}

}  // namespace

int main() { return platform::runFullScreenProgram("screen_probe", run); }
