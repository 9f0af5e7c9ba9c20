#pragma once
// props run in memory, as the tests run it: its arguments (without the
// program's name), standard input as a text, and what it wrote and returned.

#include <sstream>
#include <string>
#include <vector>

#include "props/Command.h"

namespace props {

struct Outcome {
  Status status;
  std::string out, err;
};

inline Outcome props(std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), "props");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::istringstream in(input);
  std::ostringstream out, err;
  Io io{in, out, err};
  io.cores = 4;
  const Status status = runCommand(static_cast<int>(argv.size()), argv.data(), io);
  return {status, out.str(), err.str()};
}

}  // namespace props
