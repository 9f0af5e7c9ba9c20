#pragma once
// The program of a substance whose table is its own (moist air, ideal
// gases): its table, the shell, and the real terminal.

#include <string_view>

#include "platform/FullScreenProgram.h"
#include "screens/TableProgram.h"

namespace screens {

// The program of a substance's table, under its program name.
inline int runTableProgram(std::string_view programName, TableSubject& subject) {
  TableProgram program(subject);
  return platform::runFullScreenProgram(
      programName, [&](platform::TextScreen& screen, platform::ProgramChain& chain) { return program.run(screen, chain); });
}

}  // namespace screens
