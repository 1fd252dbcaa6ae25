#include "exchange/text.h"

namespace kvcal {
namespace {

bool is_space(char c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

}  // namespace

std::int16_t number_at(std::string_view s, std::size_t i) {
  while (is_space(byte_at(s, i))) ++i;
  bool negative = byte_at(s, i) == '-';
  if (byte_at(s, i) == '-' || byte_at(s, i) == '+') ++i;
  std::uint16_t value = 0;  // unsigned arithmetic wraps exactly as the 16-bit field does
  for (char c = byte_at(s, i); c >= '0' && c <= '9'; c = byte_at(s, ++i)) {
    value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(c - '0'));
  }
  if (negative) value = static_cast<std::uint16_t>(0u - value);
  return static_cast<std::int16_t>(value);
}

void append_decimal(std::string& out, int n) {
  out += std::to_string(n);
}

}  // namespace kvcal
