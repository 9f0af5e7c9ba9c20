// The command as a user runs it: exit statuses, one-line usage errors on the
// error stream, and the default format by where the output goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "props/Command.h"

namespace props {
namespace {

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
  }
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

}  // namespace
}  // namespace props
