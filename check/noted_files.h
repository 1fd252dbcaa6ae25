// The files of a run, as kvcheck hands them to the run's steps: every call goes to the files
// underneath, and the first bytes read from each file opened are kept, so that what the run read
// can be looked at again without a second opening (the line ends a data file's editor wrote).
#ifndef KVCAL_CHECK_NOTED_FILES_H_
#define KVCAL_CHECK_NOTED_FILES_H_

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace kvcal {

class noted_files : public file_system {
 public:
  // Keeps the first `kept` bytes of each file opened through it.
  noted_files(file_system& under, std::size_t kept) : under_(under), kept_(kept) {}

  // The first bytes read of the file opened as dos_path (the last one opened under that path),
  // up to `kept`: empty for one not opened or not read. The view lasts until it is opened again.
  std::string_view first_bytes(const std::string& dos_path) const;

  path_entry look_up(const std::string& dos_path) const override {
    return under_.look_up(dos_path);
  }
  using file_system::open;
  std::unique_ptr<byte_source> open(const std::string& dos_path, open_failure* failure) override;
  std::unique_ptr<byte_sink> create(const std::string& dos_path, std::string* error) override {
    return under_.create(dos_path, error);
  }
  std::unique_ptr<byte_sink> create_named(const std::string& path,
                                          create_failure* failure) override {
    return under_.create_named(path, failure);
  }
  std::optional<file_identity> identity(const std::string& dos_path) const override {
    return under_.identity(dos_path);
  }
  named_entry look_up_named(const std::string& path) const override {
    return under_.look_up_named(path);
  }
  std::unique_ptr<byte_source> open_named(const std::string& path, open_failure* failure) override {
    return under_.open_named(path, failure);
  }
  bool same_name(const std::string& a, const std::string& b) const override {
    return under_.same_name(a, b);
  }

 private:
  file_system& under_;
  std::size_t kept_;
  std::map<std::string, std::string> first_;  // by the path opened
};

// Whether a file's first bytes end their lines with CR alone, which the reader drops, so that the
// file reads as one line.
inline bool carriage_returns_alone(std::string_view first) {
  return first.find('\r') != std::string_view::npos && first.find('\n') == std::string_view::npos;
}

}  // namespace kvcal

#endif  // KVCAL_CHECK_NOTED_FILES_H_
