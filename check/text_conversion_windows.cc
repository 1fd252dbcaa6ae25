// Windows side of the conversions: Shift_JIS is code page 932; the console's output code page
// says what the console shows (the ANSI code page when there is no console).
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "check/text_conversion.h"

namespace kvcal {
namespace {

constexpr UINT shift_jis = 932;

std::string from_sjis(std::string_view s, UINT to) {
  if (s.empty()) return std::string();
  int n = static_cast<int>(s.size());
  int wide = MultiByteToWideChar(shift_jis, 0, s.data(), n, nullptr, 0);
  if (wide <= 0) return std::string(s);
  std::wstring w(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(shift_jis, 0, s.data(), n, w.data(), wide);
  int bytes = WideCharToMultiByte(to, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::string(s);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(to, 0, w.data(), wide, out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace

std::string sjis_to_utf8(std::string_view s) {
  return from_sjis(s, CP_UTF8);
}

text_converter console_converter() {
  UINT cp = GetConsoleOutputCP();
  if (cp == 0) cp = GetACP();
  if (cp == shift_jis) return [](std::string_view s) { return std::string(s); };
  return [cp](std::string_view s) { return from_sjis(s, cp); };
}

}  // namespace kvcal
