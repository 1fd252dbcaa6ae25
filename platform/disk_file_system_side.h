// What the disk file system's common part and its platform sides (disk_file_system_posix.cc,
// disk_file_system_windows.cc) give each other, and their tests: the temporary names, the
// look-ups and the output's creation on native paths, in the bytes the system's narrow file
// functions take (the ANSI code page on Windows, so they agree with fopen). Nothing outside
// platform/ includes it.
#ifndef KVCAL_PLATFORM_DISK_FILE_SYSTEM_SIDE_H_
#define KVCAL_PLATFORM_DISK_FILE_SYSTEM_SIDE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/disk_file_system.h"
#include "platform/file_system.h"

namespace kvcal {

// A fresh unpredictable temporary name from the system's random source: "kv", six lower-case
// letters or digits, ".tmp".
std::string fresh_temporary_name();

// A number that tells this process from others running beside it.
long process_id();

// Whether a directory stands at native_path.
bool is_directory(const std::string& native_path);

// Whether something stands at native_path that is neither a regular file nor a directory (a
// device, a pipe): reading it might never end or never answer.
bool is_device(const std::string& native_path);

// Moves f to n bytes before its end (its start when it is shorter), with where that is in *at;
// false, with f where it was, when the system cannot place it so.
bool seek_from_end(std::FILE* f, std::size_t n, std::uint64_t* at);

// Fills buf with n bytes from the system's random source; false when it has none.
bool system_random(unsigned char* buf, std::size_t n);

// The output for target: a new private temporary file beside it, as disk_file_system.h
// describes; null with the reason in *error when it cannot be created.
std::unique_ptr<byte_sink> create_beside(const std::string& target, const output_options& options,
                                         std::string* error);

// The native path of a path a person named, taken as written: relative to base when it does
// not start at a root.
std::string path_as_written(const std::string& base, const std::string& path);

// Why nothing but a file may be written at native_path, which a person named: empty when a file,
// a link or nothing stands there, else the reason ("Is a directory").
std::string refusal_to_replace(const std::string& native_path);

// The path as the system would reach it from its root, for comparing names: made absolute with
// "." and ".." taken out, and, where the platform can, its folders' links followed.
std::string full_native_path(const std::string& native_path);

// The regular file native_path reaches after every link (device and inode; on Windows the
// volume's serial number and the file's index); none when no regular file stands there.
std::optional<file_identity> identity_native(const std::string& native_path);

// Whether a link stands at native_path itself (a symbolic link; on Windows a reparse point).
bool is_link(const std::string& native_path);

// What stands at native_path (the platform side's own look-up), with its name as stored.
path_entry look_up_native(const std::string& native_path);

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_DISK_FILE_SYSTEM_SIDE_H_
