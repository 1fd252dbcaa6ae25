// The names the DOS side gives DOS: a path as DOS takes it, the folder an output's temporary file
// goes to, and the temporary names themselves. Paths are Shift_JIS, as platform/dos_path.h reads
// them: the second byte of a double-byte character is never a separator.
#ifndef KVCAL_PLATFORM_DOS_NAMES_H_
#define KVCAL_PLATFORM_DOS_NAMES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvcal::dos {

// The path with its drive kept and its components joined by single backslashes: "C:/data//x\"
// gives "C:\data\x", "\" stays the root.
std::string native_path(std::string_view dos_path);

// The folder part of a native path, up to and including its last backslash (or its drive):
// "C:\DATA\TEMP.TXT" gives "C:\DATA\", "C:TEMP.TXT" "C:", "TEMP.TXT" nothing.
std::string folder_prefix(std::string_view native);

// The words of a program's command tail, as DOS passes it (without its CR): runs of bytes
// between spaces and tabs.
std::vector<std::string> command_words(std::string_view tail);

// A temporary name, "kv", six letters or digits, ".tmp", from a generator whose state *seed
// (any value but 0) moves on with each call.
std::string temporary_name(std::uint32_t* seed);

}  // namespace kvcal::dos

#endif  // KVCAL_PLATFORM_DOS_NAMES_H_
