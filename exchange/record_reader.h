// Records of a text file, read in the host's text mode: every carriage return (0x0D) is dropped
// wherever it stands, the first 0x1A ends the file, and a record is the bytes up to and including
// the next line end (0x0A), at most 255 of them, so a longer line arrives as several records.
// The file is read in fixed chunks: memory does not grow with the file or its lines.
//
// A record is handed out as a view into the chunk whenever it lies there whole (a line of up to
// 254 bytes ending in LF or CR LF, the usual case); only a record with carriage returns inside,
// one that crosses a chunk, or a piece of a long line is assembled in a buffer of its own.
//
// A reader can also take its records from a block of bytes already in memory, which it then
// uses as its one chunk (and changes, as it does its own chunks: a CR LF becomes LF LF).
#ifndef KVCAL_EXCHANGE_RECORD_READER_H_
#define KVCAL_EXCHANGE_RECORD_READER_H_

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/byte_scan.h"
#include "platform/file_system.h"

namespace kvcal {

// Most bytes in one record: the 256-byte line buffer less its terminating NUL.
inline constexpr std::size_t record_max = 255;

class record_reader {
 public:
  // name is the file's name for error messages.
  record_reader(std::unique_ptr<byte_source> source, std::string name);
  // Records of bytes[0, n), which hold no 0x1A; the bytes must outlive the reader.
  record_reader(char* bytes, std::size_t n);

  // Reads the next record; false when no record is left. The view stays valid until the next
  // call. Throws file_error when the file cannot be read.
  bool next(std::string_view& rec) {
    // A line that lies whole in the chunk, with at most 254 bytes before its LF or CR LF.
    char* p = chunk_ + pos_;
    std::size_t n = std::min(len_ - pos_, record_max + 1);
    std::size_t i = find_either(p, n, '\n', '\r');
    if (i < n && i < record_max) {
      if (p[i] == '\n') {
        rec = std::string_view(p, i + 1);
        pos_ += i + 1;
        return true;
      }
      if (i + 1 < n && p[i + 1] == '\n') {  // CR LF: the CR gives way to the LF
        p[i] = '\n';
        rec = std::string_view(p, i + 1);
        pos_ += i + 2;
        return true;
      }
    }
    return assemble(rec);
  }
  // The same, copied into rec (replacing its contents).
  bool next(std::string& rec);
  // The next record that holds the byte c (not a line end, carriage return or 0x1A); the records
  // before it are passed over with only their line ends looked at. False when none is left.
  bool next_holding(char c, std::string_view& rec);

 private:
  bool fill();
  bool assemble(std::string_view& rec);
  bool holding_from_here(char c, std::string_view& rec);

  static constexpr std::size_t chunk_size = 1 << 16;

  std::unique_ptr<byte_source> source_;  // null for a block in memory
  std::string name_;
  std::unique_ptr<char[]> own_;  // the chunk of a file
  char* chunk_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;       // bytes of the chunk before any 0x1A
  bool ended_ = false;        // no chunk follows this one
  unsigned long chunks_ = 0;  // chunks read so far
  std::string assembled_;     // a record that could not be handed out from the chunk
};

// Opens path on fs for reading records; null with the reason in *error when it cannot be opened.
std::unique_ptr<record_reader> open_records(file_system& fs, const std::string& path,
                                            std::string* error);

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_RECORD_READER_H_
