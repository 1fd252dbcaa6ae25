// A file system held in memory, for tests and fuzzing: files are byte strings under DOS paths,
// looked up as the disk would (drive dropped, either separator, "." and ".." taken out, ASCII
// case ignored when no file has exactly the name). Directories and unreadable files can be
// declared so that opening or creating them fails, a write limit makes an output fail midway as
// a full disk would, and a read chunk makes every read deliver only a few bytes, as a slow device
// may.
#ifndef KVCAL_PLATFORM_MEMORY_FILE_SYSTEM_H_
#define KVCAL_PLATFORM_MEMORY_FILE_SYSTEM_H_

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace kvcal {

class memory_file_system : public file_system {
 public:
  void add_file(const std::string& dos_path, std::string bytes);
  void add_directory(const std::string& dos_path);
  // A file that is there but cannot be opened, for the given reason ("Permission denied").
  void add_unreadable(const std::string& dos_path, std::string reason);
  // Outputs fail once they would hold more than this many bytes.
  void set_write_limit(std::size_t bytes) { write_limit_ = bytes; }
  // Reads deliver at most this many bytes each (0: as many as asked for).
  void set_read_chunk(std::size_t bytes) { read_chunk_ = bytes; }

  // The bytes of a file, or null when there is none of that name (found as open() finds it).
  const std::string* find(const std::string& dos_path) const;
  std::size_t file_count() const { return files_.size(); }

  path_entry look_up(const std::string& dos_path) const override;
  using file_system::open;
  std::unique_ptr<byte_source> open(const std::string& dos_path, open_failure* failure) override;
  std::unique_ptr<byte_sink> create(const std::string& dos_path, std::string* error) override;
  std::unique_ptr<byte_sink> create_named(const std::string& path,
                                          create_failure* failure) override;
  bool same_name(const std::string& a, const std::string& b) const override;
  // A file's identity is its key's: a memory file has one name only.
  std::optional<file_identity> identity(const std::string& dos_path) const override;
  named_entry look_up_named(const std::string& path) const override;
  std::unique_ptr<byte_source> open_named(const std::string& path, open_failure* failure) override;

 private:
  friend class memory_sink;
  // The stored key a path resolves to: the exact one, else the bytewise smallest key equal to it
  // ignoring case; the normal form of the path when none exists.
  std::string resolve(const std::string& dos_path, const std::set<std::string>& keys) const;
  std::set<std::string> file_keys() const;

  std::map<std::string, std::string> files_;
  std::set<std::string> directories_;
  std::map<std::string, std::string> unreadable_;  // key: the reason it cannot be opened
  std::size_t write_limit_ = static_cast<std::size_t>(-1);
  std::size_t read_chunk_ = 0;
};

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_MEMORY_FILE_SYSTEM_H_
