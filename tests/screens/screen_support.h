#pragma once
// Keystroke scripts for the screen tests, written as words.

#include <sstream>
#include <string>
#include <vector>

#include "platform/KeyCode.h"

namespace screen_test {

// Keys from words: R L U D (cursor keys), E (Enter), X (Del), PU, PD, END,
// BS (Backspace), ESC, HOME, F2 to F5, a (a letter); any other word is typed
// character by character.
inline std::vector<platform::KeyCode> script(const std::string& words) {
  namespace keys = platform::keys;
  using platform::KeyCode;
  std::vector<KeyCode> out;
  std::istringstream in(words);
  std::string w;
  while (in >> w) {
    if (w == "R") out.push_back(keys::Right);
    else if (w == "L") out.push_back(keys::Left);
    else if (w == "U") out.push_back(keys::Up);
    else if (w == "D") out.push_back(keys::Down);
    else if (w == "E") out.push_back(keys::Enter);
    else if (w == "X") out.push_back(keys::Del);
    else if (w == "PU") out.push_back(keys::PgUp);
    else if (w == "PD") out.push_back(keys::PgDn);
    else if (w == "END") out.push_back(keys::End);
    else if (w == "BS") out.push_back(KeyCode(1, '\b'));
    else if (w == "ESC") out.push_back(KeyCode(1, '\x1b'));
    else if (w == "HOME") out.push_back(keys::extended(71));
    else if (w == "F2") out.push_back(keys::F2);
    else if (w == "F3") out.push_back(keys::F3);
    else if (w == "F4") out.push_back(keys::F4);
    else if (w == "F5") out.push_back(keys::F5);
    else if (w == "a") out.push_back(KeyCode(1, 'a'));
    else for (char ch : w) out.push_back(KeyCode(1, ch));
  }
  return out;
}

}  // namespace screen_test
