// The bytes of a record or a text, read the way every step of a run reads them: a position past
// the end holds NUL, numbers follow the number rule (C's atoi on a signed 16-bit value), and
// numbers are written in plain signed decimal. A NUL inside a text is an ordinary byte.
#ifndef KVCAL_TEXT_TEXT_H_
#define KVCAL_TEXT_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvcal {

// The byte at position i, or NUL when i is past the end.
inline char byte_at(std::string_view s, std::size_t i) {
  return i < s.size() ? s[i] : '\0';
}

// The number at position i: white space (0x09-0x0D, space) skipped, one optional sign, then
// decimal digits up to the first other byte; 0 without a digit. The value wraps modulo 65536.
// (The end of the text stands for the NUL that ends every number.)
inline std::int16_t number_at(std::string_view s, std::size_t i) {
  const char* p = s.data() + (i < s.size() ? i : s.size());
  const char* end = s.data() + s.size();
  while (p < end && (*p == ' ' || (*p >= 0x09 && *p <= 0x0D))) ++p;
  bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  std::uint16_t value = 0;  // unsigned arithmetic wraps exactly as the 16-bit field does
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
  }
  if (negative) value = static_cast<std::uint16_t>(0u - value);
  return static_cast<std::int16_t>(value);
}

// The number at position i as number_at reads it, with the usual one or two digits before
// another byte (a day number in a record) read at once.
inline int day_number_at(std::string_view rec, std::size_t i) {
  if (i + 1 < rec.size()) {
    unsigned a = static_cast<unsigned char>(rec[i]) - unsigned{'0'};
    unsigned b = static_cast<unsigned char>(rec[i + 1]) - unsigned{'0'};
    if (a < 10) {
      if (b >= 10) return static_cast<int>(a);
      if (i + 2 == rec.size() || static_cast<unsigned char>(rec[i + 2]) - unsigned{'0'} >= 10) {
        return static_cast<int>(10 * a + b);
      }
    }
  }
  return number_at(rec, i);
}

// A byte read as one decimal digit; 0 when it is not a digit.
inline int digit_value(char c) {
  unsigned d = static_cast<unsigned char>(c) - unsigned{'0'};
  return d < 10 ? static_cast<int>(d) : 0;
}

// The byte at i read as one decimal digit; 0 when it is not a digit.
inline int digit_at(std::string_view s, std::size_t i) {
  return digit_value(byte_at(s, i));
}

// Appends n in plain signed decimal ("1995", "-5", "0").
void append_decimal(std::string& out, int n);

// Writes n in plain signed decimal to out, which has room for 11 bytes; returns the count.
std::size_t format_decimal(char* out, int n);

// Stores a value into a signed 16-bit field the way the field itself would: modulo 65536.
inline std::int16_t wrap16(long n) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned long>(n)));
}

}  // namespace kvcal

#endif  // KVCAL_TEXT_TEXT_H_
