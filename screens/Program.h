#pragma once
// The whole of a table program: its table, the shell, and the real terminal.

#include <string_view>

#include "engine/FluidRows.h"
#include "platform/FullScreenProgram.h"
#include "screens/FluidTable.h"
#include "screens/TableProgram.h"

namespace screens {

// The program of a substance's table, under its program name.
inline int runTableProgram(std::string_view programName, TableSubject& subject) {
  TableProgram program(subject);
  return platform::runFullScreenProgram(
      programName, [&](platform::TextScreen& screen, platform::ProgramChain& chain) { return program.run(screen, chain); });
}

// A fluid's program over its rows, made (the model's start-up run) before
// any screen is shown.
inline int runFluidProgram(const engine::FluidRows& rows) {
  FluidTable table(rows);
  return runTableProgram(rows.facts().programName, table);
}

}  // namespace screens
