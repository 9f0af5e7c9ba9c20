#include "r134a/CoefficientText.h"

#include <charconv>
#include <string>

namespace r134a {

const std::array<std::string_view, 15>& coefficientLines() {
  static constexpr std::array<std::string_view, 15> lines = {
      " 102.030,273.15,374.179,4056.,0.198776",
      " 19.4006d0,0.258531d0,-1.29665d-4,0.0d0",
      " 0.965209362217E-01,  -0.401824768889E+01,0.395239532858E+02",
      " 0.134532868960E+04,  -0.139439741347E+07,-0.309281355175E-02",
      " 0.292381512283E+01,  -0.165146613555E+04,0.150706003118E+07",
      " 0.534973948313E-04,   0.543933317622E+00,-0.211326049762E+03",
      " -0.268191203847E-01,  -0.541067125950E+00,-0.851731779398E+03",
      " 0.205188253646E+00,  -0.733050188093E-02,0.380655963862E+01",
      " -0.105832087589E+00,  -0.679243084424E+06,-0.126998378601E+09",
      " -0.426234431829E+05,   0.101973338234E+10,-0.186699526782E+03",
      " -0.933426323419E+05,  -0.571735208963E+01,-0.176762738787E+06",
      " -0.397282752308E-01,   0.143016844796E+02,0.803085294260E-04",
      " -0.171959073552E+00,   0.226238385661E+01",
      " 40.56,5.0308,374.179,0.08314471,0.003935,15.609,169.853,",
      "  0.0000,600.0,0.0",
  };
  return lines;
}

namespace {

bool isSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Checks the item's shape and reads it with the C-locale-independent from_chars.
bool readNumber(std::string_view item, double& out) {
  std::string buf;
  std::size_t i = 0;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
    if (item[i] == '-') buf += '-';
    ++i;
  }
  std::size_t digits = 0;
  while (i < item.size() && item[i] >= '0' && item[i] <= '9') buf += item[i++], ++digits;
  if (i < item.size() && item[i] == '.') {
    buf += item[i++];
    while (i < item.size() && item[i] >= '0' && item[i] <= '9') buf += item[i++], ++digits;
  }
  if (digits == 0) return false;
  if (i < item.size() && (item[i] == 'E' || item[i] == 'e' || item[i] == 'D' || item[i] == 'd')) {
    buf += 'e';
    ++i;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) buf += item[i++];
    std::size_t expDigits = 0;
    while (i < item.size() && item[i] >= '0' && item[i] <= '9') buf += item[i++], ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != item.size()) return false;
  auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), out);
  return ec == std::errc() && ptr == buf.data() + buf.size();
}

}  // namespace

ParsedItems parseCoefficientItems(std::string_view text) {
  ParsedItems result;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isSeparator(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !isSeparator(text[i])) ++i;
    if (i == start) continue;
    double value = 0;
    if (readNumber(text.substr(start, i - start), value)) {
      result.items.push_back(value);
    } else {
      result.ok = false;
    }
  }
  return result;
}

ParsedItems parseCoefficientLines() {
  std::string all;
  for (std::string_view line : coefficientLines()) {
    all += line;
    all += '\n';
  }
  return parseCoefficientItems(all);
}

}  // namespace r134a
