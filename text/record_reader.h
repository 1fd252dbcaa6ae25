// Records of a text file, read in the host's text mode: every carriage return (0x0D) is dropped
// wherever it stands, the first 0x1A ends the file, and a record is the bytes up to and including
// the next line end (0x0A), at most 255 of them, so a longer line arrives as several records.
// The file is read in fixed chunks: memory does not grow with the file or its lines.
//
// A record is handed out as a view into the chunk whenever it lies there whole (a line of up to
// 254 bytes ending in LF or CR LF, the usual case), found from the line ends and carriage returns
// of 64 bytes at a time, kept from record to record; only a record with carriage returns inside,
// one that crosses a chunk, or a piece of a long line is assembled in a buffer of its own.
//
// A reader can also take its records from a block of bytes already in memory, which it then
// uses as its one chunk (and changes, as it does its own chunks: a CR LF becomes LF LF).
//
// The reader is the one place that reads a text file and cuts it into records: besides single
// records it hands out runs of whole records (next_run), which a reader of that block alone cuts
// into the very records the whole file gives there, so that runs can be transformed apart. A run
// is read from the file straight into the caller's block where the chunk holds no whole line.
#ifndef KVCAL_TEXT_RECORD_READER_H_
#define KVCAL_TEXT_RECORD_READER_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "text/buffer_sizes.h"
#include "text/byte_scan.h"

namespace kvcal {

// Most bytes in one record: the 256-byte line buffer less its terminating NUL.
inline constexpr std::size_t record_max = 255;

// Told every byte of a file that a reader reads, up to the file's first 0x1A, in order, as the
// reader reads them: for what is looked for alongside the reading, without reading the file again.
class byte_watcher {
 public:
  virtual ~byte_watcher() = default;
  virtual void take(const char* bytes, std::size_t n) = 0;
};

class record_reader {
 public:
  // name is the file's name for error messages.
  record_reader(std::unique_ptr<byte_source> source, std::string name);
  // The same on a source that outlives the reader.
  record_reader(byte_source& source, std::string name);
  // Records of bytes[0, n), which hold no 0x1A; the bytes must outlive the reader.
  record_reader(char* bytes, std::size_t n);

  // Reads the next record; false when no record is left. The view stays valid until the next
  // call. Raises file_error when the file cannot be read.
  bool next(std::string_view& rec);
  // The same, copied into rec (replacing its contents).
  bool next(std::string& rec);
  // Hands every record left to each(std::string_view), in order, as next() reads them; each view
  // stays valid until each returns.
  template <class Each>
  void each(Each&& each);
  // The next record that holds the byte c (not a line end, carriage return or 0x1A); the records
  // before it are passed over with only their line ends looked at. False when none is left.
  bool next_holding(char c, std::string_view& rec);
  // Puts the next whole records in out, at least want bytes of them unless the file ends first;
  // out has room for want + 255 bytes. Returns the bytes put, 0 when no record is left. The bytes
  // are the file's own (carriage returns may stay) except where a record had to be assembled.
  std::size_t next_run(char* out, std::size_t want);
  // No byte is left to read.
  bool at_end() const { return ended_ && pos_ == len_; }
  // The bytes of the file read so far, up to its first 0x1A (of a block in memory: none).
  std::uint64_t bytes_read() const { return bytes_read_; }
  // Hands every byte read from here on, up to the file's first 0x1A, to w (null: to none).
  void watch_bytes(byte_watcher* w) { watcher_ = w; }

 private:
  bool take_found_line(std::string_view& rec);
  bool next_other(std::string_view& rec);
  bool fill();
  void scan();
  void forget_stops();
  bool assemble(std::string_view& rec);
  bool holding_from_here(char c, std::string_view& rec);
  std::size_t read_lines_into(char* out, std::size_t need, std::size_t room);

