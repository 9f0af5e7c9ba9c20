// The command as a user runs it: exit statuses, one-line usage errors on the
// error stream, and the default format by where the output goes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "props/Command.h"
#include "props/FileStreams.h"

namespace props {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  Status status;
  std::string out, err;
};

Outcome props(std::vector<const char*> args, bool terminal = false, const std::string& input = "") {
  args.insert(args.begin(), "props");
  std::istringstream in(input);
  std::ostringstream out, err;
  Io io{in, out, err};
  io.outIsTerminal = terminal;
  io.cores = 4;
  const Status status = runCommand(static_cast<int>(args.size()), args.data(), io);
  return {status, out.str(), err.str()};
}

TEST(Command, StatusesAndOneLineUsageErrors) {
  EXPECT_EQ(props({"R134a", "T=0", "x=1"}).status, Status::Ok);
  EXPECT_EQ(props({"R134a", "T=500", "x=1"}).status, Status::Invalid);
  EXPECT_EQ(props({"R134a", "T=abc", "x=1"}).status, Status::Invalid);
  EXPECT_EQ(props({"R134a", "u=100", "h=200"}).status, Status::Invalid);
  const std::vector<std::vector<const char*>> usage{
      {},
      {"Brine", "T=0", "x=1"},
      {"R134a", "T=0", "y=1"},
      {"R134a", "T=", "x=1"},
      {"R134a", "T=0"},
      {"R134a", "T=0", "x=1", "h=2"},
      {"R134a", "T0", "x=1"},
      {"R134a", "--bogus", "T=0", "x=1"},
      {"R134a", "--units", "Metric", "T=0", "x=1"},
      {"R134a", "--format", "xml", "T=0", "x=1"},
      {"R134a", "T=0", "x=1", "--units"},
      {"R134a", "--batch", "/nonexistent/states.csv"},
      {"R134a", "--batch", "-", "T=0", "x=1"},
      {"R134a", "--batch", "-", "--jobs", "0"},
      {"R134a", "--batch", "-", "--jobs", "0x10"},
      {"R134a", "--batch", "-", "--jobs", "1e1"},
      {"R134a", "--batch", "-", "--jobs", "+4"},
      {"R134a", "--batch", "-", "--jobs", "4097"},
      {"R134a", "--batch", "."},  // a folder
      {"R\x1b[31mRED", "T=0", "x=1"},
      {"R134a", "T\x1b]0;title\x07=0", "x=1"},
      {"R134a", "--format", "\x1b[2J", "T=0", "x=1"},
      {"R134a", "--table", "saturation-T", "--from", "0", "--to", "10"},
      {"R134a", "--table", "saturation-T", "--from", "0", "--to", "10", "--step", "0"},
      {"R134a", "--table", "mollier", "--from", "0", "--to", "10", "--step", "1"},
      {"R134a", "--table", "superheated", "--from", "0", "--to", "10", "--step", "1"},
      {"R134a", "--from", "0", "T=0", "x=1"},
  };
  for (const auto& args : usage) {
    std::string line;
    for (const char* a : args) line += std::string(a) + " ";
    SCOPED_TRACE(line);
    const Outcome r = props(args);
    EXPECT_EQ(r.status, Status::Usage);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("props: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // What was typed is shown, its control characters escaped.
    EXPECT_TRUE(std::none_of(r.err.begin(), r.err.end() - 1, [](char c) { return c >= 0 && c < 0x20; })) << r.err;
  }
  EXPECT_NE(props({"R\x1b[31mRED", "T=0", "x=1"}).err.find("'R\\x1b[31mRED'"), std::string::npos);
}

TEST(Command, NamesAndOrderAreFreeAndTheFormatFollowsTheTerminal) {
  const Outcome csv = props({"R134a", "T=0", "x=1"});
  EXPECT_EQ(csv.out, props({"r134a", "X=1", "t=0"}).out);
  EXPECT_EQ(csv.out.rfind("T [Deg C],", 0), 0u) << csv.out;
  const Outcome table = props({"R134a", "T=0", "x=1"}, true);
  EXPECT_EQ(table.out.rfind("   T,     |     P,", 0), 0u) << table.out;
  EXPECT_EQ(props({"R134a", "--format", "CSV", "T=0", "x=1"}, true).out, csv.out);
  const Outcome english = props({"R12", "--units", "english", "P=100", "h=90"});
  EXPECT_NE(english.out.find("[psia]"), std::string::npos) << english.out;
}

TEST(Command, HelpVersionListAndBatchStatus) {
  const Outcome help = props({"--help"});
  EXPECT_EQ(help.status, Status::Ok);
  EXPECT_NE(help.out.find("Exit status"), std::string::npos);
  EXPECT_NE(help.out.find("props R134a T=0 x=1"), std::string::npos);
  EXPECT_EQ(props({"--version"}).out.rfind("props ", 0), 0u);
  const Outcome list = props({"--list"});
  EXPECT_NE(list.out.find("R134a  Refrigerant-134a"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("R12  Refrigerant-12"), std::string::npos) << list.out;

  const Outcome good = props({"R134a", "--batch", "-"}, false, "T,0,x,1\nT,500,x,1\n");
  EXPECT_EQ(good.status, Status::Ok) << "invalid states are results, not malformed lines";
  const Outcome bad = props({"R134a", "--batch", "-", "--jobs", "2"}, false, "T,0,x,1\nT,0\nP,1,h,400\n");
  EXPECT_EQ(bad.status, Status::Invalid);
  EXPECT_EQ(bad.err, "props: standard input:2: expected NAME,VALUE,NAME,VALUE\n");
  EXPECT_EQ(std::count(bad.out.begin(), bad.out.end(), '\n'), 4);
}


// The command with its standard input and output over descriptors, as main
// gives them.
Outcome propsOnDescriptors(int in, int outFd, std::vector<const char*> args) {
  args.insert(args.begin(), "props");
  FdInBuf inBuf(in);
  FdOutBuf outBuf(outFd);
  std::istream inStream(&inBuf);
  std::ostream outStream(&outBuf);
  std::ostringstream err;
  Io io{inStream, outStream, err};
  io.cores = 4;
  const Status status = runCommand(static_cast<int>(args.size()), args.data(), io);
  return {status, "", err.str()};
}

std::string batchOf(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "T," + std::to_string(i % 90 - 40) + ",x,0.5\n";
  return text;
}

struct TempDir {
  fs::path path = fs::temp_directory_path() / ("props-io-" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(path)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

std::string contents(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream all;
  all << f.rdbuf();
  return std::move(all).str();
}

// Every failed write says what and why, with status 2 over the row's own.
TEST(CommandOutput, AFailedWriteIsNamedAndWinsOverTheStatus) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  TempDir dir;
  const std::string input = (dir.path / "in.csv").string();
  std::ofstream(input) << batchOf(20000);
  const std::vector<std::vector<const char*>> cases{
      {"Steam", "T=300", "P=1"},
      {"R134a", "T=500", "x=1"},  // an invalid state: status 1 but for the write
      {"R134a", "--batch", input.c_str()},
      {"R134a", "--table", "saturation-T", "--from", "-40", "--to", "100", "--step", "5"},
      {"--list"},
      {"--help"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.front());
    const Outcome r = propsOnDescriptors(-1, full, args);
    EXPECT_EQ(r.status, Status::Usage);
    EXPECT_EQ(r.err, "props: cannot write standard output: No space left on device\n");
  }
  const Outcome file = propsOnDescriptors(-1, full, {"R134a", "T=0", "x=1", "-o", "/dev/full"});
  EXPECT_EQ(file.status, Status::Usage);
  EXPECT_EQ(file.err, "props: cannot write /dev/full: No space left on device\n");
  ::close(full);
}

// A reader that went away ends the batch at once, as a pipe ends a program.
TEST(CommandOutput, AClosedPipeStopsTheBatch) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ::close(pipeEnds[0]);
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  TempDir dir;
  const std::string input = (dir.path / "in.csv").string();
  std::ofstream(input) << batchOf(200000);
  const Outcome r = propsOnDescriptors(-1, pipeEnds[1], {"R134a", "--batch", input.c_str(), "--jobs", "2"});
  std::signal(SIGPIPE, previous);
  ::close(pipeEnds[1]);
  EXPECT_EQ(r.status, Status::BrokenPipe);
  EXPECT_EQ(r.err, "");
}

// A batch source that cannot be read is a usage error that writes nothing.
TEST(CommandInput, UnreadableSourcesWriteNothing) {
  TempDir dir;
  const fs::path target = dir.path / "out.csv";
  const Outcome folder = props({"R134a", "--batch", dir.path.c_str(), "-o", target.c_str()});
  EXPECT_EQ(folder.status, Status::Usage);
  EXPECT_EQ(folder.err, "props: cannot read " + dir.path.string() + ": Is a directory\n");
  const Outcome closed = propsOnDescriptors(-1, -1, {"R134a", "--batch", "-"});
  EXPECT_EQ(closed.status, Status::Usage);
  EXPECT_EQ(closed.err, "props: cannot read standard input: Bad file descriptor\n");
  EXPECT_EQ(dir.names(), std::vector<std::string>{});
}

// -o writes the whole output or nothing: a file that stops being readable
// half-way leaves the target as it was, and no temporary file beside it.
TEST(CommandOutput, AnOutputFileIsCompleteOrUntouched) {
  TempDir dir;
  const fs::path target = dir.path / "out.csv";
  const Outcome written = props({"R134a", "--batch", "-", "-o", target.c_str()}, false, "T,0,x,1\n");
  EXPECT_EQ(written.status, Status::Ok);
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(contents(target), props({"R134a", "T=0", "x=1"}).out);

  // An input whose reading fails after some thousands of lines.
  struct Failing : std::streambuf {
    std::string text = batchOf(5000);
    bool given = false;
    int_type underflow() override {
      if (given) throw std::ios_base::failure("device gone");
      given = true;
      setg(text.data(), text.data(), text.data() + text.size());
      return traits_type::to_int_type(text[0]);
    }
  } failing;
  std::istream in(&failing);
  std::ostringstream out, err;
  Io io{in, out, err};
  const std::vector<const char*> args{"props", "R134a", "--batch", "-", "-o", target.c_str()};
  EXPECT_EQ(runCommand(static_cast<int>(args.size()), args.data(), io), Status::Usage);
  EXPECT_EQ(err.str(), "props: cannot read standard input: input/output error\n");
  EXPECT_EQ(contents(target), props({"R134a", "T=0", "x=1"}).out) << "the old file is kept";
  EXPECT_EQ(dir.names(), std::vector<std::string>{"out.csv"});
}

}  // namespace
}  // namespace props
