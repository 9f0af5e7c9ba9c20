#include "platform/KeyDecoder.h"

#include <charconv>

namespace platform {
namespace {

// PC scan codes of the extended keys a terminal can send.
namespace scan {
constexpr unsigned char ShiftTab = 15, F1 = 59, F6 = 64, F11 = 133, F12 = 134;
constexpr unsigned char Home = 71, Insert = 82;
}  // namespace scan

constexpr std::size_t kLongestSequence = 32;  // longer ones are not keys

bool isParameterOrIntermediate(unsigned char b) { return b >= 0x20 && b <= 0x3F; }
bool isFinal(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// Keys named by a final letter, shared by CSI and SS3 sequences.
KeyCode keyFromLetter(char letter) {
  switch (letter) {
    case 'A': return keys::Up;
    case 'B': return keys::Down;
    case 'C': return keys::Right;
    case 'D': return keys::Left;
    case 'H': return keys::extended(scan::Home);
    case 'F': return keys::End;
    case 'P': case 'Q': case 'R': case 'S':
      return keys::extended(static_cast<unsigned char>(scan::F1 + (letter - 'P')));
    case 'Z': return keys::extended(scan::ShiftTab);
    default: return keys::None;
  }
}

// "CSI n ~" keys (VT220 editing keypad and function keys), n the first parameter.
KeyCode keyFromTildeNumber(int n) {
  switch (n) {
    case 1: case 7: return keys::extended(scan::Home);
    case 2: return keys::extended(scan::Insert);
    case 3: return keys::Del;
    case 4: case 8: return keys::End;
    case 5: return keys::PgUp;
    case 6: return keys::PgDn;
    case 11: case 12: case 13: case 14: case 15:
      return keys::extended(static_cast<unsigned char>(scan::F1 + (n - 11)));
    case 17: case 18: case 19: case 20: case 21:
      return keys::extended(static_cast<unsigned char>(scan::F6 + (n - 17)));
    case 23: return keys::extended(scan::F11);
    case 24: return keys::extended(scan::F12);
    default: return keys::None;
  }
}

// SS3 keys of the numeric keypad in application mode: ESC O p..y are 0..9.
KeyCode keypadKey(char letter) {
  if (letter >= 'p' && letter <= 'y') return KeyCode(1, static_cast<char>('0' + (letter - 'p')));
  switch (letter) {
    case 'M': return keys::Enter;
    case 'n': return KeyCode(".");
    case 'k': return KeyCode("+");
    case 'm': return KeyCode("-");
    case 'j': return KeyCode("*");
    case 'o': return KeyCode("/");
    default: return keyFromLetter(letter);
  }
}

// The key of one complete sequence (Esc, introducer, parameters, final byte);
// empty for sequences that are no key (mouse and focus reports, unknown keys).
KeyCode decodeSequence(std::string_view seq) {
  const char final = seq.back();
  if (seq.size() == 4 && seq[1] == '[' && seq[2] == '[') {
    // Linux console F1..F5: ESC [ [ A..E.
    if (final >= 'A' && final <= 'E') return keys::extended(static_cast<unsigned char>(scan::F1 + (final - 'A')));
    return keys::None;
  }
  const std::string_view params = seq.substr(2, seq.size() - 3);
  if (seq[1] == 'O') return keypadKey(final);
  if (final == '~') {
    int n = 0;
    auto [end, ec] = std::from_chars(params.data(), params.data() + params.size(), n);
    if (ec != std::errc{} || (end != params.data() + params.size() && *end != ';')) return keys::None;
    return keyFromTildeNumber(n);
  }
  // Private-mode sequences (ESC [ < ..., ESC [ ? ...) are reports, not keys.
  if (!params.empty() && (params[0] < '0' || params[0] > ';')) return keys::None;
  return keyFromLetter(final);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, Millis now) {
  if (!pending_.empty() && now - pendingSince_ >= escapeTimeout_) resolvePending();
  for (char byte : bytes) take(byte, now);
}

KeyCode KeyDecoder::next(Millis now) {
  if (ready_.empty() && !pending_.empty() && now - pendingSince_ >= escapeTimeout_) resolvePending();
  if (ready_.empty()) return keys::None;
  KeyCode key = std::move(ready_.front());
  ready_.pop_front();
  return key;
}

std::optional<KeyDecoder::Millis> KeyDecoder::timeUntilResolved(Millis now) const {
  if (pending_.empty()) return std::nullopt;
  const Millis left = pendingSince_ + escapeTimeout_ - now;
  return left > Millis{0} ? left : Millis{0};
}

void KeyDecoder::take(char byte, Millis now) {
  const auto b = static_cast<unsigned char>(byte);
  if (pending_.empty()) {
    if (b == 0x1B) {
      pending_ = byte;
      pendingSince_ = now;
    }
    else if (b == '\r' || b == '\n') ready_.push_back(keys::Enter);
    else if (b == 0x7F) ready_.push_back(KeyCode("\b"));  // Backspace, as on a PC keyboard
    else if (b != 0x00 && b < 0x80) ready_.push_back(KeyCode(1, byte));
    // NUL would read as the start of an extended key, and bytes above 127 are
    // no key the programs know: both are dropped.
    return;
  }
  if (pending_.size() == 1) {  // Esc seen, introducer expected
    if (b == '[' || b == 'O') {
      pending_ += byte;
      return;
    }
    ready_.push_back(Escape);  // Esc alone, or Esc before an Alt-modified key
    pending_.clear();
    take(byte, now);
    return;
  }
  const bool linuxFunctionKey = pending_ == "\x1b[[";
  if (pending_ == "\x1b[" && b == '[') {
    pending_ += byte;
  } else if (linuxFunctionKey || isFinal(b)) {
    pending_ += byte;
    finishSequence();
  } else if (isParameterOrIntermediate(b) && pending_.size() < kLongestSequence) {
    pending_ += byte;
  } else {
    // Malformed or overlong: drop the partial sequence, keep the byte.
    pending_.clear();
    take(byte, now);
  }
}

void KeyDecoder::finishSequence() {
  KeyCode key = decodeSequence(pending_);
  pending_.clear();
  if (!key.empty()) ready_.push_back(std::move(key));
}

void KeyDecoder::resolvePending() {
  const std::string rest = pending_.substr(1);
  pending_.clear();
  ready_.push_back(Escape);
  for (char byte : rest) take(byte, pendingSince_);
}

}  // namespace platform
