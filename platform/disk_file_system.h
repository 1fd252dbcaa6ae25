// The real disk behind the file_system interface. A DOS path is turned into the platform's own
// path (native_path, one side per platform); files are opened in binary everywhere. An output is
// written to a private temporary file in its target's directory and renamed onto the target only
// when it is complete and on the disk:
// - the temporary file is created new and exclusively, never through a link, under a fresh
//   unpredictable 8.3 name (is_temporary_name), retried when the name is taken, so that no other
//   run, here or on another machine sharing the folder, can write to it or make it write elsewhere;
// - it is flushed to the disk before the rename, and a replaced file's permission bits pass to the
//   new one (POSIX);
// - it is removed when the output is abandoned, and when the process is stopped by SIGTERM,
//   SIGINT or SIGHUP (POSIX) or by Ctrl-C or the closing of its console (Windows), once
//   remove_temporaries_when_stopped() is in force;
// - it is held while it is written (an advisory lock on POSIX, the open file itself on Windows),
//   and each new output first removes the temporary files in its directory that no running kvcal
//   holds: those of runs killed outright. Only regular files with a temporary name go, never
//   through a link.
#ifndef KVCAL_PLATFORM_DISK_FILE_SYSTEM_H_
#define KVCAL_PLATFORM_DISK_FILE_SYSTEM_H_

#include <functional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace kvcal {

// Where the names of temporary files come from: each call gives a candidate name.
using temporary_names = std::function<std::string()>;

// A fresh unpredictable temporary name from the system's random source.
std::string fresh_temporary_name();

// Whether name is one of kvcal's temporary names: "kv", six ASCII letters or digits, ".tmp", in
// any case (a volume without long names shows it in upper case).
bool is_temporary_name(std::string_view name);

class disk_file_system : public file_system {
 public:
  // Relative paths start in base; an empty base is the process's current directory. names gives
  // the temporary names to try (a test may hand in names that are already taken).
  explicit disk_file_system(std::string base = "", temporary_names names = fresh_temporary_name)
      : base_(std::move(base)), names_(std::move(names)) {}

  path_entry look_up(const std::string& dos_path) const override;
  using file_system::open;
  std::unique_ptr<byte_source> open(const std::string& dos_path, open_failure* failure) override;
  std::unique_ptr<byte_sink> create(const std::string& dos_path, std::string* error) override;

  // The platform path a DOS path names. On POSIX each component is taken as written when it
  // exists, else as the bytewise smallest entry of its directory equal to it ignoring ASCII case;
  // on Windows the path is the system's to interpret and goes through as it is.
  std::string native_path(const std::string& dos_path) const;

 private:
  std::string base_;
  temporary_names names_;
};

// A number that tells this process from others running beside it.
long process_id();

// The platform side's file operations besides opening, on native paths in the bytes the system's
// narrow file functions take (the ANSI code page on Windows, so they agree with fopen).
bool is_directory(const std::string& native_path);
// Whether something stands at native_path that is neither a regular file nor a directory (a
// device, a pipe): reading it might never end or never answer.
bool is_device(const std::string& native_path);
// Fills buf with n bytes from the system's random source; false when it has none.
bool system_random(unsigned char* buf, std::size_t n);
// The output for target: stale temporary files of its directory removed, then a new private
// temporary file beside it under the first free name from names, as described above; null with
// the reason in *error when it cannot be created.
std::unique_ptr<byte_sink> create_beside(const std::string& target, const temporary_names& names,
                                         std::string* error);

// Makes the stop signals (or console events) of the platform remove the temporary files being
// written before the process ends as it would have. Signals the caller ignores stay ignored.
void remove_temporaries_when_stopped();

// What stands at native_path (the platform side's own look-up), with its name as stored.
path_entry look_up_native(const std::string& native_path);

// Makes a write beyond the process's file size limit fail as a write with the system's reason
// ("File too large") instead of ending the process, so that the unfinished output is removed as
// it is on a full disk. POSIX ignores SIGXFSZ; Windows has no such limit.
void keep_running_past_file_size_limit();

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_DISK_FILE_SYSTEM_H_
