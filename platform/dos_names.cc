/*
 * Rebuilds DOS paths from their parsed components, cuts them at the folder, splits command tails
 * and draws temporary names. folder_prefix looks for backslashes alone, so a path with slashes has
 * to go through native_path first.
 */
#include "platform/dos_names.h"

#include "platform/ascii.h"
#include "platform/dos_path.h"
#include "platform/shift_jis.h"

namespace kvcal::dos {
namespace {

bool has_drive(std::string_view path) {
  return path.size() >= 2 && is_letter(path[0]) && path[1] == ':';
}

}  // namespace

std::string native_path(std::string_view dos_path) {
  std::string out(has_drive(dos_path) ? dos_path.substr(0, 2) : std::string_view());
  dos_path_parts parsed = split_dos_path(dos_path);
  // Without this "C:\x" would come out as "C:x", which DOS takes from the drive's current folder.
  if (parsed.from_root) out += '\\';
  for (std::size_t i = 0; i < parsed.parts.size(); ++i) {
    if (i > 0) out += '\\';
    out += parsed.parts[i];
  }
  return out;
}

std::string folder_prefix(std::string_view native) {
  std::size_t end = has_drive(native) ? 2 : 0;
  for (std::size_t i = end; i < native.size(); i = sjis_char_end(native, i)) {
    if (native[i] == '\\') end = i + 1;
  }
  return std::string(native.substr(0, end));
}

std::vector<std::string> command_words(std::string_view tail) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < tail.size()) {
    if (tail[i] == ' ' || tail[i] == '\t') {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < tail.size() && tail[i] != ' ' && tail[i] != '\t') ++i;
    // A word is never empty: tail[start] is no blank, so i has moved at least once.
    words.emplace_back(tail.substr(start, i - start));
  }
  return words;
}

std::string temporary_name(std::uint32_t* seed) {
  static constexpr char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string name = "kv";
  for (int i = 0; i < 6; ++i) {
    // xorshift32: a fresh 32-bit state for each letter
    std::uint32_t x = *seed;
    // Each of the three steps can be undone, so a nonzero state never turns into 0; a 0 would stay
    // 0 and give "kv000000.tmp" on every call.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    *seed = x;
    name += alphabet[x % 36];
  }
  return name + ".tmp";
}

}  // namespace kvcal::dos
