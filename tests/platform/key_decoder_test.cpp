#include "platform/KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

using namespace std::string_literals;
using Millis = KeyDecoder::Millis;

struct Chunk {
  std::string bytes;
  int atMs;
};

struct KeyCase {
  const char* name;
  std::vector<Chunk> chunks;  // read from the terminal in this order
  int readAtMs;               // when the keys are taken
  std::vector<KeyCode> expected;
};

const KeyCode Esc = KeyDecoder::Escape;
KeyCode ch(char c) { return KeyCode(1, c); }
const KeyCode Home = keys::extended(71), Insert = keys::extended(82);
const KeyCode F1 = keys::extended(59), F5 = keys::extended(63), F10 = keys::extended(68), F12 = keys::extended(134);

// Timeout 40 ms (the default); readAtMs 1 is well inside it.
const std::vector<KeyCase> kKeyCases = {
    {"ordinary characters", {{"12.5e-3", 0}}, 1, {ch('1'), ch('2'), ch('.'), ch('5'), ch('e'), ch('-'), ch('3')}},
    {"Enter as CR", {{"\r", 0}}, 1, {keys::Enter}},
    {"Enter as LF", {{"\n", 0}}, 1, {keys::Enter}},
    {"Backspace as the PC backspace character", {{"\x7f", 0}}, 1, {ch('\b')}},
    {"Ctrl-L passes as a character", {{"\x0c", 0}}, 1, {ch('\x0c')}},
    {"NUL and non-ASCII bytes are dropped", {{"a\0\xc3\xa9" "b"s, 0}}, 1, {ch('a'), ch('b')}},
    // xterm and tmux in normal cursor mode
    {"cursor keys, CSI", {{"\x1b[A\x1b[B\x1b[D\x1b[C", 0}}, 1, {keys::Up, keys::Down, keys::Left, keys::Right}},
    // xterm in application cursor mode
    {"cursor keys, SS3", {{"\x1bOA\x1bOB\x1bOD\x1bOC", 0}}, 1, {keys::Up, keys::Down, keys::Left, keys::Right}},
    {"editing keys, VT220", {{"\x1b[5~\x1b[6~\x1b[3~\x1b[2~", 0}}, 1, {keys::PgUp, keys::PgDn, keys::Del, Insert}},
    // xterm sends Home/End as CSI H/F or SS3 H/F; tmux with TERM=screen as CSI 1~/4~
    {"Home and End, all forms",
     {{"\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~", 0}}, 1,
     {Home, keys::End, Home, keys::End, Home, keys::End, Home, keys::End}},
    {"modifiers are ignored", {{"\x1b[1;5A\x1b[1;2F\x1b[3;5~", 0}}, 1, {keys::Up, keys::End, keys::Del}},
    {"function keys: xterm, rxvt, linux console",
     {{"\x1bOP\x1b[11~\x1b[[A\x1b[15~\x1b[21~\x1b[24~", 0}}, 1, {F1, F1, F1, F5, F10, F12}},
    {"keypad in application mode", {{"\x1bOp\x1bOy\x1bOn\x1bOM", 0}}, 1, {ch('0'), ch('9'), ch('.'), keys::Enter}},
    {"mouse and focus reports are no keys", {{"\x1b[<0;10;5M\x1b[I\x1b[O\x1b[99~x", 0}}, 1, {ch('x')}},
    {"split after Esc", {{"\x1b", 0}, {"[B", 5}}, 6, {keys::Down}},
    {"split inside the parameters", {{"\x1b[", 0}, {"6", 2}, {"~", 4}}, 5, {keys::PgDn}},
    {"split after the introducer, SS3", {{"\x1bO", 0}, {"D", 3}}, 4, {keys::Left}},
    {"lone Esc waits for the timeout", {{"\x1b", 0}}, 39, {}},
    {"lone Esc at the timeout", {{"\x1b", 0}}, 40, {Esc}},
    {"Esc, then keys after the timeout", {{"\x1b", 0}, {"[A", 100}}, 101, {Esc, ch('['), ch('A')}},
    {"Esc Esc then a cursor key", {{"\x1b\x1b[A", 0}}, 1, {Esc, keys::Up}},
    {"Alt-modified key is Esc then the key", {{"\x1bx", 0}}, 1, {Esc, ch('x')}},
    {"partial sequence timed out", {{"\x1b[1;", 0}}, 50, {Esc, ch('['), ch('1'), ch(';')}},
    {"malformed sequence keeps the breaking byte", {{"\x1b[1\r", 0}}, 1, {keys::Enter}},
    // 32 bytes are kept (Esc, '[', 30 digits); the 10 digits past them are characters.
    {"overlong sequence is dropped", {{"\x1b[" + std::string(40, '1') + "~5", 0}}, 1,
     {ch('1'), ch('1'), ch('1'), ch('1'), ch('1'), ch('1'), ch('1'), ch('1'), ch('1'), ch('1'), ch('~'), ch('5')}},
};

TEST(KeyDecoder, DecodesTable) {
  for (const KeyCase& row : kKeyCases) {
    SCOPED_TRACE(row.name);
    KeyDecoder decoder;
    for (const Chunk& chunk : row.chunks) decoder.feed(chunk.bytes, Millis{chunk.atMs});
    std::vector<KeyCode> got;
    for (int i = 0; i < 100; ++i) {
      KeyCode key = decoder.next(Millis{row.readAtMs});
      if (key.empty()) break;
      got.push_back(key);
    }
    EXPECT_EQ(got, row.expected);
  }
}

TEST(KeyDecoder, TellsHowLongAPartialSequenceMayWait) {
  KeyDecoder decoder(Millis{40});
  EXPECT_FALSE(decoder.timeUntilResolved(Millis{0}).has_value());
  decoder.feed("\x1b", Millis{100});
  EXPECT_EQ(decoder.timeUntilResolved(Millis{110}), Millis{30});
  EXPECT_EQ(decoder.timeUntilResolved(Millis{200}), Millis{0});
  EXPECT_EQ(decoder.next(Millis{140}), KeyDecoder::Escape);
  EXPECT_FALSE(decoder.timeUntilResolved(Millis{140}).has_value());
}

TEST(KeyDecoder, KeysBeforeAPendingEscComeFirst) {
  KeyDecoder decoder;
  decoder.feed("a\x1b", Millis{0});
  EXPECT_EQ(decoder.next(Millis{0}), ch('a'));
  EXPECT_EQ(decoder.next(Millis{0}), keys::None);
  decoder.feed("[C", Millis{10});
  EXPECT_EQ(decoder.next(Millis{10}), keys::Right);
}

TEST(KeyDecoder, DroppedPartialSequenceLeavesTheKeysBeforeItAndNoWait) {
  KeyDecoder decoder;
  decoder.feed("a\x1b[", Millis{0});
  decoder.dropPartialSequence();
  EXPECT_FALSE(decoder.timeUntilResolved(Millis{0}).has_value());
  EXPECT_EQ(decoder.next(Millis{100}), ch('a'));
  EXPECT_EQ(decoder.next(Millis{100}), keys::None) << "no Esc and no '[' from the dropped start";
  decoder.feed("B", Millis{200});
  EXPECT_EQ(decoder.next(Millis{200}), ch('B'));
}

}  // namespace
}  // namespace platform
