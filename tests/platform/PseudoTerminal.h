#pragma once
// Runs a piece of a program on a pseudo-terminal of its own: the child's
// terminal is the pty's slave, the test reads everything it wrote from the
// master side.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {

struct Ending {
  int signal = 0;   // the signal that ended the child, or 0
  int status = -1;  // its exit status when it exited
  std::string output;
  bool lineModes = false;  // line mode and echo on once it ended
};

// Runs `child` on a new pseudo-terminal of 80 columns and `rows` rows (TERM
// xterm-256color) and collects everything it wrote; a child that is still
// running after 10 s is killed.
template <typename F>
Ending onTerminal(F child, unsigned short rows = 25) {
  int master = -1;
  struct winsize size {};
  size.ws_row = rows;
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

}  // namespace platform
