#pragma once
// The props command: options read with CLI11, then one state, a batch or a
// textbook table written in the chosen format.

#include <iosfwd>
#include <string>

namespace props {

// Exit statuses of the command; BrokenPipe: the reader of the output went
// away, and the process ends as a pipe ends it (by SIGPIPE, 141 in a shell).
enum class Status { Ok = 0, Invalid = 1, Usage = 2, BrokenPipe = 141 };

// The streams of the command and what is known of them.
struct Io {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool outIsTerminal = false;  // the table format is the default on a terminal, CSV elsewhere
  bool errIsTerminal = false;  // a long batch shows its progress there
  bool utf8 = false;           // the table format draws its frame in box characters
  unsigned cores = 1;          // the default number of batch threads
  int columns = 80;            // the terminal's width, which the table format keeps within
};

// Writes "props: " and the problem, made printable, to the error stream;
// returns the usage status.
Status usage(Io& io, const std::string& problem);

// Runs the command on its arguments (argv[0] the program); returns its exit status.
Status runCommand(int argc, const char* const* argv, Io& io);

}  // namespace props
