// The real disk behind the file_system interface. A DOS path is turned into the platform's own
// path (native_path, one side per platform); files are opened in binary everywhere. An output is
// written to a private temporary file in its target's directory and renamed onto the target only
// when it is complete and on the disk:
// - the temporary file is created new and exclusively, never through a link, under a fresh
//   unpredictable 8.3 name ("kv", six letters or digits, ".tmp"), retried when the name is taken,
//   so that no other run, here or on another machine sharing the folder, can write to it or make
//   it write elsewhere;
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
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace kvcal {

// Where the names of temporary files come from: each call gives a candidate name.
using temporary_names = std::function<std::string()>;

class disk_file_system : public file_system {
 public:
  // Relative paths start in base; an empty base is the process's current directory. names gives
  // the temporary names to try (a test may hand in names that are already taken); without it,
  // fresh unpredictable names from the system's random source.
  explicit disk_file_system(std::string base = "", temporary_names names = {});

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

// Makes the stop signals (or console events) of the platform remove the temporary files being
// written before the process ends as it would have. Signals the caller ignores stay ignored.
void remove_temporaries_when_stopped();

// Makes a write beyond the process's file size limit fail as a write with the system's reason
// ("File too large") instead of ending the process, so that the unfinished output is removed as
// it is on a full disk. POSIX ignores SIGXFSZ; Windows has no such limit.
void keep_running_past_file_size_limit();

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_DISK_FILE_SYSTEM_H_
