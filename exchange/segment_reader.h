// The template read in segments: runs of whole records, each cut where the record reader starts a
// new record (after a line end, or after every 255 bytes of a longer line, carriage returns not
// counted), so that a segment read on its own gives the very records the whole file gives there.
// The few bytes after the last cut wait for the next segment, with their carriage returns dropped
// (a reader drops them anyway). The first 0x1A ends the template. A segment holds at most the
// bytes of one read and 254 waiting ones: memory does not grow with the file or its lines.
#ifndef KVCAL_EXCHANGE_SEGMENT_READER_H_
#define KVCAL_EXCHANGE_SEGMENT_READER_H_

#include <cstddef>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace kvcal {

// Where the last record starting in p[0, n) starts, given that one starts at p[0]: after the last
// line end, or after the last full 255 bytes of the line that follows it. 0 when only p[0] is one.
std::size_t last_record_start(const char* p, std::size_t n);

// The bytes of one segment, in a buffer that is kept from segment to segment.
struct segment_bytes {
  std::unique_ptr<char[]> data;
  std::size_t capacity = 0;
  std::size_t size = 0;
};

class segment_reader {
 public:
  // Reads source (named name in error messages) in reads of read_size bytes.
  segment_reader(byte_source& source, std::string name, std::size_t read_size);

  // Fills seg with the next segment; false when the template has no more bytes. Throws
  // file_error when the file cannot be read.
  bool next(segment_bytes& seg);
  // No bytes are left after the segment last read.
  bool done() const { return ended_ && waiting_.empty(); }

 private:
  void read_into(segment_bytes& seg);
  void keep_waiting(const segment_bytes& seg, std::size_t from);

  byte_source& source_;
  std::string name_;
  std::size_t read_size_;
  std::string waiting_;  // bytes after the last cut, without carriage returns
  bool ended_ = false;
};

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_SEGMENT_READER_H_
