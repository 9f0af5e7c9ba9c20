#pragma once
// A table program whose table is the substance's own, run on the in-memory
// screen over a script of keys until they run out, and a program chain that
// records the programs asked for.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Types.h"
#include "platform/MemoryScreen.h"
#include "platform/ProgramChain.h"
#include "screen_support.h"
#include "screens/TableProgram.h"

namespace screen_test {

struct RecordingChain final : platform::ProgramChain {
  std::vector<std::string> names;
  std::string handOver(std::string_view name) override {
    names.emplace_back(name);
    return "driver not found";
  }
};

template <class Subject>
struct TableRun {
  Subject table;
  platform::MemoryScreen screen;
  explicit TableRun(const std::string& keys) : screen(script(keys)) {
    screens::TableProgram program(table);
    try {
      RecordingChain chain;
      program.run(screen, chain);
    } catch (const platform::ScriptExhausted&) {
    }
  }
  // The text of a state row's cell (row 1..7, cell 1..7), to its separator.
  std::string cell(int row, int index) const {
    const engine::CellSpan& c = engine::kCells[static_cast<std::size_t>(index - 1)];
    return screen.text(8 + 2 * row, c.first, c.width());
  }
};

}  // namespace screen_test
