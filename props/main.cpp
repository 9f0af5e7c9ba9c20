// props: the rows of the property tables from the command line.

#include <langinfo.h>
#include <malloc.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstring>
#include <iostream>
#include <new>
#include <thread>

#include "props/Command.h"
#include "props/FileStreams.h"

// Under the leak checker: fontconfig keeps its configuration and the fonts
// it matched for the charts' text for the life of the process, on purpose.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // The batch threads share two allocation arenas rather than reserving
  // 64 MB of address space each: under a limit of address space (ulimit -v)
  // those reservations, not the batch's bounded window, would run out first.
  mallopt(M_ARENA_MAX, 2);
  // Only the character type follows the environment (for the frame's box
  // characters); numbers are printed in the "C" locale.
  std::setlocale(LC_CTYPE, "");
  // Standard input and output over their descriptors, so that a failed read
  // or write is known with its reason.
  props::FdInBuf inBuf(STDIN_FILENO);
  props::FdOutBuf outBuf(STDOUT_FILENO);
  std::istream in(&inBuf);
  std::ostream out(&outBuf);
  props::Io io{in, out, std::cerr};
  io.outIsTerminal = isatty(STDOUT_FILENO) == 1;
  io.errIsTerminal = isatty(STDERR_FILENO) == 1;
  io.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  io.cores = std::max(1u, std::thread::hardware_concurrency());
  if (winsize ws{}; io.outIsTerminal && ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) io.columns = ws.ws_col;
  props::Status status = props::Status::Usage;
  try {
    status = props::runCommand(argc, argv, io);
  } catch (const std::bad_alloc&) {
    std::cerr << "props: out of memory\n";
    return static_cast<int>(props::Status::Usage);
  }
  if (status == props::Status::BrokenPipe) {
    // Ended as a closed pipe ends a program, even where SIGPIPE was ignored.
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
  }
  return static_cast<int>(status);
}
