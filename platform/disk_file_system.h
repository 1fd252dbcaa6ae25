// The real disk behind the file_system interface. A DOS path is turned into the platform's own
// path (native_path, one side per platform); reading and writing are the same everywhere: files
// are opened in binary, and an output is written under a temporary name beside its target and
// renamed onto it only when complete.
#ifndef KVCAL_PLATFORM_DISK_FILE_SYSTEM_H_
#define KVCAL_PLATFORM_DISK_FILE_SYSTEM_H_

#include <string>

#include "platform/file_system.h"

namespace kvcal {

class disk_file_system : public file_system {
 public:
  // Relative paths start in base; an empty base is the process's current directory.
  explicit disk_file_system(std::string base = "") : base_(std::move(base)) {}

  path_entry look_up(const std::string& dos_path) const override;
  std::unique_ptr<byte_source> open(const std::string& dos_path, std::string* error) override;
  std::unique_ptr<byte_sink> create(const std::string& dos_path, std::string* error) override;

  // The platform path a DOS path names. On POSIX each component is taken as written when it
  // exists, else as the bytewise smallest entry of its directory equal to it ignoring ASCII case;
  // on Windows the path is the system's to interpret and goes through as it is.
  std::string native_path(const std::string& dos_path) const;

 private:
  std::string base_;
};

// A number that tells this process from others running beside it, for temporary names.
long process_id();

// The platform side's two file operations besides opening, on native paths in the bytes the
// system's narrow file functions take (the ANSI code page on Windows, so they agree with fopen).
bool is_directory(const std::string& native_path);
// Renames from onto to, replacing an older file of that name in one step.
bool replace_file(const std::string& from, const std::string& to, std::string* error);
// Whether something stands at native_path that is neither a regular file nor a directory (a
// device, a pipe): reading it might never end or never answer.
bool is_device(const std::string& native_path);

// What stands at native_path (the platform side's own look-up), with its name as stored.
path_entry look_up_native(const std::string& native_path);

// Makes a write beyond the process's file size limit fail as a write with the system's reason
// ("File too large") instead of ending the process, so that the unfinished output is removed as
// it is on a full disk. POSIX ignores SIGXFSZ; Windows has no such limit.
void keep_running_past_file_size_limit();

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_DISK_FILE_SYSTEM_H_
