// A DOS path taken apart: the drive letter dropped, "\" and "/" both separating components, and
// whether it starts at the root. Paths are Shift_JIS: the second byte of a double-byte character
// is never a separator, even when it is 0x5C. The file systems resolve these components on their
// own store, matching each one without regard to ASCII case when no entry has exactly that name.
#ifndef KVCAL_PLATFORM_DOS_PATH_H_
#define KVCAL_PLATFORM_DOS_PATH_H_

#include <string>
#include <string_view>
#include <vector>

namespace kvcal {

struct dos_path_parts {
  bool from_root = false;          // began with a separator (after any drive)
  std::vector<std::string> parts;  // non-empty components in order
};

// "C:\DATA\kv_holdy.dat" gives {from_root, {"DATA", "kv_holdy.dat"}}; "data/x" gives {relative,
// {"data", "x"}}. Empty components (doubled or trailing separators) are dropped.
dos_path_parts split_dos_path(std::string_view path);

// Whether the last character of path is a backslash (one that is not the second byte of a
// double-byte character).
bool ends_in_backslash(std::string_view path);

// The data-directory prefix for a program's argument: a backslash appended unless its last
// character is one (a double-byte character ending in 0x5C is no backslash).
std::string data_path_of(const std::string& arg);

// Byte comparison that folds only 'A'-'Z' onto 'a'-'z'; every other byte, Shift_JIS included,
// must match exactly.
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b);

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_DOS_PATH_H_
