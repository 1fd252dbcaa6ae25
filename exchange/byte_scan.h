// Finding bytes in a run of bytes eight at a time: the line reader looks for its stop bytes and
// the writer for its line ends this way, since records are short and a call into the C library
// per record costs more than the search itself. Plain C++ on 64-bit words, for any byte order.
#ifndef KVCAL_EXCHANGE_BYTE_SCAN_H_
#define KVCAL_EXCHANGE_BYTE_SCAN_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kvcal {

inline constexpr std::uint64_t every_byte(unsigned char c) {
  return 0x0101010101010101ull * c;
}

// The top bit of each byte of w that is zero, and no other bit.
inline constexpr std::uint64_t zero_bytes(std::uint64_t w) {
  constexpr std::uint64_t low7 = every_byte(0x7F);
  return ~(((w & low7) + low7) | w | low7);
}

inline std::uint64_t load_word(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The position, within its word, of the first byte (in memory order) marked by zero_bytes.
inline std::size_t first_marked(std::uint64_t marks) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
  } else {
    return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
  }
}

// The position of the first byte of s[0, n) equal to a or to b; n when there is none.
inline std::size_t find_either(const char* s, std::size_t n, char a, char b) {
  const std::uint64_t pa = every_byte(static_cast<unsigned char>(a));
  const std::uint64_t pb = every_byte(static_cast<unsigned char>(b));
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w = load_word(s + i);
    std::uint64_t marks = zero_bytes(w ^ pa) | zero_bytes(w ^ pb);
    if (marks != 0) return i + first_marked(marks);
  }
  for (; i < n; ++i) {
    if (s[i] == a || s[i] == b) return i;
  }
  return n;
}

// The position of the first byte of s[0, n) equal to a; n when there is none.
inline std::size_t find_byte(const char* s, std::size_t n, char a) {
  const std::uint64_t pa = every_byte(static_cast<unsigned char>(a));
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t marks = zero_bytes(load_word(s + i) ^ pa);
    if (marks != 0) return i + first_marked(marks);
  }
  for (; i < n; ++i) {
    if (s[i] == a) return i;
  }
  return n;
}

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_BYTE_SCAN_H_
