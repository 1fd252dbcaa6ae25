/*
 * Converts UTF-8 to code page 932 with one of two builds of the same function, by way of UTF-16 on
 * Windows and directly through iconv elsewhere, each throwing when the conversion reports failure.
 */
#include "tests/shift_jis.h"

#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace kvcal {

#ifdef _WIN32

std::string shift_jis_of(std::string_view utf8) {
  // A zero length makes MultiByteToWideChar return 0, which the check below would take for
  // malformed input.
  if (utf8.empty()) return {};
  int n = static_cast<int>(utf8.size());
  int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), n, nullptr, 0);
  if (wide <= 0) throw std::runtime_error("not UTF-8: " + std::string(utf8));
  std::vector<wchar_t> w(static_cast<std::size_t>(wide));
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), n, w.data(), wide);
  BOOL lost = FALSE;
  int bytes = WideCharToMultiByte(932, 0, w.data(), wide, nullptr, 0, nullptr, &lost);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(932, 0, w.data(), wide, out.data(), bytes, nullptr, &lost);
  if (lost) throw std::runtime_error("not in code page 932: " + std::string(utf8));
  return out;
}

#else

std::string shift_jis_of(std::string_view utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no converter to CP932");
  std::string in(utf8);
  std::string out(in.size() + 1, '\0');  // Shift_JIS takes no more bytes than UTF-8
  char* from = in.data();
  std::size_t from_left = in.size();
  char* to = out.data();
  std::size_t to_left = out.size();
  std::size_t done = iconv(cd, &from, &from_left, &to, &to_left);
  // Closed before the result is tested, so that the throw below cannot leak the descriptor.
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) {
    throw std::runtime_error("not in code page 932: " + std::string(utf8));
  }
  // Cuts off the unused tail: 日本 is 6 bytes in and 4 out, so 7 - 3 leaves 4.
  out.resize(out.size() - to_left);
  return out;
}

#endif

}  // namespace kvcal
