/*
 * Writes an int in signed decimal, into a caller's buffer or onto a string.
 */
#include "text/text.h"

namespace kvcal {

std::size_t format_decimal(char* out, int n) {
  char digits[10];
  std::size_t count = 0;
  // Negated as unsigned, since -n would overflow for the lowest int: -2147483648 gives 2147483648,
  // ten digits.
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
