// Shift_JIS, the bytes of Japanese text and of Japanese file names: a lead byte (0x81-0x9F,
// 0xE0-0xFC) and the byte after it are one double-byte character. The second byte may be 0x5C,
// the backslash, as in 予 (97 5C) and 表 (95 5C): whoever looks for a backslash or cuts a text
// walks it character by character.
#ifndef KVCAL_PLATFORM_SHIFT_JIS_H_
#define KVCAL_PLATFORM_SHIFT_JIS_H_

#include <cstddef>
#include <string_view>

namespace kvcal {

inline bool is_sjis_lead(char c) {
  unsigned char b = static_cast<unsigned char>(c);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Where the character that starts at s[i] ends: after its second byte for a lead byte with a byte
// after it, else after s[i] itself (a lone lead byte at the end is a character of its own).
inline std::size_t sjis_char_end(std::string_view s, std::size_t i) {
  return is_sjis_lead(s[i]) && i + 1 < s.size() ? i + 2 : i + 1;
}

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_SHIFT_JIS_H_
