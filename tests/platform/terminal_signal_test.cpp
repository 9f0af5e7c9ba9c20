// Signals that arrive while the terminal changes hands, on a pseudo-terminal:
// the program under test runs in a child whose terminal is the pty's slave.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/FullScreenProgram.h"
#include "platform/TerminalScreen.h"
#include "tests/platform/PseudoTerminal.h"

namespace platform {
namespace {

constexpr const char* kEnterAlternate = "\x1b[?1049h";
constexpr const char* kLeaveAlternate = "\x1b[?1049l";

// The alternate screen was left after it was last entered.
bool leftAlternateScreen(const std::string& output) {
  const auto entered = output.rfind(kEnterAlternate);
  const auto left = output.rfind(kLeaveAlternate);
  return left != std::string::npos && (entered == std::string::npos || left > entered);
}

void holdPending(int sig) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
  ::kill(::getpid(), sig);
}

// A program started by a hand-over finds the signal sent during it pending
// and held. It takes the terminal, then acts on it like on any other signal:
// the terminal is given back and the program ends by it, drawing nothing. An
// ignored one stays ignored.
TEST(HandOverSignals, PendingAtStartEndsTheProgramOnceItHasTheTerminal) {
  struct Case {
    int signal;
    bool ignored;
  };
  for (const Case c : {Case{SIGINT, false}, Case{SIGTERM, false}, Case{SIGQUIT, false}, Case{SIGINT, true}}) {
    SCOPED_TRACE(testing::Message() << "signal " << c.signal << (c.ignored ? ", ignored" : ""));
    const Ending ending = onTerminal([&c] {
      if (c.ignored) ::signal(c.signal, SIG_IGN);
      holdPending(c.signal);
      return runFullScreenProgram("probe", [](TextScreen& screen, ProgramChain&) {
        screen.write("drawn");
        screen.flush();
        return 0;
      });
    });
    EXPECT_EQ(ending.signal, c.ignored ? 0 : c.signal);
    EXPECT_EQ(ending.status, c.ignored ? 0 : -1);
    EXPECT_EQ(ending.output.find("drawn") != std::string::npos, c.ignored);
    EXPECT_TRUE(leftAlternateScreen(ending.output));
    EXPECT_TRUE(ending.lineModes);
  }
}

// Between suspend() and the exec a signal waits; when the exec fails, the
// program has the terminal again and the signal ends it.
TEST(HandOverSignals, HeldUntilAFailedExecGivesTheTerminalBack) {
  const Ending ending = onTerminal([] {
    TerminalScreen screen;
    screen.suspend();
    ::kill(::getpid(), SIGTERM);
    if (screen.endSignal() != 0) return 1;  // not held
    screen.resume();
    if (screen.endSignal() != SIGTERM) return 2;  // not let through
    try {
      screen.pollKey();
    } catch (const ProgramEnded& ended) {
      return ended.signal == SIGTERM ? 0 : 3;
    }
    return 4;
  });
  EXPECT_EQ(ending.status, 0);
}

// A signal the body never polled for still ends the program, by that signal.
TEST(HandOverSignals, UnpolledSignalEndsTheProgramWhenTheBodyReturns) {
  const Ending ending = onTerminal([] {
    return runFullScreenProgram("probe", [](TextScreen&, ProgramChain&) {
      ::kill(::getpid(), SIGTERM);
      return 0;
    });
  });
  EXPECT_EQ(ending.signal, SIGTERM);
  EXPECT_TRUE(leftAlternateScreen(ending.output));
  EXPECT_TRUE(ending.lineModes);
}

}  // namespace
}  // namespace platform
