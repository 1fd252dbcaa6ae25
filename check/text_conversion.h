// Shift_JIS texts made readable where kvcheck runs, by the system's own converter (iconv on
// POSIX, the code page functions on Windows). kvcal itself never converts anything.
#ifndef KVCAL_CHECK_TEXT_CONVERSION_H_
#define KVCAL_CHECK_TEXT_CONVERSION_H_

#include <string>
#include <string_view>

#include "check/report.h"

namespace kvcal {

// s in UTF-8; bytes that are no Shift_JIS character become U+FFFD.
std::string sjis_to_utf8(std::string_view s);

// What the console shows Shift_JIS in: UTF-8 when the locale's character set (POSIX) or the
// console's code page (Windows) is UTF-8, the bytes unchanged where it is Shift_JIS or unknown,
// and on Windows any other code page by conversion.
text_converter console_converter();

}  // namespace kvcal

#endif  // KVCAL_CHECK_TEXT_CONVERSION_H_
