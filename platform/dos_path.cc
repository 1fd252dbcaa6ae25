/*
 * Paths are scanned from the front, one Shift_JIS character at a time, because a 0x5C byte can be
 * told from a backslash only by knowing where the character before it ended.
 */
#include "platform/dos_path.h"

#include "platform/ascii.h"
#include "platform/shift_jis.h"

namespace kvcal {
namespace {

bool is_separator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

dos_path_parts split_dos_path(std::string_view path) {
  dos_path_parts out;
  if (path.size() >= 2 && is_letter(path[0]) && path[1] == ':') path.remove_prefix(2);
  out.from_root = !path.empty() && is_separator(path[0]);
  std::size_t start = 0;
  // The end of the path acts as one more separator: in "a/b", i reaches 3 and "b" is stored.
  for (std::size_t i = 0; i <= path.size();) {
    if (i < path.size() && !is_separator(path[i])) {
      i = sjis_char_end(path, i);  // a 0x5C inside a double-byte character separates nothing
      continue;
    }
    // When i equals start the component is empty, as in "a//b".
    if (i > start) out.parts.emplace_back(path.substr(start, i - start));
    start = ++i;
  }
  return out;
}

bool ends_in_backslash(std::string_view path) {
  bool last_is_backslash = false;
  for (std::size_t i = 0; i < path.size(); i = sjis_char_end(path, i)) {
    last_is_backslash = path[i] == '\\';
  }
  return last_is_backslash;
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string data_path_of(const std::string& arg) {
  if (ends_in_backslash(arg)) return arg;
  return arg + '\\';
}

}  // namespace kvcal
