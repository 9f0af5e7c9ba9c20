#include "engine/Formatting.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

// Fixed notation with the given decimals as std::to_chars prints it
// ("-12.340", "5"), by scaled-integer arithmetic where that is provably the
// same: y = |value| 10^places carries one rounding error of at most half an
// ulp (10^places is exact up to 10^22), so unless y lies within a few ulps
// of a half-way point its nearest integer is that of the exact value, and
// the digits are those of the correctly rounded decimal. Returns the end of
// the text, or nullptr where the caller must print it exactly instead
// (near a half-way point, too large, or not finite).
char* printFixedFast(char* out, double value, int places) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
  if (places < 0 || places > 12 || !std::isfinite(value)) return nullptr;
  const double y = std::fabs(value) * kPowers[places];
  if (!(y < 4.5e15)) return nullptr;  // below 2^52: every integer and half-integer exact
  const double below = static_cast<double>(static_cast<std::uint64_t>(y));  // floor, y >= 0
  const double fraction = y - below;
  const double ulp = y * 0x1p-52;
  if (std::fabs(fraction - 0.5) <= 4 * ulp + 0x1p-1074) return nullptr;
  std::uint64_t r = static_cast<std::uint64_t>(below) + (fraction > 0.5 ? 1 : 0);

  // Digits from the last place up, two at a time (a division by 100 per
  // pair shortens the chain of divisions), at least one before the point.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char digits[24];
  char* d = digits + sizeof digits;
  int n = 0;
  while (r >= 100) {
    const std::uint64_t pair = r % 100;
    r /= 100;
    d -= 2;
    std::memcpy(d, kPairs + 2 * pair, 2);
    n += 2;
  }
  if (r >= 10) {
    d -= 2;
    std::memcpy(d, kPairs + 2 * r, 2);
    n += 2;
  } else {
    *--d = static_cast<char>('0' + r);
    ++n;
  }
  for (; n < places + 1; ++n) *--d = '0';

  if (std::signbit(value)) *out++ = '-';
  const int whole = n - places;
  std::memcpy(out, d, static_cast<std::size_t>(whole));
  out += whole;
  if (places > 0) {
    *out++ = '.';
    std::memcpy(out, d + whole, static_cast<std::size_t>(places));
    out += places;
  }
  return out;
}

}  // namespace

std::string formatWithMask(std::string_view mask, double value) {
  // Layout of the mask: integer places, the point, decimals, trailing blanks.
  const std::size_t point = mask.find('.');
  std::size_t numberEnd = 0;  // one past the last '#' or the '.'
  int integerPlaces = 0;
  int decimals = 0;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] == '#') {
      if (point == std::string_view::npos || i < point) {
        ++integerPlaces;
      } else {
        ++decimals;
      }
      numberEnd = i + 1;
    } else if (mask[i] == '.') {
      numberEnd = i + 1;
    }
  }
  const bool hasPoint = point != std::string_view::npos;
  const std::size_t trailingBlanks = mask.size() - numberEnd;

  // Fixed notation in the "C" numeric locale, correctly rounded as printf's
  // "%.*f" rounds; it prints the point only when there are decimals, so a
  // mask ending in "." gets its point appended. 310 characters hold the
  // integer part of any finite double.
  char buffer[330 + 32];
  const int places = decimals < 32 ? decimals : 32;
  const char* first = buffer;
  const char* last = printFixedFast(buffer, value, places);
  if (last == nullptr) {
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    last = printed.ec == std::errc{} ? printed.ptr : buffer;
  }
  if (last > first && *first == '-') {
    bool zero = true;  // a value that rounds to zero shows no sign
    for (const char* c = first + 1; c < last && zero; ++c) zero = *c == '0' || *c == '.';
    if (zero) ++first;
  }
  std::size_t length = static_cast<std::size_t>(last - first);
  const bool appendPoint = hasPoint && decimals == 0;
  if (appendPoint) ++length;

  const std::size_t fieldWidth =
      static_cast<std::size_t>(integerPlaces) + (hasPoint ? 1 : 0) + static_cast<std::size_t>(decimals);
  const std::size_t leading = length < fieldWidth ? fieldWidth - length : 0;
  std::string out(leading + length + trailingBlanks, ' ');
  char* o = out.data() + leading;
  std::memcpy(o, first, static_cast<std::size_t>(last - first));
  if (appendPoint) o[last - first] = '.';
  return out;
}

}  // namespace engine
