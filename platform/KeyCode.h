#pragma once
// One polled key, as the programs see it: empty when no key is waiting, one
// character for an ordinary key (Enter is carriage return, 13), or a zero byte
// followed by the PC scan code of an extended key.

#include <string>
#include <string_view>

namespace platform {

using KeyCode = std::string;

namespace keys {
inline const KeyCode None{};
inline const KeyCode Enter{"\r"};
inline const KeyCode Up{"\0\x48", 2};     // scan code 72
inline const KeyCode Down{"\0\x50", 2};   // 80
inline const KeyCode Left{"\0\x4B", 2};   // 75
inline const KeyCode Right{"\0\x4D", 2};  // 77
inline const KeyCode PgUp{"\0\x49", 2};   // 73
inline const KeyCode PgDn{"\0\x51", 2};   // 81
inline const KeyCode End{"\0\x4F", 2};    // 79
inline const KeyCode Del{"\0\x53", 2};    // 83
inline const KeyCode F2{"\0\x3C", 2};     // 60
inline const KeyCode F3{"\0\x3D", 2};     // 61
inline const KeyCode F4{"\0\x3E", 2};     // 62
inline const KeyCode F5{"\0\x3F", 2};     // 63
inline const KeyCode Esc{"\x1b"};

// An extended key with any other scan code (Home 71, Insert 82, F1 59, ...).
inline KeyCode extended(unsigned char scanCode) { return KeyCode{'\0', static_cast<char>(scanCode)}; }
}  // namespace keys

inline bool isExtended(std::string_view key) { return key.size() == 2 && key[0] == '\0'; }

}  // namespace platform
