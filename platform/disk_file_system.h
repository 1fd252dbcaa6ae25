// The real disk behind the file_system interface. A DOS path is turned into the platform's own
// path (native_path, one side per platform); files are opened in binary everywhere. An output is
// written to a private temporary file in its target's directory and renamed onto the target only
// when it is complete and on the disk:
// - the temporary file is the run's own: on Linux it is made without a name (O_TMPFILE) and
//   linked under a fresh 8.3 name only for the rename; where the file system cannot make such a
//   file, and on Windows, it is created new and exclusively, never through a link, under a fresh
//   unpredictable 8.3 name ("kv", six letters or digits, ".tmp"), retried when the name is taken;
// - it is flushed to the disk before the rename, the folder after it, and a replaced file's
//   permission bits pass to the new one (POSIX);
// - it is removed when the output is abandoned, and when the process is stopped by SIGTERM,
//   SIGINT or SIGHUP (POSIX) or by Ctrl-C, Ctrl-Break or the closing of its console (Windows),
//   once guard_outputs() is in force. On Windows it is marked for deletion from its creation
//   until just before the rename, so that even a process killed outright leaves nothing; on
//   Linux an unnamed file leaves nothing either.
// No other file is ever removed, renamed onto or written: a file left by an earlier run killed
// outright stays for its owner to remove.
#ifndef KVCAL_PLATFORM_DISK_FILE_SYSTEM_H_
#define KVCAL_PLATFORM_DISK_FILE_SYSTEM_H_

#include <functional>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace kvcal {

// Where the names of temporary files come from: each call gives a candidate name.
using temporary_names = std::function<std::string()>;

// How outputs are made, for tests that reach what a system seldom does.
struct output_options {
  // The temporary names to try (a test may hand in names that are already taken); when empty,
  // fresh unpredictable names from the system's random source.
  temporary_names names;
  // Always a named temporary file, as on a file system that cannot make an unnamed one.
  bool named_temporary = false;
  // When not empty, the flush of the folder after the rename is taken as failed for this
  // reason, as a failing disk would answer it.
  std::string folder_flush_failure;
};

class disk_file_system : public file_system {
 public:
  // Relative paths start in base; an empty base is the process's current directory.
  explicit disk_file_system(std::string base = "", output_options options = {});

  path_entry look_up(const std::string& dos_path) const override;
  using file_system::open;
  std::unique_ptr<byte_source> open(const std::string& dos_path, open_failure* failure) override;
  std::unique_ptr<byte_sink> create(const std::string& dos_path, std::string* error) override;
  std::unique_ptr<byte_sink> create_named(const std::string& path,
                                          create_failure* failure) override;
  bool same_name(const std::string& a, const std::string& b) const override;
  std::optional<file_identity> identity(const std::string& dos_path) const override;
  named_entry look_up_named(const std::string& path) const override;
  std::unique_ptr<byte_source> open_named(const std::string& path, open_failure* failure) override;

  // The platform path a DOS path names. On POSIX each component is taken as written when it
  // exists, else as the bytewise smallest entry of its directory equal to it ignoring ASCII case;
  // on Windows the path is the system's to interpret and goes through as it is.
  std::string native_path(const std::string& dos_path) const;

 private:
  std::string base_;
  output_options options_;
};

// Readies the process for writing outputs; both programs call it first. A stop signal (SIGTERM,
// SIGINT, SIGHUP; on Windows Ctrl-C, Ctrl-Break, the closing of the console) removes the
// temporary files being written, once however many arrive, and then ends the process with the
// status of the first that reached the process, sent to it or to any of its threads (signals the
// caller ignores stay ignored). A write past the file size
// limit or into a closed pipe fails as a write with the system's reason instead of ending the
// process (SIGXFSZ and SIGPIPE ignored). A standard stream closed at the start keeps its number
// taken by a descriptor that cannot be written, so that no file the run opens becomes that stream
// and writes to it still fail.
void guard_outputs();

// Brackets the printing of a run's last word ("end"), which says the run is complete: the stop
// signals wait while it is printed, and once printed() says it went out, a stop signal changes
// nothing, whether it waited or comes later (the run ends as it would have). Without printed()
// (the word could not be printed), a signal that waited takes effect at the guard's end. Only in
// a process that called guard_outputs() is a signal's handling changed.
class last_word_guard {
 public:
  last_word_guard();
  ~last_word_guard();
  last_word_guard(const last_word_guard&) = delete;
  last_word_guard& operator=(const last_word_guard&) = delete;
  void printed();

 private:
  [[maybe_unused]] unsigned held_ = 0;  // which signals it blocked, where the platform has them
};

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_DISK_FILE_SYSTEM_H_
