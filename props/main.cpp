// props: the rows of the property tables from the command line.

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <iostream>
#include <thread>

#include "props/Command.h"

// Under the leak checker: fontconfig keeps its configuration and the fonts
// it matched for the charts' text for the life of the process, on purpose.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Only the character type follows the environment (for the frame's box
  // characters); numbers are printed in the "C" locale.
  std::setlocale(LC_CTYPE, "");
  props::Io io{std::cin, std::cout, std::cerr};
  io.outIsTerminal = isatty(STDOUT_FILENO) == 1;
  io.errIsTerminal = isatty(STDERR_FILENO) == 1;
  io.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  io.cores = std::max(1u, std::thread::hardware_concurrency());
  if (winsize ws{}; io.outIsTerminal && ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) io.columns = ws.ws_col;
  return static_cast<int>(props::runCommand(argc, argv, io));
}
