#include "check/sjis_text.h"

#include "annotations/slot_text.h"
#include "check/check_messages.h"

namespace kvcal {
namespace {

bool is_sjis_trail(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

bool is_single(unsigned char b) {
  return b <= 0x7F || (b >= 0xA1 && b <= 0xDF);
}

}  // namespace

bool inside_double_byte(std::string_view s, std::size_t pos) {
  std::size_t i = 0;
  while (i < pos && i < s.size()) i += is_sjis_lead(s[i]) ? 2 : 1;
  return i > pos;
}

std::size_t invalid_sjis_at(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (is_single(b)) {
      ++i;
    } else if (is_sjis_lead(s[i]) && i + 1 < s.size() &&
               is_sjis_trail(static_cast<unsigned char>(s[i + 1]))) {
      i += 2;
    } else {
      return i;
    }
  }
  return std::string_view::npos;
}

bool looks_like_utf8(std::string_view s) {
  bool multi = false;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t n = b >= 0xC2 && b <= 0xDF   ? 1
                    : b >= 0xE0 && b <= 0xEF ? 2
                    : b >= 0xF0 && b <= 0xF4 ? 3
                                             : 0;
    if (n == 0 || i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    multi = true;
    i += n + 1;
  }
  return multi;
}

bool has_byte_order_mark(std::string_view s) {
  return s.substr(0, 3) == "\xEF\xBB\xBF";
}

std::string shown(std::string_view s) {
  if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
  std::string out;
  for (char c : s) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      static const char hex[] = "0123456789ABCDEF";
      out += "\\x";
      out += hex[b >> 4];
      out += hex[b & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string quoted(std::string_view s) {
  return say(check_msg::quoted, {shown(s)});
}

}  // namespace kvcal
