// Batch lines: what reads as a pair and what is malformed, and the batch
// itself: one result per line in input order whatever the number of
// threads, a message naming each malformed line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "props/Batch.h"
#include "props/Substances.h"

namespace props {
namespace {

using props_test::r134a;

TEST(BatchLines, PairsHeadersAndMalformedLines) {
  const Substance& s = r134a();
  const FormatReading read = readFormat(s, "p, H", UnitSystem::SI);
  ASSERT_TRUE(read.format.header);
  const LineFormat& header = read.format;
  EXPECT_EQ(header.header->first, columnNamed(s, "P"));
  EXPECT_EQ(header.header->second, columnNamed(s, "h"));
  EXPECT_FALSE(readFormat(s, "T,0,x,1", UnitSystem::SI).format.header);
  EXPECT_FALSE(readFormat(s, "T,y", UnitSystem::SI).format.header);
  const LineFormat none;

  struct Case {
    std::string_view line;
    bool withHeader;
    std::string_view first, second;  // the texts read, or empty for a malformed line
  };
  const Case cases[] = {
      {"T,0,x,1", false, "0", "1"},
      {" t , -40.5 ,X, 0.25\r", false, "-40.5", "0.25"},  // blanks, case, a carriage return
      {"1,400", true, "1", "400"},
      {"T,0,x,1", true, "0", "1"},  // a full pair after a header
      {"1,400", false, "", ""},
      {"T,0,x", false, "", ""},
      {"T,0,x,1,2", false, "", ""},
      {"y,0,x,1", false, "", ""},
      {"T,0,x,abc", false, "", ""},
      {"T,1e,x,1", false, "", ""},  // stopped inside its exponent
      {"T,2.5E-3,x,-1e-05", false, "2.5E-3", "-1e-05"},
      {"T,,x,1", false, "", ""},
      {"", false, "", ""},
      {"\"T\",0,x,1", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + (c.withHeader ? " after P,h" : ""));
    std::string_view line = c.line;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const LineReading r = readLine(s, line, c.withHeader ? header : none);
    if (c.first.empty()) {
      EXPECT_FALSE(r.pair);
      EXPECT_FALSE(r.problem.empty());
    } else {
      ASSERT_TRUE(r.pair) << r.problem;
      EXPECT_EQ(r.pair->firstText, c.first);
      EXPECT_EQ(r.pair->secondText, c.second);
    }
  }
}

// The separator is found from the first line, a unit in brackets is read
// with its column, and props' own CSV header is a header.
TEST(BatchLines, SeparatorsUnitsAndOwnHeader) {
  const Substance& s = r134a();
  struct Case {
    std::string_view header, line, first, second;
  };
  const Case cases[] = {
      {"T;x", "-20;0.25", "-20", "0.25"},
      {"T\tx", "-20\t0.25", "-20", "0.25"},
      {"T [Deg C],x", "-20,0.25", "-20", "0.25"},
      {"T [deg c];P [MPa]", "10;0.5", "10", "0.5"},
      {"T;0;x;1", "T;-20;x;0.25", "-20", "0.25"},  // no header: the separator from the first line all the same
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.header) + " / " + std::string(c.line));
    const FormatReading f = readFormat(s, c.header, UnitSystem::SI);
    ASSERT_EQ(f.problem, "");
    const LineReading r = readLine(s, c.line, f.format);
    ASSERT_TRUE(r.pair) << r.problem;
    EXPECT_EQ(r.pair->firstText, c.first);
    EXPECT_EQ(r.pair->secondText, c.second);
  }
  EXPECT_NE(readFormat(s, "T [furlong],x", UnitSystem::SI).problem, "");

  const LineFormat own =
      readFormat(s, "T [Deg C],P [MPa],v [m3/kg],u [kJ/kg],h [kJ/kg],s [kJ/kg-K],x,phase,reason", UnitSystem::SI)
          .format;
  ASSERT_TRUE(own.header);
  EXPECT_TRUE(own.header->wholeRows);
  // A saturated state by T and x, any other by T and P; a row without values
  // says it was Invalid and why.
  const LineReading mixture =
      readLine(s, "0.0000,0.29269,0.06935,229.81,250.11,0.93005,1.0000,saturated mixture,", own);
  ASSERT_TRUE(mixture.pair) << mixture.problem;
  EXPECT_EQ(mixture.pair->second, columnNamed(s, "x"));
  EXPECT_EQ(mixture.pair->secondText, "1.0000");
  const LineReading liquid =
      readLine(s, "20.000,5.0000,0.0008164,78.356,82.438,0.29866,CL Approx,compressed liquid,", own);
  ASSERT_TRUE(liquid.pair) << liquid.problem;
  EXPECT_EQ(liquid.pair->second, columnNamed(s, "P"));
  EXPECT_EQ(liquid.pair->secondText, "5.0000");
  const LineReading invalid = readLine(s, ",,,,,,Invalid,,\"malformed line: 'q', \"\"quoted\"\"\"", own);
  EXPECT_FALSE(invalid.pair);
  EXPECT_EQ(invalid.problem, "an Invalid state: malformed line: 'q', \"quoted\"");
  EXPECT_FALSE(readLine(s, "0.0000,0.29269", own).pair);
}

