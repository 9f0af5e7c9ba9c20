#include "platform/FullScreenProgram.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "platform/ExecProgramChain.h"
#include "platform/TerminalScreen.h"

namespace platform {
namespace {

void complain(std::string_view programName, const std::string& message) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(programName.size()), programName.data(), message.c_str());
  std::fflush(stderr);
}

constexpr int kInternalError = 70;  // sysexits EX_SOFTWARE

}  // namespace

int runFullScreenProgram(std::string_view programName, const ProgramBody& body) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    complain(programName, "needs a terminal: standard input and standard output must both be a terminal");
    return 2;
  }
  std::optional<TerminalScreen> screen;
  try {
    screen.emplace();
  } catch (const TerminalUnavailable& e) {
    complain(programName, std::string("cannot use the terminal: ") + e.what());
    return 2;
  }
  ExecProgramChain chain({[&screen] { screen->suspend(); }, [&screen] { screen->resume(); }});

  int status = 0;
  int endSignal = 0;
  try {
    status = body(*screen, chain);
    // A signal the body did not poll for: one that came after its last
    // poll, or held across a hand-over that then failed.
    endSignal = screen->endSignal();
  } catch (const ProgramEnded& ended) {
    endSignal = ended.signal;
  } catch (const std::exception& e) {
    screen->restore();
    complain(programName, std::string("internal error: ") + e.what());
    return kInternalError;
  } catch (...) {
    screen->restore();
    complain(programName, "internal error");
    return kInternalError;
  }
  screen->restore();
  if (const auto& failure = chain.lastFailure()) {
    complain(programName, "cannot start " + failure->program + ": " + failure->reason);
    if (status == 0) status = 1;
  }
  if (endSignal != 0) {
    std::signal(endSignal, SIG_DFL);
    std::raise(endSignal);
    return 128 + endSignal;
  }
  return status;
}

}  // namespace platform
