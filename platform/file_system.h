// The files a run reads and writes, behind one small interface. A run names files by DOS paths
// ("C:\DATA\kv_holdy.dat", "xch_temp.txt"); an implementation maps them onto its own store: the
// disk (disk_file_system) or a set of files held in memory (memory_file_system, for tests).
//
// Contract: bytes go in and out unchanged (text-mode translation is the caller's job); a failure
// carries the system's reason as one short text; an output becomes visible under its name only
// when it is committed whole, so a failed or abandoned output leaves no partial file behind.
#ifndef KVCAL_PLATFORM_FILE_SYSTEM_H_
#define KVCAL_PLATFORM_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace kvcal {

// A file that could not be read or written to its end: what() names the file and the reason.
class file_error : public std::runtime_error {
 public:
  file_error(const std::string& name, const std::string& reason)
      : std::runtime_error(name + ": " + reason) {}
};

// Raises the failure of a file that could not be read or written to its end, the one way the
// core gives up on a file. A build with exceptions throws file_error to the run's handler
// (platform/failure_guard.h); a build without them (KVCAL_EXCEPTIONS off) reports it at once as
// that handler does, removes the output being written and ends the process with the file failure's
// status (platform/failed_run.h).
[[noreturn]] void raise_file_error(const std::string& name, const std::string& reason);

// A file opened for reading, delivered in chunks.
class byte_source {
 public:
  virtual ~byte_source() = default;
  // Reads up to n bytes into buf. Returns the count, 0 at the end of the file, or -1 on a read
  // error with the reason in *error.
  virtual long read(char* buf, std::size_t n, std::string* error) = 0;
  // Moves to the last n bytes of the file (its start when it is shorter), for a reader that looks
  // at the file's end first; reads go on from there, and *at is where that is, counted from the
  // file's start. False, with nothing moved, where the file cannot be read from another place
  // (the source does not say it can).
  virtual bool seek_to_last(std::size_t n, std::uint64_t* at) {
    (void)n, (void)at;
    return false;
  }
};

// A file being written. Nothing appears under the file's name until commit() succeeds; a sink
// destroyed without a successful commit removes what it wrote.
class byte_sink {
 public:
  virtual ~byte_sink() = default;
  // Appends n bytes. Returns false with the reason in *error when they could not be written.
  virtual bool write(const char* buf, std::size_t n, std::string* error) = 0;
  // Flushes and publishes the file under its name, replacing an older one.
  virtual bool commit(std::string* error) = 0;
};

// Why a file could not be opened: the system's reason, and whether that is only that no file
// stands at the name (nothing there, a path through a file, a directory or anything else that is
// no regular file), which a reader of a file that may be left out takes as an empty file. A file
// that is there but cannot be read (no access, an I/O error) is not absent.
struct open_failure {
  std::string reason;
  bool absent = false;
};

// Why a named file could not be created: the reason, and whether it is that what stands at the
// name may not be replaced by a file (a folder, a device, a pipe) rather than a failure of the
// system.
struct create_failure {
  std::string reason;
  bool refused = false;
};

// What stands at a path, for a tool that explains a run: its kind, and its last component as the
// store has it (the case it was found in); empty when nothing stands there.
struct path_entry {
  enum kind_t { none, file, directory, other } kind = none;
  std::string name;
};

// Which file a path reaches, as the store tells files apart: the device and the inode (on
// Windows the volume's serial number and the file's index). Every path that reaches one file, by
// a link, a hard link or another mount of its folder, gives the same identity.
struct file_identity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend bool operator==(const file_identity&, const file_identity&) = default;
};

// What stands at a path a person named, taken as written: whether it is a link, and the regular
// file it reaches (after every link), when it reaches one.
struct named_entry {
  bool link = false;
  std::optional<file_identity> reaches;
};

class file_system {
 public:
  virtual ~file_system() = default;
  // Looks a DOS path up the way open() finds it.
  virtual path_entry look_up(const std::string& dos_path) const = 0;
  // Opens an existing file for reading; null with *failure filled when it cannot be opened.
  virtual std::unique_ptr<byte_source> open(const std::string& dos_path, open_failure* failure) = 0;
  // The same, when only the reason matters.
  std::unique_ptr<byte_source> open(const std::string& dos_path, std::string* error) {
    open_failure failure;
    std::unique_ptr<byte_source> source = open(dos_path, &failure);
    if (!source) *error = std::move(failure.reason);
    return source;
  }
  // Starts a new file that replaces any file of that name when committed; null with the reason in
  // *error when it cannot be created.
  virtual std::unique_ptr<byte_sink> create(const std::string& dos_path, std::string* error) = 0;
  // Starts a new file at a path a person named (kvcheck's page), taken as written: no other case
  // of its name is looked for. Only a regular file, a link (replaced, never written through) or
  // nothing may stand there; a folder, a device, a pipe or a name ending in a separator is
  // refused, with failure->refused set. Null with the reason in failure when it cannot be made.
  virtual std::unique_ptr<byte_sink> create_named(const std::string& path,
                                                  create_failure* failure) = 0;
  // The regular file a DOS path reaches, found as open() finds it and after every link; none when
  // no regular file stands there.
  virtual std::optional<file_identity> identity(const std::string& dos_path) const = 0;
  // What stands at a path a person named, taken as written as create_named() takes it.
  virtual named_entry look_up_named(const std::string& path) const = 0;
  // Opens the file at a path a person named, taken as written, through any link, for reading.
  virtual std::unique_ptr<byte_source> open_named(const std::string& path,
                                                  open_failure* failure) = 0;
  // Whether two DOS paths name one file as DOS compares names: each read as open() reads it,
  // taken from the root, and the two equal without regard to ASCII case.
  virtual bool same_name(const std::string& a, const std::string& b) const = 0;
};

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_FILE_SYSTEM_H_
