/*
 * Reads 16-bit numbers from text and writes ints as decimal digits, with no need of a NUL at the
 * end.
 */
#include "exchange/text.h"

#include <algorithm>

namespace kvcal {
namespace {

bool is_space(char c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

}  // namespace

// The end of the text stands for the NUL that ends every number.
std::int16_t number_at(std::string_view s, std::size_t i) {
  // A start past the end is moved to the end, where no digit is found and the result is 0.
  const char* p = s.data() + std::min(i, s.size());
  const char* end = s.data() + s.size();
  while (p < end && is_space(*p)) ++p;
  bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  std::uint16_t value = 0;  // unsigned arithmetic wraps exactly as the 16-bit field does
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
  }
  // Wraps as well: "65535" gives -1 and "-65535" gives 1.
  if (negative) value = static_cast<std::uint16_t>(0u - value);
  return static_cast<std::int16_t>(value);
}

// Needs room for 11 characters, as in -2147483648, and writes no NUL; the caller uses the returned
// length.
std::size_t format_decimal(char* out, int n) {
  char digits[10];
  std::size_t count = 0;
  unsigned long magnitude =
      n < 0 ? 0ul - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::size_t len = 0;
  if (n < 0) out[len++] = '-';
  while (count > 0) out[len++] = digits[--count];
  return len;
}

void append_decimal(std::string& out, int n) {
  char buf[11];
  out.append(buf, format_decimal(buf, n));
}

}  // namespace kvcal
