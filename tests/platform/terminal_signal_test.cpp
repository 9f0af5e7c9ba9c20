// Signals that arrive while the terminal changes hands, on a pseudo-terminal:
// the program under test runs in a child whose terminal is the pty's slave.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/FullScreenProgram.h"
#include "platform/TerminalScreen.h"

namespace platform {
namespace {

constexpr const char* kEnterAlternate = "\x1b[?1049h";
constexpr const char* kLeaveAlternate = "\x1b[?1049l";

struct Ending {
  int signal = 0;   // the signal that ended the child, or 0
  int status = -1;  // its exit status when it exited
  std::string output;
  bool lineModes = false;  // line mode and echo on once it ended
};

// Runs `child` on a new 80x25 pseudo-terminal and collects everything it
// wrote; a child that is still running after 10 s is killed.
template <typename F>
Ending onTerminal(F child) {
  int master = -1;
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    ::setenv("TERM", "xterm-256color", 1);
    const struct rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::_exit(child());
  }
  Ending ending;
  if (pid < 0) return ending;
  char bytes[4096];
  for (int waited = 0; waited < 10000;) {
    struct pollfd fd = {master, POLLIN, 0};
    const int ready = ::poll(&fd, 1, 100);
    if (ready == 0) {
      waited += 100;
      continue;
    }
    if (ready < 0 && errno == EINTR) continue;
    const ssize_t n = ::read(master, bytes, sizeof bytes);
    if (n <= 0) break;  // the slave side is closed: the child has ended
    ending.output.append(bytes, static_cast<std::size_t>(n));
  }
  struct termios modes {};
  if (::tcgetattr(master, &modes) == 0) ending.lineModes = (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO);
  ::kill(pid, SIGKILL);  // a no-op unless it hung
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
  if (WIFEXITED(status)) ending.status = WEXITSTATUS(status);
  return ending;
}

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