  static constexpr std::size_t chunk_size = read_chunk_size;  // bytes read at once into the chunk
  // The chunk's room: it keeps what a read straight into a run leaves after the run's last whole
  // line, and such a read takes a chunk's bytes and a record's more at once.
  static constexpr std::size_t chunk_capacity = chunk_size + record_max + 1;

  std::unique_ptr<byte_source> owned_;
  byte_source* source_ = nullptr;  // null for a block in memory
  std::string name_;
  std::unique_ptr<char[]> own_;  // the chunk of a file
  char* chunk_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;  // bytes of the chunk before any 0x1A
  // The line ends and carriage returns among the chunk's bytes [pos_, scanned_), bit k for the
  // byte at scanned_ - 64 + k (none lies before that).
  std::size_t scanned_ = 0;
  std::uint64_t stops_ = 0;
  bool ended_ = false;        // no chunk follows this one
  unsigned long chunks_ = 0;  // chunks read so far
  std::uint64_t bytes_read_ = 0;
  byte_watcher* watcher_ = nullptr;
  std::string assembled_;  // a record that could not be handed out from the chunk
};

// The usual record is taken here, where the caller's loop can have it without a call.
inline bool record_reader::next(std::string_view& rec) {
  return (stops_ != 0 && take_found_line(rec)) || next_other(rec);
}

// The record when it is the line up to the first line end or carriage return found already, of
// at most 254 bytes before its LF or CR LF; false, with nothing changed, when it is not.
inline bool record_reader::take_found_line(std::string_view& rec) {
  std::size_t at = scanned_ - 64 + static_cast<std::size_t>(std::countr_zero(stops_));
  std::size_t start = pos_;
  if (at - start >= record_max) return false;
  if (chunk_[at] == '\n') {
    pos_ = at + 1;
  } else if (at + 1 < len_ && chunk_[at + 1] == '\n') {
    chunk_[at] = '\n';     // CR LF: the CR gives way to the LF
    stops_ &= stops_ - 1;  // the CR's; the LF's follows, unless it lies in the next 64 bytes
    pos_ = at + 2;
  } else {
    return false;
  }
  stops_ &= stops_ - 1;
  rec = std::string_view(chunk_ + start, at + 1 - start);
  return true;
}

// The usual records found as next() finds them, with the reader's state kept in locals between
// them, so that the loop costs little more than the line ends' search.
template <class Each>
void record_reader::each(Each&& each) {
  std::string_view rec;
  for (;;) {
    std::size_t pos = pos_, scanned = scanned_;
    std::uint64_t stops = stops_;
    char* const chunk = chunk_;
    const std::size_t len = len_;
    for (;;) {
      if (stops == 0) {
        if (scanned + 64 > len || scanned >= pos + record_max) break;
        stops = byte_scan::either_mask(chunk + scanned, 64, '\n', '\r');
        if (pos > scanned) stops &= ~std::uint64_t{0} << (pos - scanned);  // a CR LF's LF
        scanned += 64;
        continue;
      }
      std::size_t at = scanned - 64 + static_cast<std::size_t>(std::countr_zero(stops));
      if (at - pos >= record_max) break;
      std::size_t start = pos;
      if (chunk[at] == '\n') {
        pos = at + 1;
      } else if (at + 1 < len && chunk[at + 1] == '\n') {
        chunk[at] = '\n';  // CR LF: the CR gives way to the LF
        stops &= stops - 1;
        pos = at + 2;
      } else {
        break;
      }
      stops &= stops - 1;
      each(std::string_view(chunk + start, at + 1 - start));
    }
    pos_ = pos, scanned_ = scanned, stops_ = stops;
    if (!next_other(rec)) return;
    each(rec);
  }
}

// Opens path on fs for reading records; null with the reason in *error when it cannot be opened.
std::unique_ptr<record_reader> open_records(file_system& fs, const std::string& path,
                                            std::string* error);

}  // namespace kvcal

#endif  // KVCAL_TEXT_RECORD_READER_H_
