#pragma once
// The whole of a substance's full-screen program: the resolution of its rows
// (the model's start-up runs here, before any screen is shown), the shell,
// and the real terminal.

#include "engine/Profile.h"
#include "engine/StateResolver.h"
#include "platform/FullScreenProgram.h"
#include "screens/FluidProgram.h"
#include "screens/TableProgram.h"

namespace screens {

template <engine::SubstanceProfile Profile>
int runSubstanceProgram() {
  using Resolver = typename engine::ResolverFor<Profile>::type;
  Resolver resolver;
  FluidProgram<Profile, Resolver> program(resolver);
  return platform::runFullScreenProgram(
      Profile::programName,
      [&](platform::TextScreen& screen, platform::ProgramChain& chain) { return program.run(screen, chain); });
}

// The same for a substance whose table is its own (moist air, ideal gases).
inline int runTableProgram(std::string_view programName, TableSubject& subject) {
  TableProgram program(subject);
  return platform::runFullScreenProgram(
      programName, [&](platform::TextScreen& screen, platform::ProgramChain& chain) { return program.run(screen, chain); });
}

}  // namespace screens
