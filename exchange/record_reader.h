// Records of a text file, read in the host's text mode: every carriage return (0x0D) is dropped
// wherever it stands, the first 0x1A ends the file, and a record is the bytes up to and including
// the next line end (0x0A), at most 255 of them, so a longer line arrives as several records.
// The file is read in fixed chunks: memory does not grow with the file or its lines.
#ifndef KVCAL_EXCHANGE_RECORD_READER_H_
#define KVCAL_EXCHANGE_RECORD_READER_H_

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace kvcal {

// Most bytes in one record: the 256-byte line buffer less its terminating NUL.
inline constexpr std::size_t record_max = 255;

class record_reader {
 public:
  // name is the file's name for error messages.
  record_reader(std::unique_ptr<byte_source> source, std::string name);

  // Reads the next record into rec (replacing its contents); false when no record is left.
  // Throws file_error when the file cannot be read.
  bool next(std::string& rec);

 private:
  bool fill();

  std::unique_ptr<byte_source> source_;
  std::string name_;
  std::array<char, 1 << 16> buf_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool ended_ = false;
};

// Opens path on fs for reading records; null with the reason in *error when it cannot be opened.
std::unique_ptr<record_reader> open_records(file_system& fs, const std::string& path,
                                            std::string* error);

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_RECORD_READER_H_