TEST(BatchLines, SkippedLinesAndEscapedMessages) {
  for (std::string_view line : {"", "  \t", "#", "# T,0,x,1", "  # note"}) EXPECT_TRUE(isSkippedLine(line)) << line;
  for (std::string_view line : {"T,0,x,1", "T,0 # note", "1,400"}) EXPECT_FALSE(isSkippedLine(line)) << line;
  EXPECT_EQ(printable("R\x1b[31mRED\tx\n\x7f\xc2\x9b" "2J caf\xc3\xa9"),
            "R\\x1b[31mRED\\tx\\n\\x7f\\u009b2J caf\xc3\xa9");
  EXPECT_EQ(inQuotes("\x1b]0;x\x07"), "'\\x1b]0;x\\x07'");
}

struct BatchResult {
  std::string out, err;
  BatchOutcome outcome;
};
BatchResult run(std::string_view input, unsigned jobs, Format format = Format::Csv) {
  Style style;
  style.format = format;
  BatchSettings settings;
  settings.jobs = jobs;
  settings.inputName = "in.csv";
  std::istringstream in{std::string(input)};
  std::ostringstream out, err;
  BatchResult r;
  r.outcome = runBatch(r134a(), style, in, settings, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// A mixed input of a few thousand lines with malformed ones spread through
// it: many threads give byte for byte what one gives, each malformed line
// is named in order, and the batch goes on past every one.
TEST(Batch, ResultsInInputOrderWhateverTheThreads) {
  std::string input;
  const char* pairs[] = {"T,%d,x,0.3", "P,%d.5,h,300", "T,%d,P,0.5", "x,0.5,T,%d", "P,0.%d,s,1.1"};
  const bool temperature[] = {true, false, true, true, false};
  int lines = 0;
  std::string expectedErr;
  for (int i = 0; i < 1500; ++i) {
    char buf[64];
    if (i % 397 == 5) {
      input += "T,abc,x,1\n";
      expectedErr += "props: in.csv:" + std::to_string(i + 1) + ": 'abc' is not a number\n";
    } else {
      const int k = (i * 7) % 90;
      std::snprintf(buf, sizeof buf, pairs[i % 5], temperature[i % 5] ? k - 30 : k % 8);
      input += buf;
      input += '\n';
    }
    ++lines;
  }
  const BatchResult one = run(input, 1), many = run(input, 8);
  EXPECT_EQ(many.out, one.out);
  EXPECT_EQ(one.err, expectedErr);
  EXPECT_EQ(many.err, expectedErr);
  EXPECT_EQ(one.outcome.rows, 1500u);
  EXPECT_EQ(one.outcome.malformed, 4u);
  EXPECT_EQ(static_cast<int>(std::count(one.out.begin(), one.out.end(), '\n')), lines + 1) << "header + one per line";
  EXPECT_EQ(one.out.find("nan"), std::string::npos);
  EXPECT_EQ(one.out.find("inf"), std::string::npos);
}

// Blank lines and comments give no row, also before the header, and line
// numbers in messages count them.
TEST(Batch, HeaderAndPassedOverLinesGiveNoRowAndLineNumbersCountThem) {
  const BatchResult r = run("# cycle states\n\nT;x\n0;1\n\n  # the evaporator\n-20;0.25\nT;q\n", 4);
  EXPECT_EQ(r.out,
            "T [Deg C],P [MPa],v [m3/kg],u [kJ/kg],h [kJ/kg],s [kJ/kg-K],x,phase,reason\n"
            "0.0000,0.29269,0.06935,229.81,250.11,0.93005,1.0000,saturated vapour,\n"
            "-20.000,0.13268,0.03741,73.492,78.456,0.31381,0.2500,saturated mixture,\n"
            ",,,,,,Invalid,,malformed line: 'T' is not a number\n");
  EXPECT_EQ(r.err, "props: in.csv:8: 'T' is not a number\n");
  EXPECT_EQ(r.outcome.rows, 3u);
  EXPECT_EQ(r.outcome.malformed, 1u);

  // A line too long to hold is cut, named and passed by; the next is read.
  const BatchResult longLine = run(std::string(200000, '7') + "\nT,0,x,1\n", 2);
  EXPECT_EQ(longLine.err, "props: in.csv:1: longer than 65536 characters\n");
  EXPECT_NE(longLine.out.find("\n0.0000,0.29269,"), std::string::npos) << longLine.out;

  const BatchResult empty = run("", 4, Format::Json);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.outcome.rows, 0u);
}

// props' own CSV output read back as a batch gives every valid row back as
// it was; a row that was Invalid is named as such.
TEST(Batch, ItsOwnOutputReadsBack) {
  struct Case {
    std::string_view substance, lines;
  };
  const Case cases[] = {
      {"R134a", "T,0,x,1\nT,-20,x,0.25\nT,20,P,5\nT,80,P,1\nT,100,P,4.5\nT,500,x,1\nT,0,q,1\n"},
      {"Steam", "T,20,P,10\nT,100,x,0.5\nT,400,P,30\nT,300,P,1\nT,500,x,0.5\n"},
      {"Psych", "Tdb,25,W,0.01\nTdb,-10,W,0.001\nTdb,40,W,0\nTdb,30,W,0.5\n"},
      {"Gas", "T,300\nT,1500\nT,100\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.substance);
    const Substance& s = *findSubstance(c.substance);
    Style style;
    BatchSettings settings;
    settings.inputName = "out.csv";
    std::istringstream in{std::string(c.lines)};
    std::ostringstream first, firstErr;
    runBatch(s, style, in, settings, first, firstErr);
    std::istringstream again(first.str());
    std::ostringstream second, err;
    const BatchOutcome outcome = runBatch(s, style, again, settings, second, err);

    std::istringstream a(first.str()), b(second.str());
    std::string was, is;
    std::size_t line = 0, invalid = 0;
    while (std::getline(a, was) && std::getline(b, is)) {
      ++line;
      if (was.find(",Invalid,") != std::string::npos) {
        ++invalid;
        EXPECT_NE(is.find("malformed line: an Invalid state: "), std::string::npos) << is;
        EXPECT_NE(err.str().find("props: out.csv:" + std::to_string(line) + ": an Invalid state: "),
                  std::string::npos)
            << err.str();
      } else {
        EXPECT_EQ(is, was);
      }
    }
    const std::string before = first.str(), after = second.str();
    EXPECT_EQ(std::count(before.begin(), before.end(), '\n'), std::count(after.begin(), after.end(), '\n'));
    EXPECT_EQ(outcome.malformed, invalid);
    EXPECT_GT(invalid, 0u);
  }
}

// An endless-looking input: the batch reads only a bounded window ahead of
// what it has written, and a write that fails stops it at once.
TEST(Batch, ReadsAWindowAheadAndStopsAtAFailedWrite) {
  static constexpr std::string_view kLine = "T,-20,x,0.25\n";
  struct Lines : std::streambuf {
    std::string block;
    std::size_t given = 0, most = 0;
    explicit Lines(std::size_t lines) : most(lines) {
      for (int i = 0; i < 1000; ++i) block += kLine;
    }
    int_type underflow() override {
      if (given >= most) return traits_type::eof();
      given += 1000;
      setg(block.data(), block.data(), block.data() + block.size());
      return traits_type::to_int_type(block[0]);
    }
  };
  // Counts the rows written and, at each, how far the input ran ahead.
  struct Rows : std::streambuf {
    const Lines& input;
    std::size_t rows = 0, ahead = 0, failAfter = 0;
    Rows(const Lines& in, std::size_t fail) : input(in), failAfter(fail) {}
    std::streamsize xsputn(const char* s, std::streamsize n) override {
      if (failAfter != 0 && rows >= failAfter) return 0;
      rows += static_cast<std::size_t>(std::count(s, s + n, '\n'));
      ahead = std::max(ahead, input.given - std::min(input.given, rows));
      return n;
    }
    int_type overflow(int_type c) override {
      const char ch = traits_type::to_char_type(c);
      return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
  };
  Style style;
  BatchSettings settings;
  settings.jobs = 4;
  {
    Lines lines(400000);
    Rows rows(lines, 0);
    std::istream in(&lines);
    std::ostream out(&rows);
    std::ostringstream err;
    const BatchOutcome outcome = runBatch(r134a(), style, in, settings, out, err);
    EXPECT_EQ(outcome.end, BatchEnd::Complete);
    EXPECT_EQ(outcome.rows, 400000u);
    EXPECT_EQ(rows.rows, 400001u);
    EXPECT_LT(rows.ahead, 40000u) << "read ahead of what was written";
  }
  {
    Lines lines(400000);
    Rows rows(lines, 5000);
    std::istream in(&lines);
    std::ostream out(&rows);
    std::ostringstream err;
    const BatchOutcome outcome = runBatch(r134a(), style, in, settings, out, err);
    EXPECT_EQ(outcome.end, BatchEnd::WriteFailed);
    EXPECT_LT(lines.given, 50000u) << "went on reading after the write failed";
  }
}

}  // namespace
}  // namespace props
