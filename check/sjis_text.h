// Texts of the drawing and the data files looked at as Shift_JIS characters, for explaining them:
// where a byte falls inside a double-byte character, bytes that are no Shift_JIS, text that is
// UTF-8 instead, and a line shown on one line of a report.
//
// Shift_JIS: bytes 0x00-0x7F and 0xA1-0xDF stand alone; a lead byte (0x81-0x9F, 0xE0-0xFC) and
// the byte after it (0x40-0x7E, 0x80-0xFC) are one character.
#ifndef KVCAL_CHECK_SJIS_TEXT_H_
#define KVCAL_CHECK_SJIS_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace kvcal {

// Whether position pos of s is the second byte of a double-byte character, reading s from its
// start.
bool inside_double_byte(std::string_view s, std::size_t pos);

// The first position of s where the bytes are no Shift_JIS character; npos when all are.
std::size_t invalid_sjis_at(std::string_view s);

// Whether s is UTF-8 with at least one character of more than one byte.
bool looks_like_utf8(std::string_view s);

// Whether s begins with the UTF-8 byte-order mark EF BB BF.
bool has_byte_order_mark(std::string_view s);

// The ASCII character a full-width one (lead and trail byte) stands for, as a Japanese input
// method types it where ASCII was meant: the full-width digits, letters and signs, the
// ideographic space, the long-vowel mark and the dashes for "-", the curly quotes; NUL for none.
char ascii_of_full_width(unsigned char lead, unsigned char trail);

// s without its line end, for one line of a report: control bytes as \xNN, the rest as it is.
std::string shown(std::string_view s);

// s between double quotes (in Japanese 「」), as shown().
std::string quoted(std::string_view s);

}  // namespace kvcal

#endif  // KVCAL_CHECK_SJIS_TEXT_H_
