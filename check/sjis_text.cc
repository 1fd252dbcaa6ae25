/*
 * Looks at raw bytes as Shift_JIS or UTF-8 and turns them into printable text for messages. The
 * functions keep no state. The Shift_JIS scans go one whole character at a time from the start,
 * because a second byte can equal an ASCII character or a lead byte and cannot be recognised
 * alone.
 */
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
  // A step of two over pos leaves i beyond it. For the bytes 95 5C and pos 1, i goes from 0 to 2,
  // so the answer is true; for pos 2 it stops on pos.
  std::size_t i = 0;
  while (i < pos && i < s.size()) i += is_sjis_lead(s[i]) ? 2 : 1;
  return i > pos;
}

char ascii_of_full_width(unsigned char lead, unsigned char trail) {
  // The bytes 82 50 give '0' + 0x50 - 0x4F, which is '1'.
  if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) return static_cast<char>('0' + trail - 0x4F);
  if (lead == 0x82 && trail >= 0x60 && trail <= 0x79) return static_cast<char>('A' + trail - 0x60);
  if (lead == 0x82 && trail >= 0x81 && trail <= 0x9A) return static_cast<char>('a' + trail - 0x81);
  if (lead != 0x81) return '\0';
  // 　 ！ ー ― ‐ ／ ＼ ‘ ’ “ ” ＋ － ＝ ＜ ＞ ＄ ％ ＃ ＊ (not ：, which stands where a space is
  // meant)
  static const struct {
    unsigned char trail;
    char ascii;
  } signs[] = {{0x40, ' '}, {0x49, '!'},  {0x5B, '-'},  {0x5C, '-'},  {0x5D, '-'},
               {0x5E, '/'}, {0x5F, '\\'}, {0x65, '\''}, {0x66, '\''}, {0x67, '"'},
               {0x68, '"'}, {0x7B, '+'},  {0x7C, '-'},  {0x81, '='},  {0x83, '<'},
               {0x84, '>'}, {0x90, '$'},  {0x93, '%'},  {0x94, '#'},  {0x96, '*'}};
  for (const auto& s : signs) {
    if (s.trail == trail) return s.ascii;
  }
  return '\0';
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
      // A lead byte that ends the text or has no valid second byte is reported at its own
      // position.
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
    // The last byte needed is at i + n, so a sequence cut off by the end of the text fails.
    if (n == 0 || i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    multi = true;
    i += n + 1;
  }
  // Plain ASCII gets here with multi still false, as it does not tell UTF-8 from Shift_JIS.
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
    // No second byte of a double-byte character lies in this range, so escaping byte by byte
    // cannot split one. A tab becomes \x09.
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
