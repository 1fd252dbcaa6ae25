// UTF-8 text of the documents as the Shift_JIS bytes of the data files (code page 932), so that
// the tests can give kvcal the examples the documents show. The system's converter does it: iconv
// on POSIX systems, the code page functions on Windows.
#ifndef KVCAL_TESTS_SHIFT_JIS_H_
#define KVCAL_TESTS_SHIFT_JIS_H_

#include <string>
#include <string_view>

namespace kvcal {

// Throws std::runtime_error when the text holds a character that code page 932 lacks.
std::string shift_jis_of(std::string_view utf8);

}  // namespace kvcal

#endif  // KVCAL_TESTS_SHIFT_JIS_H_
